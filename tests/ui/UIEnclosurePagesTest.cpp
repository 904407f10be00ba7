// The enclosure page, the opening page, the showcase and the new-animal page on the game's own
// templates and zoo scene, with the game manager draining the bus into the real player-data and
// enclosure modules, clicked through the event system.
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "config/animalupConfig.h"
#include "config/buildupConfig.h"
#include "config/globalConfig.h"
#include "config/resourceConfig.h"
#include "engine/core/Time.h"
#include "engine/localization/CompositeFormat.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UITestDriver.h"
#include "framework/DravoBigInt.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageString.h"
#include "game/camera/ShowAnimelCamera.h"
#include "game/core/boot/StateLoadPartSceneForGame.h"
#include "game/core/data/ZooGameSceneData.h"
#include "game/core/economy/LittleZooModule_Formula.h"
#include "game/core/loop/GameManager.h"
#include "game/core/loop/GameModuleManager.h"
#include "game/core/save/PlayerData.h"
#include "ui/UIBuildOpenPage.h"
#include "ui/UIBuildShowPage.h"
#include "ui/UIInteractive.h"
#include "ui/UIMainPage.h"
#include "ui/UIReceivePage.h"
#include "ui/UIZooPage.h"

using namespace pagetest;
using Id = GameMessageDefine;
using Formula = LittleZooModule_Formula;

namespace {

// Sixty frames make one second of game time. The waits below are counted from that: 20 frames are
// a third of a second, just over the 0.3 s after which the new-animal page goes.
constexpr double kFrame = 1.0 / 60.0;

// Runs the pages against the live modules. A click sends a request on the bus, the game manager
// delivers it while frames are stepped, the module changes the record and its answer redraws the
// page. The fixture listens in on the same requests, so a test can compare three things: what was
// asked, what the record holds and what the page shows.
class UIEnclosurePagesTest : public GamePageTest {
  protected:
    // The order matters: the manager exists before the scene is loaded, the enclosures are built
    // from the record before a page looks at them, and the recorder is registered before the main
    // screen is shown. A failed ASSERT in here keeps the test body from running.
    void SetUp() override {
        GamePageTest::SetUp();
        engine::GameObject* manager = engine::GameObject::Create("GameManager");
        manager->AddComponent<GameManager>();
        // The manager is made before LoadScene, so it has to be kept across the load; without it
        // nothing would deliver the messages that the tests wait for.
        engine::Object::DontDestroyOnLoad(manager);
        // The tutorial is off. The showcase test relies on this when it expects the page to wait
        // for OK.
        Zoo().isGuide = false;
        // Gold is kept as a decimal string, here 10^15, so that the purchases in the tests are not
        // held back by their price.
        Zoo().coin = "1000000000000000";
        ASSERT_TRUE(engine::SceneManager::LoadScene(Config::globalConfig::getInstace().ZooSceneName));
        Frames(1, kFrame);
        // The zoo as the loader builds it from the record.
        std::vector<int> groups;
        // The loader is used by hand for this one step. It gets the live player data before
        // LoadLittleZoo is called, and it is gone when SetUp returns.
        StateLoadPartSceneForGame loader(nullptr, groups);
        loader.playerData = GlobalDataManager::GetInstance()->playerData.get();
        loader.LoadLittleZoo();
        MessageManager* bus = MessageManager::GetInstance();
        // The recorder is registered next to the modules' own handlers and does not replace them:
        // the requests counted here still change the record.
        for (int id :
             {Id::SetLittleZooTicketsLevelPlayerData, Id::SetLittleZooVisitorLocationLevelOfPlayerData,
              Id::SetLittleZooEnterVisitorSpawnLevelOfPlayerData, Id::SetAchievementObject,
              Id::UIMessage_ActiveButShowPart, Id::UIMessage_OnClickButShowPart})
            bus->Regist(id, MessageHandler::Of<&UIEnclosurePagesTest::OnRequest>(this));
        main = Show<UIMainPage>();
        Frames(2, kFrame);
        // Messages sent while the main screen came up must not count, so each test starts from an
        // empty list.
        requests.clear();
    }
    void TearDown() override {
        // Holds for each test in the fixture: an exception that was only logged fails the test
        // even when the page looks right.
        EXPECT_EQ(CountLogs(engine::LogType::Exception), 0);
        GamePageTest::TearDown();
    }

