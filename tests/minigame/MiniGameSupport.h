#pragma once
// The road-crossing game on the game's own content: the "Load" scene preloads the templates and
// opens "LittleScene", whose controller shows the start page. Helpers start a level, touch the
// screen like a player and step the world until something holds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UITestDriver.h"
#include "framework/MessageManager.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/save/PlayerData.h"
#include "game/modules/PlayerDataModule.h"
#include "minigame/Animals.h"
#include "minigame/EventManager.h"
#include "minigame/FailedPage.h"
#include "minigame/GamePage.h"
#include "minigame/LittleController.h"
#include "minigame/LittleGameData.h"
#include "minigame/LittleGameInit.h"
#include "minigame/ResourceData.h"
#include "minigame/StartPage.h"
#include "minigame/SuccessPage.h"
#include "ui/PageTestSupport.h"

namespace minigametest {

constexpr double kFrame = 1.0 / 60.0;

class MiniGameTest : public pagetest::GamePageTest {
  protected:
    void SetUp() override {
        GamePageTest::SetUp();
        ResourceData::Forget();
        LittleController::CurrentLevel = 1;
        LittleGameData::LastLevelAnimalsNumber = 5;
        engine::Random::InitState(seed());
        GlobalDataManager::GetInstance();
        // The player-data module answers the reward's Set messages, as it does while the zoo is away.
        playerData = std::make_unique<PlayerDataModule>(0);
        playerData->Init();
    }
    void TearDown() override {
        if (playerData) playerData->Release();
        playerData.reset();
        engine::Input::Reset();
        GamePageTest::TearDown();
        ResourceData::Forget();
    }
    virtual uint32_t seed() const { return 7; }

    // Steps frames (draining the zoo's bus each frame, as the game loop does) until `done` holds;
    // false when it did not within `limit` seconds of game time.
    static bool StepUntil(const std::function<bool()>& done, double limit = 10.0) {
        const double start = engine::Time::timeAsDouble();
        while (!done()) {
            if (engine::Time::timeAsDouble() - start > limit) return false;
            Step(1);
        }
        return true;
    }
    static void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            MessageManager::GetInstance()->Tick();
            engine::Engine::Get().Step(kFrame);
        }
    }

    // Enters the mini-game as the main screen does and waits for the start page.
    void Enter() {
        ASSERT_TRUE(engine::SceneManager::LoadScene("Load"));
        ASSERT_TRUE(StepUntil([] {
            StartPage* start = PageMgr::GetPage<StartPage>();
            return LittleController::Instance() != nullptr && start != nullptr && start->isActive();
        })) << "the start page did not open";
    }
    static LittleController* Controller() { return LittleController::Instance(); }
    static StartPage* Start() { return PageMgr::GetPage<StartPage>(); }

    static bool Showing(const UIPage* page) { return page != nullptr && page->isActive(); }
    template <class P>
    static bool Showing() {
        return Showing(PageMgr::GetPage<P>());
    }

    // Clicks a difficulty on the start page and waits until the level is built and the cover gone.
    void Pick(int difficulty) {
        ASSERT_TRUE(Showing<StartPage>());
        ClickAndStep(Start(), StartPage::OptionButtonPath(difficulty), 2, kFrame);
        ASSERT_TRUE(Controller()->isGameRunning) << "the click started no level";
        builtAt = engine::Time::timeAsDouble();
        ASSERT_TRUE(StepUntil([] { return !Showing<StartPage>(); }, 3.0)) << "the cover stayed";
        ASSERT_TRUE(Controller()->isGameRunning);
    }

    // The pointer, anywhere over the play area.
    static void Press() {
        engine::Input::QueueMouseMove({270.0f, 700.0f});
        engine::Input::QueueMouseButton(0, true);
    }
    static void Release() { engine::Input::QueueMouseButton(0, false); }
    // Down in one frame, up in the next: sends the front animal.
    static void Tap() {
        Press();
        Step(1);
        Release();
        Step(1);
    }

    // The herd's animals under "animals", active ones only.
    static std::vector<engine::Transform*> Herd() {
        std::vector<engine::Transform*> out;
        engine::Transform* herd = Controller()->animalsObj->transform();
        for (int i = 0; i < herd->childCount(); ++i)
            if (herd->GetChild(i)->gameObject()->activeSelf()) out.push_back(herd->GetChild(i));
        return out;
    }
    static int ActiveChildren(engine::Transform* holder) {
        int n = 0;
        for (int i = 0; i < holder->childCount(); ++i)
            n += holder->GetChild(i)->gameObject()->activeSelf();
        return n;
    }

    std::unique_ptr<PlayerDataModule> playerData;
    // Game time of the frame in which the last picked level was laid out.
    double builtAt = 0.0;
};

}  // namespace minigametest
