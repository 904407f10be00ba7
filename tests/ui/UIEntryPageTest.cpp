// The tap router and the entry-gate page on the game's templates, clicked through the event
// system like a player, with the player-data module paying.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "BuildingPagesTestSupport.h"
#include "config/ticketConfig.h"
#include "engine/core/Time.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/services/AdsService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageString.h"
#include "game/core/economy/EconomyTables.h"
#include "game/modules/EntryGateModule.h"
#include "ui/UIEntryPage.h"
#include "ui/UIMainPage.h"
#include "ui/UIParkPage.h"

using namespace pagetest;

namespace {

using Id = GameMessageDefine;
// Step length in seconds passed to ClickAndStep, so 60 steps make one second of game time.
constexpr double kFrame = 1.0 / 60.0;

// Builds a path relative to the page's root. Cell 0 is the ticket price and cell n from 1 up
// belongs to gate n, so gate indexes in the saved record are one lower than cell numbers. An empty
// part leaves the path ending in a slash, which addresses the cell itself.
std::string CellPath(int cell, const std::string& part) {
    return std::string(UIEntryPage::kCellList) + "/" + UIEntryPage::CellName(cell) + "/" + part;
}

class UIEntryPageTest : public BuildingPageTest {
  protected:
    // Tests set up Zoo() before calling this when the first drawing must show that state. The
    // check is a non-fatal EXPECT because gtest's ASSERT macros only work in functions returning
    // void. A null page therefore still reaches the caller.
    UIEntryPage* Open() {
        UIEntryPage* page = Show<UIEntryPage>();
        EXPECT_NE(page, nullptr);
        Frames(1);
        return page;
    }
    std::string Text(const UIEntryPage* page, int cell, const std::string& part) const {
        return TextOf(page, CellPath(cell, part));
    }
    // A path that doesn't exist gives false just like an inactive node, and a hidden parent hides
    // its children too. Tests that expect false therefore depend on the path being spelled as in
    // the template.
    bool Shown(const UIEntryPage* page, const std::string& path) const {
        engine::Transform* t = page->sceneTransform->Find(path);
        return t != nullptr && t->gameObject()->activeInHierarchy();
    }
    // A button counts as on only when its node is active, its Button component is enabled and the
    // ButtonBg_1 background is showing. Checking all three catches a button that looks available
    // but cannot be clicked, and the reverse. The node must carry a Button component.
    bool On(const UIEntryPage* page, int cell) const {
        engine::Transform* t = page->sceneTransform->Find(CellPath(cell, "Button"));
        return t != nullptr && t->gameObject()->activeInHierarchy() &&
               t->gameObject()->GetComponent<engine::Button>()->enabled() &&
               Shown(page, CellPath(cell, "Button/ButtonBg_1"));
    }
    // The three frames after the click leave time for the request, the payment and the redraw, so
    // callers can check the record and the texts straight away.
    void Click(const UIEntryPage* page, int cell) { ClickAndStep(page, CellPath(cell, "Button"), 3, kFrame); }
    // Opens gates until `n` are open, as the saved record has them.
    static void OpenGates(int n) {
        // The list is replaced, not extended, so the gate already in the record isn't entered
        // twice. OpenGates(7) leaves entries 0 to 6 and a count of 7; list and count must agree.
        Zoo().entryGateList.clear();
        for (int g = 0; g < n; ++g)
            Zoo().entryGateList.push_back({g, 1});
        Zoo().numEntryGate = n;
    }
};

TEST_F(UIEntryPageTest, ATapOnTheGatesOpensThePageAndATapBesideItClosesIt) {
    BuildZoo();
    // The counters have to exist before the tap, since they only see messages sent during their
    // lifetime.
    MessageCount hidePart(Id::UIMessage_OnClickButHidePart);
    MessageCount showPart(Id::UIMessage_OnClickButShowPart);
    TapBuilding("damen_02");
    UIEntryPage* page = PageMgr::GetPage<UIEntryPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isActive());
    EXPECT_EQ(router->iPage, UIEntryPage::kPageName);
    EXPECT_EQ(hidePart.count, 1) << "the main screen's lower buttons go";

    // The next tap closes the page and opens nothing else, even on a building.
    TapBeside();
    EXPECT_FALSE(page->isActive());
    EXPECT_EQ(PageMgr::GetPage<UIParkPage>(), nullptr);
    EXPECT_TRUE(router->iPage.empty());
    EXPECT_GE(showPart.count, 1);

