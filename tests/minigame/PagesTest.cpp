// The four pages of the road-crossing game on their templates, clicked through the event system:
// the start page's difficulties and its way back, the in-play page's name and progress, the
// victory page that pays and leads on, the failure page's again and return.
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "minigame/CameraController.h"
#include "minigame/MiniGameSupport.h"
#include "minigame/ToolEventName.h"
#include "minigame/UICompentEventName.h"

namespace minigametest {
namespace {

class PagesTest : public MiniGameTest {
  protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        EventManager::Add(ToolEventName::LittleGameStart, this, &PagesTest::OnStart);
        loadedListener_ = engine::SceneManager::AddSceneLoadedListener(
            [this](engine::Scene& s) { loadedScenes.push_back(s.name()); });
    }
    void TearDown() override {
        engine::SceneManager::RemoveSceneLoadedListener(loadedListener_);
        EventManager::Remove(ToolEventName::LittleGameStart, this, &PagesTest::OnStart);
        MiniGameTest::TearDown();
    }
    void OnStart(int level) { started.push_back(level); }

    static void HitAll() {
        for (engine::Transform* animal : Herd())
            EventManager::Trigger(ToolEventName::CarCollideEvent, animal->gameObject());
        ASSERT_TRUE(StepUntil([] { return Showing<FailedPage>(); }, 1.0));
    }
    // A level of no traffic won by sending the whole herd on at every target.
    static void Win() {
        Controller()->StopLastLevelCar();
        while (Controller()->isGameRunning) {
            Press();
            ASSERT_TRUE(StepUntil([] { return Controller()->currentAnimalsList.empty(); }, 5.0));
            Release();
            ASSERT_TRUE(StepUntil(
                [] {
                    const LittleController* c = Controller();
                    return !c->isGameRunning ||
                           (c->moveList.empty() && !c->isBusy && !c->currentAnimalsList.empty() &&
                            !CameraController::GetInstance()->isCameraMoving);
                },
                5.0));
        }
        ASSERT_TRUE(Showing<SuccessPage>());
    }
    static std::string L10n(const std::string& key) { return UIPage::GetL10NString(key).value_or("<none>"); }

    std::vector<int> started;
    std::vector<std::string> loadedScenes;