    // Copies the id and the current frame number and does not keep the message itself. The frame
    // is the one in which the message was delivered.
    void OnRequest(Message* m) { requests.push_back({m->messageID, engine::Time::frameCount()}); }
    int Requests(int id) const {
        int n = 0;
        for (const auto& r : requests)
            n += r.id == id;
        return n;
    }
    // The frames are in order of delivery, so the difference of two neighbours is the number of
    // frames between two requests. Frames 40, 42, 44 would mean one request every other frame.
    std::vector<int> RequestFrames(int id) const {
        std::vector<int> out;
        for (const auto& r : requests)
            if (r.id == id) out.push_back(r.frame);
        return out;
    }

    // A reference to the live record, not a copy. Writing through it goes round the modules and
    // tells nobody, so a test that changes gold under an open page also sends the coin broadcast
    // to get it redrawn.
    static PlayerZoo& Zoo() { return GlobalDataManager::GetInstance()->playerData->playerZoo; }
    // Also live: keep a copy, as with `before` in the first test, when the old levels are needed
    // after a purchase.
    static LittleZooModuleData& Saved(int id) { return PlayerData::GetLittleZooModuleData(id); }
    // Parses the stored string afresh on each call, so a value taken before a click stays as it
    // was and can be compared exactly with a later one. The string must be a number, since the
    // result is dereferenced unchecked.
    static BigInteger Gold() { return *BigInteger::TryParse(Zoo().coin); }
    // Looks up a child of the zoo's camera rig by name. Cameras that are switched off are found
    // too, which the tests need to see that they are off; null means there is no such child.
    static engine::GameObject* Rig(const char* child) {
        engine::Transform* t =
            GlobalDataManager::GetInstance()->zooGameSceneData->camera->transform()->Find(child);
        return t ? t->gameObject() : nullptr;
    }
    // Looks at the whole chain of parents, so a part inside a hidden view counts as not shown. A
    // path that does not exist gives false as well, the same answer as a hidden part.
    static bool Shown(const UIPage* page, const std::string& path) {
        engine::Transform* t = page->sceneTransform ? page->sceneTransform->Find(path) : nullptr;
        return t && t->gameObject()->activeInHierarchy();
    }
    // Null when the path or its button is missing. The page must have its view already, as
    // sceneTransform is not checked here.
    static engine::Button* ButtonAt(const UIPage* page, const std::string& path) {
        engine::Transform* t = page->sceneTransform->Find(path);
        return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    }
    // The main screen's lower part shows and takes clicks.
    bool LowerPartShown() const {
        // Both halves are needed: the group's alpha is what the player sees, and the advert button
        // stands for whether the buttons take clicks. An alpha still on its way to 1 counts as not
        // shown.
        engine::Transform* show = main->sceneTransform->Find(UIMainPage::kMainShow);
        auto* group = show ? show->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
        return group && group->alpha() == 1.0f && main->AdvertButton && main->AdvertButton->enabled();
    }
    // The enclosure page as a tap on the enclosure opens it.
    UIZooPage* OpenZooPage(int id) {
        // The enclosure id travels as text, as the page's data. The page is then fetched from the
        // registry, which also returns one that has hidden itself, so tests check isActive
        // separately.
        PageMgr::ShowPage<UIZooPage>(std::to_string(id));
        Frames(1, kFrame);
        return PageMgr::GetPage<UIZooPage>();
    }
    // The frames after the click give the bus time to deliver the request and its answer. Tests
    // pass 2 where they want to look before a delayed hide, 0.033 s after the click.
    static void Click(const UIPage* page, const std::string& path, int frames = 3) {
        ClickAndStep(page, path, frames, kFrame);
    }
    static std::string Param(int upgrade, const char* part) {
        return UIZooPage::ParameterPath(upgrade, part);
    }
    // Falls back to the key itself, so a text missing from the language table is compared as its
    // bare key.
    static std::string GetL10N(const std::string& key) { return UIPage::GetL10NString(key).value_or(key); }

    struct Request {
        int id;
        int frame;
    };
    std::vector<Request> requests;
    UIMainPage* main = nullptr;
};

// --- enclosure page: levels ------------------------------------------------------------------

TEST_F(UIEnclosurePagesTest, VisitPriceSeatsAndVisitorRateArePaidAndShown) {
    const int id = 1001;
    UIZooPage* page = OpenZooPage(id);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isActive());
    EXPECT_TRUE(Shown(page, UIZooPage::kLevelView));
    EXPECT_FALSE(Shown(page, UIZooPage::kAnimalView));
    // A copy, because Saved returns the live record and the purchases below change it.
    const LittleZooModuleData before = Saved(id);
    const Config::buildupCell& row = *Config::buildupConfig::getInstace().getCell(id);
    EXPECT_EQ(TextOf(page, UIZooPage::kTitleText), GetL10N(row.buildname));
    EXPECT_EQ(TextOf(page, UIZooPage::kLvText), "Lv." + std::to_string(before.littleZooTicketsLevel));