    // The one after goes to the zoo again.
    TapBuilding("damen_02");
    // The pointer from the first opening is used again: hiding keeps the page object, and the
    // second tap shows that same one.
    EXPECT_TRUE(page->isActive());
    EXPECT_EQ(Exceptions(), 0);
}

TEST_F(UIEntryPageTest, TheCloseButtonHidesThePageATenthOfASecondLaterAndTheNextTapGoesToTheZoo) {
    BuildZoo();
    TapBuilding("damen_02");
    UIEntryPage* page = PageMgr::GetPage<UIEntryPage>();
    ASSERT_TRUE(page->isActive());
    ASSERT_TRUE(engine::UITestDriver::Click(page->sceneObject.get(), UIEntryPage::kCloseArea));
    // The two checks fall seven and nine frames after the click, one on each side of the delay.
    Frames(2 + 5);
    EXPECT_TRUE(page->isActive()) << "not before 0.1 s";
    Frames(2);
    EXPECT_FALSE(page->isActive());
    EXPECT_TRUE(router->iPage.empty());
    TapBuilding("damen_02");
    EXPECT_TRUE(page->isActive());
}

TEST_F(UIEntryPageTest, TheCarParkShowsAnInterstitialFirstAndEnclosuresOpenTheirPage) {
    BuildZoo();
    Frames(70);  // an ad is ready a second after the ads start
    TapBuilding("parking_01");
    // One tap does both things: the ad is already showing while the car park page is open and
    // active.
    EXPECT_TRUE(engine::AdsService::isShowing());
    ASSERT_NE(PageMgr::GetPage<UIParkPage>(), nullptr);
    EXPECT_TRUE(PageMgr::GetPage<UIParkPage>()->isActive());
    Frames(200);  // the ad plays to its end
    // This is fatal because the taps that follow are meant for the zoo and the page, not for a
    // screen covered by an ad.
    ASSERT_FALSE(engine::AdsService::isShowing());
    TapBeside();
    EXPECT_FALSE(PageMgr::GetPage<UIParkPage>()->isActive());

    TapBuilding("1001");
    // The enclosure page is checked by name, through the error log and the router's record of the
    // open page.
    EXPECT_EQ(CountLogs(engine::LogType::Error, "UIZooPage"), 0);
    EXPECT_EQ(router->iPage, "UIZooPage");
    EXPECT_EQ(Exceptions(), 0);
}

TEST_F(UIEntryPageTest, InTheTutorialWithoutItsPageATapOpensNothingAndThrowsNothing) {
    // Set before the zoo is built, so that the whole scene starts in the tutorial state.
    Zoo().isGuide = true;
    BuildZoo();
    for (const char* building : {"damen_02", "parking_01", "1001"})
        TapBuilding(building);
    // A null result is stronger than an inactive page: the tap never created one.
    EXPECT_EQ(PageMgr::GetPage<UIEntryPage>(), nullptr);
    EXPECT_EQ(PageMgr::GetPage<UIParkPage>(), nullptr);
    EXPECT_FALSE(engine::AdsService::isShowing());
    EXPECT_EQ(Exceptions(), 0);
}

