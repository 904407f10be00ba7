#pragma once
// A whole launch on the game's own content: the first scene with the start-up objects, memory
// preferences, local analytics and ads, a fixed clock. Each test starts from nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "app/GameComponents.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/services/AdsService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/PlayerPrefs.h"
#include "framework/MessageManager.h"
#include "framework/PoolManager.h"
#include "framework/ResourceManager.h"
#include "game/Presentation.h"
#include "game/core/boot/ZooGameLoader.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/loop/GameManager.h"
#include "game/core/loop/GameModuleManager.h"
#include "game/core/loop/GameRun.h"
#include "game/core/save/DateTime.h"
#include "game/entities/EntityManager.h"
#include "ui/PageMgr.h"
#include "ui/UIPresentation.h"

class BootWorld : public ::testing::Test {
  protected:
    // 2024-03-17 10:00:00 local.
    static inline const int64_t kNow = DateTime::FromDate(2024, 3, 17, 10, 0, 0);

    void SetUp() override {
        Forget(false);
        now = kNow;
        DateTime::SetNowSource([this] { return now; });
        Prepare();
        engine::Debug::SetEchoToStderr(false);
        hook_ = engine::Debug::AddLogHook(
            [this](const std::string& text, const std::string&, engine::LogType type) {
                logs.push_back(text);
                if (type == engine::LogType::Exception) exceptions.push_back(text);
            });
    }

    // What the start-up shows its pages on: the program's presentation unless a test says otherwise.
    std::function<std::unique_ptr<Presentation>()> presentation = [] {
        return std::make_unique<UIPresentation>();
    };

    void Prepare() {
        Presentation::Install(presentation());
        engine::Application::set_contentPath(std::string(ZOO_SOURCE_DIR) + "/content");
        engine::Resources::Rescan();
        RegisterGameComponents();
        engine::LocalizationSettings::Initialize(std::string(ZOO_SOURCE_DIR) + "/content");
        engine::AnalyticsService::Open("");
    }

    void TearDown() override {
        engine::Debug::RemoveLogHook(hook_);
        Forget(false);
        engine::Debug::SetEchoToStderr(true);
        DateTime::SetNowSource({});
    }

    // The remote configuration the analytics service offers.
    void Remote(const std::string& json) {
        const std::string file = folder_.File("remote-config.json");
        std::ofstream(file) << json;
        engine::AnalyticsService::LoadRemoteConfig(file);
    }

    void Launch() { engine::SceneManager::LoadScene("Start"); }
    // Quits and launches again on the same saved preferences.
    void Relaunch() {
        engine::Engine::Get().BroadcastQuit();
        Forget(/*keepPreferences=*/true);
        Prepare();
        Launch();
    }

    // Frames until the condition holds (at most `limit`); returns whether it did.
    template <class Condition>
    bool RunUntil(Condition condition, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }

    // One frame, noting each start-up state the machine is in after it.
    void Frame(double seconds = 1.0 / 60.0) {
        engine::Engine::Get().Step(seconds);
        now += static_cast<int64_t>(seconds * DateTime::TicksPerSecond);
        if (ZooGameLoader* loader = ZooGameLoader::GetInstanceIfAny()) {
            if (FSMState* state = loader->fsmLoad->GetCurrentState();
                state != nullptr && (road.empty() || road.back() != state->stateName))
                road.push_back(state->stateName);
        }
    }

    // The last start-up state has asked for the main page (whose view is not part of the game yet).
    static bool MainPageShown() { return PageMgr::FindPage("UIMainPage") != nullptr; }

    static PlayerData& Record() { return *GlobalDataManager::GetInstance()->playerData; }

    int64_t now = kNow;
    std::vector<int> road;
    std::vector<std::string> logs;
    std::vector<std::string> exceptions;

  private:
    static void Forget(bool keepPreferences) {
        ForgetGameRun();
        if (!keepPreferences) engine::PlayerPrefs::UseMemoryStore();
    }

    int hook_ = 0;
    const testsupport::TempDir folder_{"zoo-boot"};
};
