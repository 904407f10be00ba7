#include "app/GameHost.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <iostream>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "game/core/GameComponents.h"

namespace {
constexpr double kHeadlessStep = 1.0 / 60.0;

bool MakePrivateDir(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return false;
    // The saved game is the player's own: keep it private.
    return ::chmod(dir.c_str(), 0700) == 0;
}
}  // namespace

bool GameHost::Prepare() {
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
    engine::Resources::Rescan();
    RegisterGameComponents();
    engine::Engine::Get();
    return true;
}

int GameHost::Run() {
    if (!Prepare()) return 1;
    if (!cl_.headless) {
        std::cerr << "quorvane-zoo: the window is not available in this build; run with --headless\n";
        Shutdown();
        return 2;
    }
    int code = RunHeadless();
    Shutdown();
    return code;
}

int GameHost::RunHeadless() {
    if (!cl_.screenshotFile.empty())
        engine::Debug::LogWarning("--screenshot: this build has no renderer yet; no picture is written");
    if (!cl_.scriptFile.empty())
        engine::Debug::LogWarning(
            "--script: this build does not play input scripts yet; the script is ignored");
    auto start = std::chrono::steady_clock::now();
    engine::Engine& engine = engine::Engine::Get();
    int64_t frames = 0;
    for (;;) {
        if (engine::Application::quitRequested()) break;
        if (cl_.frames && frames >= *cl_.frames) break;
        if (cl_.seconds && engine::Time::unscaledTimeAsDouble() + 1e-9 >= *cl_.seconds) break;
        engine.Step(kHeadlessStep);
        ++frames;
    }
    report_.frames = frames;
    report_.simulatedSeconds = engine::Time::unscaledTimeAsDouble();
    report_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return 0;
}

void GameHost::Shutdown() {
    // The quit path: every behaviour hears about it, then the preferences are written.
    engine::Engine::Get().BroadcastQuit();
    if (!engine::PlayerPrefs::Save()) engine::Debug::LogError("the saved game could not be written");
    if (!cl_.reportFile.empty() && !report_.WriteTo(cl_.reportFile))
        std::cerr << "quorvane-zoo: cannot write the report " << cl_.reportFile << "\n";
    engine::Engine::Reset();
    engine::PlayerPrefs::Close();
    engine::Debug::CloseLogFile();
}