TEST_F(UIEntryPageTest, ATicketUpgradeIsPaidAtTheCostShownAndRedrawsLevelPriceGainAndTheStarTrack) {
    // Level 9 is one short of the first mark on the track, so a single purchase tests both the
    // ordinary redraw and the step into the next segment.
    Zoo().entryTicketsLevel = 9;
    UIEntryPage* page = Open();
    EXPECT_EQ(Text(page, 0, "Text_1"), "Ticket Price");
    EXPECT_EQ(Text(page, 0, "level/LvText"), "9");
    EXPECT_EQ(Text(page, 0, "TextAll/Text_2"), Disp(EntryGateModule::GetEntryPrice(9)));
    EXPECT_EQ(Text(page, 0, "TextAll/Text_3"), "+" + Disp(EntryGateModule::GetEntryPrice(9, 1)));
    EXPECT_EQ(TextOf(page, UIEntryPage::kSliderText), "9/10");
    EXPECT_FLOAT_EQ(page->gradeSlider->value(), 0.9f);
    EXPECT_EQ(TextOf(page, UIEntryPage::kLvText), "Lv.9");
    EXPECT_EQ(TextOf(page, UIEntryPage::kScoreNum), "0/20");
    // Read before the click, because the redraw replaces it with the price of the following level.
    const std::string cost = Text(page, 0, "Button/NeedGoldNum");
    EXPECT_EQ(cost, Disp(EntryGateModule::GetUpGradeConsumption(9)));
    EXPECT_EQ(Text(page, 0, "Button/ButtonLvUpText"), "Upgrade");
    ASSERT_TRUE(On(page, 0));

    const BigInteger before = Gold();
    Click(page, 0);
    EXPECT_EQ(Zoo().entryTicketsLevel, 10);
    EXPECT_EQ(Disp(before - Gold()), cost);
    // The check above compares display strings, which may be shortened; this one compares the
    // exact amounts.
    EXPECT_EQ(before - Gold(), EntryGateModule::GetUpGradeConsumption(9));
    // Level 10 starts the next segment of the track and earns the first star.
    EXPECT_EQ(Text(page, 0, "level/LvText"), "10");
    EXPECT_EQ(Text(page, 0, "TextAll/Text_2"), Disp(EntryGateModule::GetEntryPrice(10)));
    EXPECT_EQ(Text(page, 0, "Button/NeedGoldNum"), Disp(EntryGateModule::GetUpGradeConsumption(10)));
    EXPECT_EQ(TextOf(page, UIEntryPage::kSliderText), "10/25");
    // The slider shows progress within the segment, not the fraction in the text. At level 9 it is
    // (9 - 0) / (10 - 0) = 0.9, and at level 10 it is (10 - 10) / (25 - 10) = 0, although the text
    // reads 10/25.
    EXPECT_FLOAT_EQ(page->gradeSlider->value(), 0.0f);
    EXPECT_EQ(TextOf(page, UIEntryPage::kLvText), "Lv.10");
    EXPECT_EQ(TextOf(page, UIEntryPage::kScoreNum), "1/20");
    EXPECT_TRUE(page->isGetCoin);
    EXPECT_EQ(Exceptions(), 0);
}

TEST_F(UIEntryPageTest, AHeldTicketButtonBuysUntilTheGoldRunsOutOneRequestPerAnswer) {
    // Gold for exactly three upgrades.
    BigInteger three(0);
    // The ticket starts at level 1, so the costs of levels 1, 2 and 3 pay for reaching level 4 and
    // leave exactly zero.
    for (int l = 1; l <= 3; ++l)
        three += EntryGateModule::GetUpGradeConsumption(l);
    Zoo().coin = three.ToString();
    UIEntryPage* page = Open();
    MessageCount requests(Id::SetEntryGateLevelOfPlayerData);
    ASSERT_TRUE(engine::UITestDriver::Press(page->sceneObject.get(), CellPath(0, "Button")));
    // A second and a half of holding, long enough for the repeats to use up the gold before the
    // button is let go.
    Frames(90);
    engine::UITestDriver::Release();
    Frames(3);
    EXPECT_EQ(Zoo().entryTicketsLevel, 4);
    EXPECT_EQ(Zoo().coin, "0");
    // Three requests for three upgrades means that no repeat was sent while an earlier one was
    // unanswered, and none after the gold was gone.
    EXPECT_EQ(requests.count, 3) << "none refused";
    EXPECT_FALSE(On(page, 0)) << "the next level is not paid";
    EXPECT_FALSE(page->isLongPress);
    EXPECT_EQ(Exceptions(), 0);
}

TEST_F(UIEntryPageTest, AReleaseClickInTheFrameAfterAHeldRepeatSendsOneRequest) {
    UIEntryPage* page = Open();
    MessageCount requests(Id::SetEntryGateLevelOfPlayerData);
    ASSERT_TRUE(engine::UITestDriver::Press(page->sceneObject.get(), CellPath(0, "Button")));
    // Held until the first repeat (half a second), then let go at once.
    for (int i = 0; i < 60 && !page->isLongPress; ++i)
        Frames(1);
    ASSERT_TRUE(page->isLongPress);
    // Letting go also produces a click, which arrives while the repeat's request may still be
    // open. It must not buy a second level, so the ticket goes from 1 to 2 and no further.
    engine::UITestDriver::Release();
    Frames(4);
    EXPECT_EQ(requests.count, 1);
    EXPECT_EQ(Zoo().entryTicketsLevel, 2);
    EXPECT_EQ(Exceptions(), 0);
}