  private:
    int loadedListener_ = 0;
};

// Difficulty 3: the in-play page names it in the player's language, the bar starts at 0, and the
// start page's cover hides the building level for a second, then the start page goes.
TEST_F(PagesTest, ADifficultyStartsItsLevelBehindTheCover) {
    const std::pair<const char*, const char*> languages[] = {
        {"en", "Hard"}, {"de", "Schwer"}, {"ja", "むずかしい"}};
    for (const auto& [code, hard] : languages) {
        SCOPED_TRACE(code);
        SelectLocale(code);
        started.clear();
        if (PageMgr::GetPage<StartPage>() == nullptr) Enter();
        StartPage* start = Start();
        ASSERT_TRUE(Showing(start));
        ClickAndStep(start, StartPage::OptionButtonPath(3), 2, kFrame);
        EXPECT_EQ(started, std::vector<int>{3});
        EXPECT_EQ(start->hardLevel, 3);
        GamePage* game = PageMgr::GetPage<GamePage>();
        ASSERT_TRUE(Showing(game));
        EXPECT_EQ(TextOf(game, GamePage::kLevelText), hard);
        ASSERT_TRUE(game->scheduleSlider);
        EXPECT_FLOAT_EQ(game->scheduleSlider->value(), 0.0f);
        ASSERT_TRUE(start->loadingTrans);
        EXPECT_TRUE(start->loadingTrans->gameObject()->activeSelf());
        EXPECT_TRUE(Showing(start));
        engine::Transform* canvas = start->sceneTransform->parent();
        EXPECT_EQ(canvas->GetChild(canvas->childCount() - 1), start->sceneTransform.get())
            << "the cover is not on top of the in-play page";
        Step(50);
        EXPECT_TRUE(Showing(start)) << "gone before the second was over";
        ASSERT_TRUE(StepUntil([&] { return !Showing(start); }, 0.5));
        EXPECT_FALSE(start->loadingTrans->gameObject()->activeSelf());
        EXPECT_TRUE(Showing(game));
        // The level's progress reaches the bar; an unknown difficulty names nothing.
        EventManager::Trigger(UICompentEventName::ScheduleSlider, 0.25f);
        EXPECT_FLOAT_EQ(game->scheduleSlider->value(), 0.25f);
        EventManager::Trigger(UICompentEventName::LevelText, 7);
        EXPECT_EQ(TextOf(game, GamePage::kLevelText), "");
        EventManager::Trigger(UICompentEventName::LevelText, 5);
        EXPECT_EQ(TextOf(game, GamePage::kLevelText), L10n("Ui_Text_81"));
        // Back to the start page for the next language.
        HitAll();
        ClickAndStep(PageMgr::GetPage<FailedPage>(), FailedPage::kReturnButton, 2, kFrame);
        ASSERT_TRUE(Showing<StartPage>());
    }
}

// The failure page: "again" builds the same difficulty afresh behind the cover; "return" shows the
// start page and nothing runs.
TEST_F(PagesTest, TheFailurePageTriesAgainOrReturnsToTheStartPage) {
    Enter();
    Pick(2);
    HitAll();
    FailedPage* failed = PageMgr::GetPage<FailedPage>();
    EXPECT_FALSE(Showing<GamePage>());
    const int layouts = CountLogs(engine::LogType::Log, "初始化游戏");
    ClickAndStep(failed, FailedPage::kAgainButton, 2, kFrame);
    EXPECT_FALSE(Showing(failed));
    EXPECT_EQ(started, (std::vector<int>{2, 2}));
    EXPECT_EQ(CountLogs(engine::LogType::Log, "初始化游戏"), layouts + 1);
    EXPECT_TRUE(Controller()->isGameRunning);
    EXPECT_EQ(LittleController::CurrentLevel, 2);
    EXPECT_EQ(static_cast<int>(Herd().size()), 10);
    EXPECT_TRUE(Showing<GamePage>());
    ASSERT_TRUE(StepUntil([] { return !Showing<StartPage>(); }, 2.0)) << "the cover stayed";

    HitAll();
    ClickAndStep(failed, FailedPage::kReturnButton, 2, kFrame);
    Step(2);
    EXPECT_FALSE(Showing(failed));
    EXPECT_TRUE(Showing<StartPage>());
    EXPECT_FALSE(Start()->loadingTrans->gameObject()->activeSelf());
    EXPECT_FALSE(Controller()->isGameRunning);
    EXPECT_EQ(started.size(), 2u);
    // From there a difficulty starts a level again.
    Pick(1);
    EXPECT_EQ(started.back(), 1);
}

// The victory page pays once and leads to the start page; a start page shown
// again still starts one level per click, and a victory page shown again pays once per win.
TEST_F(PagesTest, TheVictoryPageLeadsOnAndPaysOncePerWin) {
    PlayerZoo& zoo = GlobalDataManager::GetInstance()->playerData->playerZoo;
    const BigInteger gold = BigInteger::Parse(zoo.coin);
    Enter();
    Pick(1);
    Win();
    ClickAndStep(PageMgr::GetPage<SuccessPage>(), SuccessPage::kReceiveButton, 2, kFrame);
    Step(3);
    EXPECT_FALSE(Showing<SuccessPage>());
    ASSERT_TRUE(Showing<StartPage>());
    EXPECT_EQ(BigInteger::Parse(zoo.coin), gold + BigInteger(120));

    started.clear();
    Pick(1);
    EXPECT_EQ(started, std::vector<int>{1}) << "one level per click on a start page shown again";
    Win();
    // There is no video for the doubled reward: its button is not offered.
    EXPECT_EQ(engine::UITestDriver::ScreenCenter(engine::UITestDriver::Find(
                  PageMgr::GetPage<SuccessPage>()->sceneObject.get(), SuccessPage::kAdvertButton)),
              std::nullopt);
    ClickAndStep(PageMgr::GetPage<SuccessPage>(), SuccessPage::kReceiveButton, 2, kFrame);
    Step(3);
    EXPECT_FALSE(Showing<SuccessPage>());
    EXPECT_TRUE(Showing<StartPage>());
    EXPECT_EQ(BigInteger::Parse(zoo.coin), gold + BigInteger(240));
}

// The way back: one click loads "Loading" once, even clicked again before the scene changes.
TEST_F(PagesTest, ReturnLoadsTheLoadingSceneOnce) {
    Enter();
    loadedScenes.clear();
    StartPage* start = Start();
    ASSERT_TRUE(engine::UITestDriver::Click(start->sceneObject.get(), StartPage::kReturnButton));
    Step(2);
    engine::UITestDriver::Click(start->sceneObject.get(), StartPage::kReturnButton);
    ASSERT_TRUE(StepUntil([&] { return !loadedScenes.empty(); }, 2.0));
    Step(5);
    EXPECT_EQ(loadedScenes, std::vector<std::string>{"Loading"});
    EXPECT_FALSE(Showing<StartPage>()) << "the mini-game's pages stay open over the zoo";
    EXPECT_EQ(LittleController::Instance(), nullptr);
}

}  // namespace
}  // namespace minigametest