    // One row per upgrade, so a single loop can check all three: which level field it raises, what
    // it costs and how its value is written on the page.
    struct Case {
        int upgrade;
        int LittleZooModuleData::*level;
        // Takes the level being bought, not the present one: at level 5 the next purchase costs
        // cost(id, 6).
        BigInteger (*cost)(int, int);
        std::string (*value)(int, int);
    };
    const Case cases[] = {
        {UIZooPage::Tickets, &LittleZooModuleData::littleZooTicketsLevel, &Formula::GetUpGradeConsumption,
         [](int z, int l) { return DravoBigInt::ToDisplay(Formula::GetLittleZooPrice(z, l)); }},
        {UIZooPage::VisitorSeat, &LittleZooModuleData::littleZooVisitorSeatLevel,
         &Formula::GetUpGradeVisitorLocationLevelConsumption,
         [](int z, int l) { return std::to_string(Formula::OpenVisitPosNumber(z, l)); }},
        {UIZooPage::VisitorSpawn, &LittleZooModuleData::littleZooEnterVisitorSpawnLevel,
         &Formula::GetUpGradeEnterVisitorSpawnLevelConsumption,
         [](int z, int l) { return fmt::format("{:.1f}", Formula::GetVisitDurationMS(z, l)) + "/m"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upgrade);
        const int level = Saved(id).*c.level;
        EXPECT_EQ(TextOf(page, Param(c.upgrade, UIZooPage::kValue)), c.value(id, level));
        const BigInteger cost = c.cost(id, level + 1);
        EXPECT_EQ(TextOf(page, Param(c.upgrade, "Button/NeedGoldNum")), DravoBigInt::ToDisplay(cost));
        // Read again for each upgrade, since the one before has already spent some of the gold.
        const BigInteger gold = Gold();
        Click(page, Param(c.upgrade, UIZooPage::kButton));
        EXPECT_EQ(Saved(id).*c.level, level + 1);
        EXPECT_EQ(Gold(), gold - cost);
        // Redrawn in the same drain.
        EXPECT_EQ(TextOf(page, Param(c.upgrade, UIZooPage::kLevel)), std::to_string(level + 1));
        EXPECT_EQ(TextOf(page, Param(c.upgrade, UIZooPage::kValue)), c.value(id, level + 1));
        // The button now offers the level after the one just bought: bought from 5 to 6, it shows
        // the cost of 7.
        EXPECT_EQ(TextOf(page, Param(c.upgrade, "Button/NeedGoldNum")),
                  DravoBigInt::ToDisplay(c.cost(id, level + 2)));
        EXPECT_TRUE(page->isGetCoin) << "the answer frees the page again";
    }
    // Three purchases were made, yet the heading moved by one: it follows the visit price level,
    // not the seats or the visitor rate.
    EXPECT_EQ(TextOf(page, UIZooPage::kLvText), "Lv." + std::to_string(before.littleZooTicketsLevel + 1));
}

TEST_F(UIEnclosurePagesTest, WithoutTheGoldTheButtonsAreOffAndAtTheMaximumTheyShowMax) {
    const int id = 1001;
    const Config::buildupCell& row = *Config::buildupConfig::getInstace().getCell(id);
    Zoo().coin = "0";
    Saved(id).littleZooVisitorSeatLevel = row.watchmaxlv;
    UIZooPage* page = OpenZooPage(id);
    ASSERT_NE(page, nullptr);
    // The seats are left out here because their button is off for another reason, the maximum,
    // which gold does not change.
    for (int u : {UIZooPage::Tickets, UIZooPage::VisitorSpawn}) {
        EXPECT_FALSE(ButtonAt(page, Param(u, UIZooPage::kButton))->enabled());
        EXPECT_TRUE(Shown(page, Param(u, "Button/ButtonBg_2")));
    }
    // At the seat maximum: "Max" on the button, no cost, no gain, no gold icon.
    EXPECT_EQ(TextOf(page, Param(UIZooPage::VisitorSeat, "Button/ButtonLvUpText")), "Max");
    EXPECT_EQ(TextOf(page, Param(UIZooPage::VisitorSeat, UIZooPage::kGain)), GetL10N("Ui_Text_47"));
    EXPECT_FALSE(Shown(page, Param(UIZooPage::VisitorSeat, UIZooPage::kGoldIcon)));
    Zoo().coin = "1000000000000000";
    // The record was changed directly, so the broadcast is what makes the open page look at the
    // gold again.
    MessageString::Send(Id::BroadcastCoinOfPlayerData, "");
    Frames(1, kFrame);
    EXPECT_TRUE(ButtonAt(page, Param(UIZooPage::Tickets, UIZooPage::kButton))->enabled());
    // Gold is back and the seat button is still off, which tells the two reasons apart.
    EXPECT_FALSE(ButtonAt(page, Param(UIZooPage::VisitorSeat, UIZooPage::kButton))->enabled());
    // Calls the handler directly, since a click could not get through the disabled button. The
    // handler must refuse at the maximum by itself and send no request.
    page->OnClickUpGrade_VisitorSeat();
    Frames(1, kFrame);
    EXPECT_EQ(Requests(Id::SetLittleZooVisitorLocationLevelOfPlayerData), 0);

    // The visit price at its maximum shows the bare maximum as the level.
    Saved(id).littleZooTicketsLevel = row.lvmax;
    // The gold has not changed this time; the broadcast just serves to have the page redraw with
    // the new level.
    MessageString::Send(Id::BroadcastCoinOfPlayerData, "");
    Frames(1, kFrame);
    EXPECT_EQ(TextOf(page, UIZooPage::kLvText), std::to_string(row.lvmax));
}

TEST_F(UIEnclosurePagesTest, AHeldButtonBuysOncePerAnswerAndTwoClicksInAFrameSendOne) {
    const int id = 1001;
    UIZooPage* page = OpenZooPage(id);
    ASSERT_NE(page, nullptr);
    const int seats = Saved(id).littleZooVisitorSeatLevel;
    // Pressed without a release: the button stays down for the 60 frames below, one second. The
    // repeat starts after half of it, which leaves about 30 frames for the repeated purchases.
    ASSERT_TRUE(engine::UITestDriver::Press(page->sceneObject.get(),
                                            Param(UIZooPage::VisitorSeat, UIZooPage::kButton)));
    Frames(60, kFrame);
    engine::UITestDriver::Release();
    Frames(3, kFrame);
    const std::vector<int> frames = RequestFrames(Id::SetLittleZooVisitorLocationLevelOfPlayerData);
    ASSERT_GE(frames.size(), 5u) << "the repeat buys after half a second";
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_GE(frames[i] - frames[i - 1], 2) << "a request waits for its answer: never one every frame";
    // Each request gave exactly one level, so none was lost or applied twice. With 12 requests, 20
    // seats levels would become 32.
    EXPECT_EQ(Saved(id).littleZooVisitorSeatLevel, seats + static_cast<int>(frames.size()));
    EXPECT_FALSE(page->isLongPress);

    requests.clear();
    const int spawn = Saved(id).littleZooEnterVisitorSpawnLevel;
    // Both calls come before a frame is stepped, so the second one finds the first still
    // unanswered and must be dropped.
    page->OnClickUpGrade_VisitorSpawn();
    page->OnClickUpGrade_VisitorSpawn();
    Frames(2, kFrame);
    EXPECT_EQ(Requests(Id::SetLittleZooEnterVisitorSpawnLevelOfPlayerData), 1);
    EXPECT_EQ(Saved(id).littleZooEnterVisitorSpawnLevel, spawn + 1);
    // The frames above delivered the answer, so the page is free again and this call must go
    // through.
    page->OnClickUpGrade_VisitorSpawn();
    Frames(2, kFrame);
    EXPECT_EQ(Saved(id).littleZooEnterVisitorSpawnLevel, spawn + 2) << "after the answer the next click goes";
}

TEST_F(UIEnclosurePagesTest, TheCloseAreaHidesThePageAndGivesTheMainScreenItsButtonsBack) {
    UIZooPage* page = OpenZooPage(1001);
    ASSERT_NE(page, nullptr);
    // Opened by a tap: the tap router holds it and the main screen's buttons are off.
    UIInteractive::GetInstance()->iPage = UIZooPage::kPageName;
    // Puts the main screen into the state a tap would leave it in; otherwise its buttons would be
    // on all along and the check after closing would prove nothing.
    MessageString::Send(Id::UIMessage_OnClickButHidePart, "UIMainPage");
    Frames(1, kFrame);
    ASSERT_FALSE(main->AdvertButton->enabled());
    // Anywhere outside the panel: above it.
    engine::UITestDriver::ClickAt({20.0f, 955.0f});
    Frames(10, kFrame);
    EXPECT_FALSE(page->isActive());
    EXPECT_TRUE(UIInteractive::GetInstance()->iPage.empty());
    EXPECT_GE(Requests(Id::UIMessage_OnClickButShowPart), 1);
    EXPECT_TRUE(main->AdvertButton->enabled());
    // Called directly while hidden, the ticket handler leaves the page alone.
    const std::string title = TextOf(page, UIZooPage::kTitleText);
    Saved(1001).littleZooTicketsLevel += 3;
    page->OnGetBroadcastLittleZooTicketsLevelPlayerData(nullptr);
    EXPECT_EQ(TextOf(page, UIZooPage::kTitleText), title);
    EXPECT_FALSE(page->isActive());
}

TEST_F(UIEnclosurePagesTest, EveryShowOpensOnTheLevelView) {
    UIZooPage* page = OpenZooPage(1001);
    ASSERT_NE(page, nullptr);
    Click(page, UIZooPage::kKindButton);
    EXPECT_TRUE(Shown(page, UIZooPage::kAnimalView));
    EXPECT_FALSE(Shown(page, UIZooPage::kLevelView));
    EXPECT_TRUE(Shown(page, UIZooPage::kTipsTextAnimalup));
    EXPECT_TRUE(Shown(page, std::string(UIZooPage::kKindButton) + "/Text"));
    EXPECT_FALSE(Shown(page, std::string(UIZooPage::kCultivateButton) + "/Text"));
    // Hidden while the animal view is up, so the next show has a changed tab to reset.
    page->Hide();
    Frames(1, kFrame);
    page = OpenZooPage(1001);
    EXPECT_TRUE(Shown(page, UIZooPage::kLevelView));
    EXPECT_FALSE(Shown(page, UIZooPage::kAnimalView));
    EXPECT_EQ(page->switchButton, UIZooPage::kCultivateTab);
}

TEST_F(UIEnclosurePagesTest, WithoutPageDataThePageHidesAtOnce) {
    // Shown with no enclosure id at all. The page is still created and registered, so it can be
    // fetched, but it must not stay up.
    PageMgr::ShowPage<UIZooPage>();
    Frames(1, kFrame);
    UIZooPage* page = PageMgr::GetPage<UIZooPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isActive());
}