TEST_F(UIEntryPageTest, AGateUpgradeAndTheNextGateArePaidAtThePricesShown) {
    UIEntryPage* page = Open();
    EXPECT_EQ(Text(page, 1, "Text_1"), "Check-in Speed");
    EXPECT_EQ(Text(page, 1, "ID/LvText"), "Gate 1");
    const std::string gateCost = Text(page, 1, "Button/NeedGoldNum");
    BigInteger before = Gold();
    Click(page, 1);
    EXPECT_EQ(Zoo().entryGateList[0].level, 2);
    EXPECT_EQ(Disp(before - Gold()), gateCost);
    EXPECT_EQ(Text(page, 1, "level/LvText"), "2");

    // The next gate costs what the player-data module charges: the row of the last open gate.
    EXPECT_EQ(Text(page, 2, "Text_1"), "New Ticket Gate");
    EXPECT_EQ(Text(page, 2, "ID/LvText"), "Gate 2");
    EXPECT_EQ(Text(page, 2, "Button/ButtonLvUpText"), "Buy");
    const std::string price = Text(page, 2, "Button/NeedGoldNum");
    // With one gate open the price comes from row 0, and after the purchase from row 1. The
    // table's text is compared directly, without Disp.
    EXPECT_EQ(price, Config::ticketConfig::getInstace().getCell(0)->number);
    // Taken again because the gate upgrade above has already spent gold.
    before = Gold();
    Click(page, 2);
    ASSERT_EQ(Zoo().numEntryGate, 2);
    EXPECT_EQ(Disp(before - Gold()), price);
    EXPECT_EQ(Text(page, 2, "Text_1"), "Check-in Speed");
    EXPECT_TRUE(On(page, 2)) << "the new gate's upgrade is paid";
    EXPECT_EQ(Text(page, 3, "Text_1"), "New Ticket Gate");
    EXPECT_EQ(Text(page, 3, "Button/NeedGoldNum"), Config::ticketConfig::getInstace().getCell(1)->number);
    // The list's height grows by 125 for each open gate on top of a base of 220, here 470.
    EXPECT_EQ(page->allEntryCell->sizeDelta().y, 2 * 125 + 220);
    EXPECT_EQ(Exceptions(), 0);
}

TEST_F(UIEntryPageTest, TheEighthGateLeavesNoNextGateCell) {
    // A one with thirty zeros, so gold never decides whether a purchase goes through.
    Zoo().coin = "1" + std::string(30, '0');
    OpenGates(7);
    UIEntryPage* page = Open();
    EXPECT_EQ(page->allEntryCell->sizeDelta().y, 7 * 125 + 220);
    EXPECT_EQ(Text(page, 8, "Text_1"), "New Ticket Gate");
    // The last cell lies below the list's view: a click there does not reach it until the list
    // is scrolled up.
    Click(page, 8);
    EXPECT_EQ(Zoo().numEntryGate, 7);
    // The drag starts on a label, not on a button, so that holding and releasing buys nothing.
    ASSERT_TRUE(engine::UITestDriver::Press(page->sceneObject.get(), CellPath(3, "Text_1")));
    Frames(1);
    const engine::Vector2 from =
        *engine::UITestDriver::ScreenCenter(page->sceneTransform->Find(CellPath(3, "Text_1"))->gameObject());
    // Ten moves of 50 units, one per frame, pull the content 500 units upwards. Spreading them
    // over frames lets the event system see a drag instead of one jump.
    for (int i = 1; i <= 10; ++i) {
        engine::UITestDriver::MoveTo({from.x, from.y + 50.0f * static_cast<float>(i)});
        Frames(1);
    }
    engine::UITestDriver::Release();
    // Gives the list time to come to rest before the last cell is clicked.
    Frames(30);
    Click(page, 8);
    ASSERT_EQ(Zoo().numEntryGate, 8);
    // Same height as with seven gates, 7 * 125 + 220: the eighth gate takes over the cell that
    // offered it, and no further offer is added.
    EXPECT_EQ(page->allEntryCell->sizeDelta().y, 1095);
    for (int cell = 1; cell <= 8; ++cell) {
        SCOPED_TRACE(cell);
        EXPECT_TRUE(Shown(page, CellPath(cell, "")));
        EXPECT_EQ(Text(page, cell, "Text_1"), "Check-in Speed");
    }
    // Shown again with all eight open.
    page->Hide();
    page = Open();
    EXPECT_EQ(page->allEntryCell->sizeDelta().y, 1095);
    EXPECT_EQ(Text(page, 8, "ID/LvText"), "Gate 8");
    EXPECT_EQ(Exceptions(), 0);
}

