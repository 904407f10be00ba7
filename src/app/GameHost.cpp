#include "app/GameHost.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/GameComponents.h"
#include "engine/AnalyticsService.h"
#include "engine/Application.h"
#include "engine/AudioBackend.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/LocalizationSettings.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/sdl/MixerAudioBackend.h"
#include "engine/sdl/SdlPlatform.h"
#include "game/Presentation.h"
#include "ui/UIPresentation.h"
#include "ui/UIScriptBridge.h"

namespace {
constexpr double kHeadlessStep = 1.0 / 60.0;
// Holds the start-up objects; they load everything else.
constexpr const char* kFirstScene = "Start";

bool MakePrivateDir(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return false;
    // The saved game is the player's own: keep it private.
    return ::chmod(dir.c_str(), 0700) == 0;
}
}  // namespace

bool GameHost::Prepare() {
    if (!cl_.scriptFile.empty()) {
        std::string error;
        script_ = std::make_unique<ScriptPlayer>();
        script_->SetWidgetHandler(&UIScriptBridge::Act);
        if (!script_->Load(cl_.scriptFile, error)) {
            std::cerr << "quorvane-zoo: bad script " << cl_.scriptFile << ": " << error << "\n";
            badArguments_ = true;
            return false;
        }
    }
    if (!MakePrivateDir(cl_.dataDir)) {
        std::cerr << "quorvane-zoo: cannot create the data directory " << cl_.dataDir << "\n";
        return false;
    }
    engine::Application::set_persistentDataPath(cl_.dataDir);
    engine::Application::set_contentPath(ZOO_DEFAULT_CONTENT_DIR);
    engine::Application::InstallSignalHandlers();
    engine::Debug::OpenLogFile(cl_.dataDir + "/player.log");
    engine::PlayerPrefs::SetErrorSink([](const std::string& m) { engine::Debug::LogError(m); });
    if (!engine::PlayerPrefs::OpenFile(cl_.dataDir)) {
        std::cerr << "quorvane-zoo: cannot open the saved game in " << cl_.dataDir << "\n";
        return false;
    }
    if (cl_.seed) engine::Random::InitState(*cl_.seed);
    // The one place the game is given its screens.
    Presentation::Install(std::make_unique<UIPresentation>());
    engine::Resources::Rescan();
    RegisterGameComponents();
    engine::Engine::Get();
    engine::LocalizationSettings::Initialize();
    // Local stand-ins of the online services: events to a file, remote configuration from one.
    engine::AnalyticsService::Open(cl_.dataDir + "/analytics.jsonl");
    std::string remote =
        cl_.remoteConfigFile.empty() ? cl_.dataDir + "/remote-config.json" : cl_.remoteConfigFile;
    engine::AnalyticsService::LoadRemoteConfig(remote);
    stats_ = std::make_unique<RunStats>();
    stats_->Attach();
    engine::SceneManager::LoadScene(kFirstScene);
    return true;
}

GameHost::GameHost(CommandLine cl) : cl_(std::move(cl)) {}
GameHost::~GameHost() = default;

int GameHost::Run() {
    if (!Prepare()) return badArguments_ ? 2 : 1;
    int code = cl_.headless ? RunHeadless() : RunWindowed();
    Shutdown();
    return code;
}

bool GameHost::StopConditionReached(int64_t frames) const {
    if (engine::Application::quitRequested()) return true;
    if (cl_.frames && frames >= *cl_.frames) return true;
    return cl_.seconds && engine::Time::unscaledTimeAsDouble() + 1e-9 >= *cl_.seconds;
}

int GameHost::RunHeadless() {
    if (!cl_.screenshotFile.empty()) {
        std::string error;
        platform_ =
            engine::SdlPlatform::CreateHeadless(engine::Screen::width(), engine::Screen::height(), error);
        if (!platform_) {
            std::cerr << "quorvane-zoo: cannot draw off-screen: " << error << "\n";
            return 1;
        }
    }
    auto start = std::chrono::steady_clock::now();
    engine::Engine& engine = engine::Engine::Get();
    int64_t frames = 0;
    while (!StopConditionReached(frames)) {
        if (script_) script_->Feed(frames);
        engine.Step(kHeadlessStep);
        ++frames;
    }
    report_.frames = frames;
    report_.simulatedSeconds = engine::Time::unscaledTimeAsDouble();
    report_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Headless runs draw only the picture that was asked for: the last frame.
    if (platform_) {
        platform_->RenderFrame();
        if (!platform_->SaveScreenshot(cl_.screenshotFile)) {
            std::cerr << "quorvane-zoo: cannot write the screenshot " << cl_.screenshotFile << "\n";
            return 1;
        }
    }
    return 0;
}

int GameHost::RunWindowed() {
    std::string error;
    platform_ = engine::SdlPlatform::CreateWindowed(engine::Screen::kDefaultWidth,
                                                    engine::Screen::kDefaultHeight, error);
    if (!platform_) {
        std::cerr << "quorvane-zoo: cannot open a window (" << error << ").\n"
                  << "Without a display, run: quorvane-zoo --headless --seconds 60\n";
        return 2;
    }
    if (auto audio = engine::MixerAudioBackend::Open(error)) {
        engine::AudioBackend::Install(std::move(audio));
    } else {
        engine::Debug::LogWarning("no audio device (" + error + "); playing without sound");
    }
    engine::Engine& engine = engine::Engine::Get();
    engine.AddFrameHook(engine::FramePhase::Render, [this] { platform_->RenderFrame(); });
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    auto last = start;
    int64_t frames = 0;
    while (!StopConditionReached(frames)) {
        platform_->PumpEvents();
        int fps = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 60;
        auto frameStart = Clock::now();
        double dt = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        // Out of focus with run-in-background off, the game does not tick.
        if (engine::Application::isFocused() || engine::Application::runInBackground()) {
            if (script_) script_->Feed(frames);
            engine.Step(dt);
            ++frames;
            bool shotNow = !cl_.screenshotFile.empty() && StopConditionReached(frames);
            if (shotNow && !platform_->SaveScreenshot(cl_.screenshotFile))
                std::cerr << "quorvane-zoo: cannot write the screenshot " << cl_.screenshotFile << "\n";
            platform_->Present();
        }
        auto target = frameStart + std::chrono::duration<double>(1.0 / fps);
        std::this_thread::sleep_until(target);
    }
    report_.frames = frames;
    report_.simulatedSeconds = engine::Time::unscaledTimeAsDouble();
    report_.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    return 0;
}

void GameHost::Shutdown() {
    // The quit path: every behaviour hears about it, then the preferences are written.
    engine::Engine::Get().BroadcastQuit();
    if (!engine::PlayerPrefs::Save()) engine::Debug::LogError("the saved game could not be written");
    if (stats_) {
        stats_->Fill(report_);
        stats_->Detach();
    }
    if (!cl_.reportFile.empty() && !report_.WriteTo(cl_.reportFile))
        std::cerr << "quorvane-zoo: cannot write the report " << cl_.reportFile << "\n";
    engine::Engine::Reset();
    engine::AudioBackend::Install(nullptr);
    platform_.reset();
    engine::PlayerPrefs::Close();
    engine::Debug::CloseLogFile();
}