// --- enclosure page: animals -----------------------------------------------------------------

TEST_F(UIEnclosurePagesTest, AnOwnedAnimalIsTrainedAndALockedOneShowsWhatBringsIt) {
    const int id = 1001;
    // Without this flag the buy buttons stay hidden, as the test after this one checks.
    Zoo().isShowAnimalCultivate = true;
    const Config::buildupCell& row = *Config::buildupConfig::getInstace().getCell(id);
    // The row's lists go together by index: animalid[1] is brought by level lvanimal[1], which the
    // hint on the locked cell uses below.
    const int first = row.animalid[0];
    // Owned, as the loader records the animals it places.
    Zoo().playerAnimal.getPlayerAnimalCell(first) = LittleAnimal(AnimalState::AlreadyOpen, 3);
    UIZooPage* page = OpenZooPage(id);
    ASSERT_NE(page, nullptr);
    Click(page, UIZooPage::kKindButton);
    ASSERT_TRUE(Shown(page, UIZooPage::CellPath(0, UIZooPage::kBuyButton)));
    // Read back from the record and not assumed to be the 3 written above.
    const int level = Zoo().playerAnimal.getPlayerAnimalCell(first).animalLevel;
    // The formula takes the species but no level, so the price is worked out before the click
    // raises the level.
    const BigInteger price = Formula::GetAnimalUpLevelPriceFormula(first);
    EXPECT_EQ(TextOf(page, UIZooPage::CellPath(0, UIZooPage::kBuyPrice)), DravoBigInt::ToDisplay(price));
    const BigInteger gold = Gold();
    Click(page, UIZooPage::CellPath(0, UIZooPage::kBuyButton));
    EXPECT_EQ(Zoo().playerAnimal.getPlayerAnimalCell(first).animalLevel, level + 1);
    EXPECT_EQ(Gold(), gold - price);
    EXPECT_EQ(TextOf(page, UIZooPage::CellPath(0, UIZooPage::kCellLevel)), std::to_string(level + 1));
    EXPECT_EQ(TextOf(page, UIZooPage::CellPath(0, UIZooPage::kCellName)),
              GetL10N(Config::animalupConfig::getInstace().getCell(first)->nametranslate));

    // The second species is not owned yet: no name, a black icon, the lock, and the level that brings it.
    const int second = row.animalid[1];
    // Guards the checks below: they hold only while the second species is still missing.
    ASSERT_EQ(Zoo().playerAnimal.getPlayerAnimalCell(second).animalState, AnimalState::NoneOwn);
    EXPECT_EQ(TextOf(page, UIZooPage::CellPath(1, UIZooPage::kCellName)), "???");
    EXPECT_TRUE(Shown(page, UIZooPage::CellPath(1, UIZooPage::kCellLock)));
    EXPECT_FALSE(Shown(page, UIZooPage::CellPath(1, UIZooPage::kBuyButton)));
    auto* icon = page->sceneTransform->Find(UIZooPage::CellPath(1, UIZooPage::kCellIcon))
                     ->gameObject()
                     ->GetComponent<engine::Image>();
    EXPECT_EQ(icon->color(), (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(
        TextOf(page, UIZooPage::CellPath(1, UIZooPage::kCellTips)),
        engine::CompositeFormat::Format(GetL10N("Ui_Text_62"), row.lvanimal[1], GetL10N(row.buildname)));

    // Held: one purchase per answer of the player-data module, never one in every frame.
    requests.clear();
    // Taken anew, because the single click above has already bought one level.
    const int trained = Zoo().playerAnimal.getPlayerAnimalCell(first).animalLevel;
    ASSERT_TRUE(
        engine::UITestDriver::Press(page->sceneObject.get(), UIZooPage::CellPath(0, UIZooPage::kBuyButton)));
    Frames(50, kFrame);
    // SetAchievementObject is the message by which animal purchases are counted here. The hold
    // lasts 50 frames, about 0.83 s, shorter than for the seats, so fewer repeats are asked for.
    const std::vector<int> frames = RequestFrames(Id::SetAchievementObject);
    ASSERT_GE(frames.size(), 3u);
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_GE(frames[i] - frames[i - 1], 2);
    // Compared while the button is still down: by the end of the last stepped frame each request
    // has been answered.
    EXPECT_EQ(Zoo().playerAnimal.getPlayerAnimalCell(first).animalLevel,
              trained + static_cast<int>(frames.size()));
    engine::UITestDriver::Release();
    Frames(2, kFrame);
    EXPECT_FALSE(page->isLongPressBuyAnimal);
}

TEST_F(UIEnclosurePagesTest, BeforeTheStarsTheBuyButtonsStayHidden) {
    Zoo().isShowAnimalCultivate = false;
    UIZooPage* page = OpenZooPage(1001);
    ASSERT_NE(page, nullptr);
    Click(page, UIZooPage::kKindButton);
    EXPECT_FALSE(Shown(page, UIZooPage::CellPath(0, UIZooPage::kBuyButton)));
    // The level still shows, so the cell itself is drawn and just its button is missing.
    EXPECT_TRUE(Shown(page, UIZooPage::CellPath(0, UIZooPage::kCellLevel)));
}

// --- new animal ------------------------------------------------------------------------------

TEST_F(UIEnclosurePagesTest,
       TheStageThatRewardsAnAnimalOpensTheNewAnimalPageAndClosingItRestoresTheMainScreen) {
    const int id = 1001;
    const Config::buildupCell& row = *Config::buildupConfig::getInstace().getCell(id);
    const int second = row.animalid[1];
    // From 24 to 25 the second stage rewards the enclosure's second animal.
    Saved(id).littleZooTicketsLevel = 24;
    UIZooPage* page = OpenZooPage(id);
    ASSERT_NE(page, nullptr);
    // One click sets off the whole chain within the three frames stepped: the level rises, the
    // stage gives the animal, the enclosure page hides and the new-animal page opens.
    Click(page, Param(UIZooPage::Tickets, UIZooPage::kButton));
    EXPECT_EQ(Saved(id).littleZooTicketsLevel, 25);
    EXPECT_EQ(Zoo().playerAnimal.getPlayerAnimalCell(second).animalState, AnimalState::AlreadyOpen);
    EXPECT_FALSE(page->isActive()) << "the enclosure page makes way";
    UIReceivePage* receive = PageMgr::GetPage<UIReceivePage>();
    ASSERT_NE(receive, nullptr);
    ASSERT_TRUE(receive->isActive());
    EXPECT_FALSE(LowerPartShown());

    // The animal's model stands in front of the show camera, which draws into the page's picture.
    engine::GameObject* show = Rig("AnimalShowCamera");
    ASSERT_NE(show, nullptr);
    EXPECT_TRUE(show->activeSelf());
    // Unlike in the showcase, the main camera stays on here, because the show camera draws into a
    // texture and not to the screen.
    EXPECT_TRUE(Rig("main_camera")->activeSelf());
    engine::Transform* plane = show->transform()->Find("Plane");
    // Exactly one model, so nothing else stands in the picture; GetChild(0) below also depends on
    // it.
    ASSERT_EQ(plane->childCount(), 1);
    const int resource = Config::animalupConfig::getInstace().getCell(second)->resourceload;
    const Config::resourceCell* model = Config::resourceConfig::getInstace().getCell(resource);
    // An instance is named after the last part of its template path: "a/b/Lion" gives
    // "Lion(Clone)". Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole path
    // is used.
    EXPECT_EQ(plane->GetChild(0)->gameObject()->name(),
              model->templatepath.substr(model->templatepath.rfind('/') + 1) + "(Clone)");
    EXPECT_NEAR(plane->GetChild(0)->localScale().x, model->zoomratio, 1e-4f);
    auto* picture = receive->sceneTransform->Find(UIReceivePage::kShowImage)
                        ->gameObject()
                        ->GetComponent<engine::RawImage>();
    EXPECT_EQ(picture->texture(), show->GetComponent<engine::Camera>()->targetTexture());
    EXPECT_TRUE(show->GetComponent<ShowAnimelCamera>()->ShowBool);
    EXPECT_EQ(TextOf(receive, UIReceivePage::kGoldText), DravoBigInt::ToDisplay(Gold()));
    EXPECT_EQ(TextOf(receive, UIReceivePage::kDiamondText), std::to_string(Zoo().star));
    // The texts follow the gold.
    Zoo().coin = "1234";
    MessageString::Send(Id::BroadcastCoinOfPlayerData, "");
    Frames(1, kFrame);
    // 1234 is 1.234 thousand, shown with two decimals.
    EXPECT_EQ(TextOf(receive, UIReceivePage::kGoldText), "1.23K");

    Click(receive, UIReceivePage::kCloseButton, 2);
    EXPECT_FALSE(show->GetComponent<ShowAnimelCamera>()->ShowBool) << "the turning stops at once";
    EXPECT_FALSE(show->activeSelf());
    EXPECT_TRUE(receive->isActive());
    // With the 2 frames above this makes 22, about 0.37 s after the click, which is past the
    // delay.
    Frames(20, kFrame);
    EXPECT_FALSE(receive->isActive()) << "gone 0.3 s later";
    EXPECT_TRUE(LowerPartShown());
    EXPECT_TRUE(Rig("main_camera")->activeSelf());
}

// --- opening and showcase --------------------------------------------------------------------

TEST_F(UIEnclosurePagesTest, TheNextEnclosureOpensForStarsAndTheShowcaseLeadsToItsPage) {
    const int id = 1002;
    // The enclosure must still be closed, or the test would not be opening anything.
    ASSERT_LE(Saved(id).littleZooTicketsLevel, 0);
    const int need = Formula::AddNewlittleZooCoin(id);
    // One star short, the nearest value that must still be refused.
    Zoo().star = need - 1;
    PageMgr::ShowPage<UIBuildOpenPage>(std::to_string(id));
    Frames(1, kFrame);
    UIBuildOpenPage* open = PageMgr::GetPage<UIBuildOpenPage>();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(TextOf(open, UIBuildOpenPage::kNeedNumText), std::to_string(need));
    EXPECT_EQ(TextOf(open, UIBuildOpenPage::kRewardText),
              DravoBigInt::ToDisplay(Formula::GetlittleZooShowExpenditure(id, 1)) + "/m");
    // Too few stars: a black picture and an off button; a click opens nothing.
    EXPECT_EQ(open->touristIcon->color(), (engine::Color{0, 0, 0, 1}));
    EXPECT_FALSE(open->advertPalyButton->enabled());
    // Goes past the disabled button straight to the handler, which has to check the stars itself.
    open->OnClickAddZool("AdvertPalyButton");
    Frames(2, kFrame);
    EXPECT_EQ(Saved(id).littleZooTicketsLevel, 0);
    EXPECT_TRUE(open->isActive());
    // Closed from its close button, it gives the main screen its buttons back like the other pages.
    UIInteractive::GetInstance()->iPage = UIBuildOpenPage::kPageName;
    MessageString::Send(Id::UIMessage_OnClickButHidePart, "UIMainPage");
    Frames(1, kFrame);
    ASSERT_FALSE(main->AdvertButton->enabled());
    Click(open, UIBuildOpenPage::kCloseButton);
    EXPECT_FALSE(open->isActive());
    EXPECT_TRUE(UIInteractive::GetInstance()->iPage.empty());
    EXPECT_TRUE(main->AdvertButton->enabled());

    // Exactly the needed number must be enough. The same page object is shown again, so `open`
    // stays in use.
    Zoo().star = need;
    PageMgr::ShowPage<UIBuildOpenPage>(std::to_string(id));
    Frames(1, kFrame);
    EXPECT_EQ(open->touristIcon->color(), (engine::Color{1, 1, 1, 1}));
    ASSERT_TRUE(open->advertPalyButton->enabled());
    Click(open, UIBuildOpenPage::kOpenButton);
    EXPECT_EQ(Saved(id).littleZooTicketsLevel, 1);
    EXPECT_EQ(Zoo().star, need) << "the stars are a threshold, not a price";
    EXPECT_FALSE(open->isActive());

    // The showcase: the orbit camera circles the new enclosure with the celebration standing at it.
    UIBuildShowPage* showcase = PageMgr::GetPage<UIBuildShowPage>();
    ASSERT_NE(showcase, nullptr);
    ASSERT_TRUE(showcase->isActive());
    engine::GameObject* enclosure = Zoo().BuildShowTransform.get();
    ASSERT_NE(enclosure, nullptr);
    EXPECT_EQ(enclosure->name(), std::to_string(id));
    EXPECT_TRUE(Rig("RotationCamera")->activeSelf());
    EXPECT_FALSE(Rig("main_camera")->activeSelf());
    // With main_camera off and the orbit camera not counting as the main one, there is no main
    // camera; the tap further down depends on this.
    EXPECT_EQ(engine::Camera::main(), nullptr);
    ASSERT_TRUE(showcase->BuildUpEffect);
    EXPECT_TRUE(showcase->BuildUpEffect->activeSelf());
    const engine::Vector3 at = showcase->BuildUpEffect->transform()->position();
    EXPECT_NEAR(at.x, enclosure->transform()->position().x, 1e-3f);
    EXPECT_NEAR(at.z, enclosure->transform()->position().z, 1e-3f);
    EXPECT_EQ(showcase->BuildUpEffect->transform()->parent(), nullptr)
        << "in the zoo, not under the interface";
    EXPECT_FALSE(LowerPartShown());
    // A tap meanwhile finds no main camera and does nothing.
    UIInteractive* router = UIInteractive::GetInstance();
    // The router is cleared first, so an open page it remembers is not what turns the tap away.
    router->iPage.clear();
    router->showUI = false;
    engine::TapGesture tap;
    tap.position = {270, 480};
    router->OnTapUIGB(tap);
    EXPECT_FALSE(router->showUI);
    const engine::Vector3 start = Rig("RotationCamera")->transform()->position();
    Frames(60, kFrame);
    const engine::Vector3 later = Rig("RotationCamera")->transform()->position();
    const engine::Vector3 centre = enclosure->transform()->position();
    EXPECT_GT((later - start).magnitude(), 1.0f) << "it circles";
    // Same distance from the enclosure on the ground plane before and after, while the position
    // itself has moved: together that is a circle around it and not a drift.
    EXPECT_NEAR(std::hypot(later.x - centre.x, later.z - centre.z),
                std::hypot(start.x - centre.x, start.z - centre.z), 1e-2f);
    EXPECT_TRUE(showcase->isActive()) << "outside the tutorial it waits for OK";

    Click(showcase, UIBuildShowPage::kOkButton, 2);
    EXPECT_TRUE(showcase->isActive());
    // The page was still up 2 frames after the click and must be gone after 17, about 0.28 s.
    Frames(15, kFrame);
    EXPECT_FALSE(showcase->isActive());
    EXPECT_FALSE(Rig("RotationCamera")->activeSelf());
    EXPECT_TRUE(Rig("main_camera")->activeSelf());
    EXPECT_FALSE(showcase->BuildUpEffect->activeSelf());
    UIZooPage* page = PageMgr::GetPage<UIZooPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isActive());
    // The id that went in as the text "1002" arrives at the enclosure page as a number, so OK led
    // to the enclosure just opened.
    EXPECT_EQ(page->nameID, id);
    EXPECT_EQ(router->iPage, UIZooPage::kPageName) << "the next tap closes it";
    EXPECT_GE(Requests(Id::UIMessage_ActiveButShowPart), 1);
}

}  // namespace