TEST_F(UIEntryPageTest, AtTheirMaximaTheButtonsSayMaxHideCostAndGainAndAreOff) {
    // Row 0 supplies both limits, one for the ticket level and one for the first gate's speed
    // level.
    const Config::ticketCell& row = EconomyTables::Ticket(0);
    Zoo().entryTicketsLevel = row.lvmax;
    Zoo().entryGateList[0].level = row.speedmaxlv;
    UIEntryPage* page = Open();
    for (int cell : {0, 1}) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(Text(page, cell, "Button/ButtonLvUpText"), "Max");
        EXPECT_FALSE(Shown(page, CellPath(cell, "Button/NeedGoldNum")));
        EXPECT_FALSE(Shown(page, CellPath(cell, "TextAll/Text_3")));
        EXPECT_FALSE(On(page, cell));
    }
    MessageCount requests(Id::SetEntryGateLevelOfPlayerData);
    // Calling the handler directly bypasses the disabled button, so this tests the handler's own
    // check of the maximum.
    page->OnClickUpGradeTickets();
    Frames(2);
    EXPECT_EQ(requests.count, 0);
}

TEST_F(UIEntryPageTest, InTheTutorialOnlyTheTicketPriceIsOnWithThePointerWhichHidingRemoves) {
    Zoo().isGuide = true;
    UIEntryPage* page = Open();
    EXPECT_TRUE(On(page, 0));
    EXPECT_FALSE(On(page, 1));
    EXPECT_FALSE(On(page, 2));
    engine::Transform* mount = page->sceneTransform->Find(CellPath(0, "Button/effectNode"));
    ASSERT_NE(mount, nullptr);
    // Fatal, because the next line takes the first child.
    ASSERT_EQ(mount->childCount(), 1) << "the tutorial's pointer";
    EXPECT_NE(mount->GetChild(0)->gameObject()->GetComponentInChildren<engine::ParticleSystem>(), nullptr);

    // A held press does nothing in the tutorial; the close button neither.
    MessageCount requests(Id::SetEntryGateLevelOfPlayerData);
    ASSERT_TRUE(engine::UITestDriver::Press(page->sceneObject.get(), CellPath(0, "Button")));
    // Twice the half second after which a held button normally starts repeating.
    Frames(60);
    engine::UITestDriver::Release();
    Frames(3);
    EXPECT_EQ(requests.count, 1) << "only the release's click";
    // Twenty frames are well past the tenth of a second in which the close button hides the page
    // outside the tutorial.
    ClickAndStep(page, UIEntryPage::kCloseArea, 20, kFrame);
    EXPECT_TRUE(page->isActive());

    page->Hide();
    Frames(1);
    // The mount can still be read because hiding leaves the page's nodes in place; only the
    // pointer under it is gone.
    EXPECT_EQ(mount->childCount(), 0);
    EXPECT_EQ(Exceptions(), 0);
}

TEST_F(UIEntryPageTest, TheOfflineEarningsPageClosesThePageATenthOfASecondLater) {
    UIEntryPage* page = Open();
    MessageManager::GetInstance()->Send(Id::UIMessage_OpenOfflinePage);
    // The message is sent directly, with no click to process first, so the checks at six and eight
    // frames come one frame earlier than those for the close button.
    Frames(6);
    EXPECT_TRUE(page->isActive());
    Frames(2);
    EXPECT_FALSE(page->isActive());
}

TEST_F(UIEntryPageTest, TheTextsFollowTheLanguage) {
    UIEntryPage* page = Open();
    // The language changes while the page is open, so the texts must be redrawn in place,
    // including those with a number filled in, such as the gate's name and the level.
    SelectLocale("de");
    Frames(2);
    EXPECT_EQ(Text(page, 0, "Text_1"), "Ticketpreis");
    EXPECT_EQ(Text(page, 1, "ID/LvText"), "Schalter 1");
    EXPECT_EQ(TextOf(page, UIEntryPage::kLvText), "Stufe 1");
    EXPECT_EQ(TextOf(page, UIEntryPage::kTitleText), "Ticketschalter");
}

}  // namespace
