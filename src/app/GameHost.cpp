/*
 * Runs the game as a process: sets it up, steps the engine until a stop condition holds, and saves
 * on the way out. Run goes through Prepare, one of the two loops and Shutdown, and gathers what
 * went wrong into the exit code. Headless frames advance by a fixed step, windowed ones by
 * measured time. An exit handler finds the host through g_running, so a process that ends by
 * exit() in the middle of a loop still saves.
 */
#include "app/GameHost.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/ContentCheck.h"
#include "app/ContentLocation.h"
#include "app/FramePacer.h"
#include "app/GameComponents.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/sdl/MixerAudioBackend.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/PlayerPrefs.h"
#include "game/Presentation.h"
#include "game/core/save/SaveStatus.h"
#include "ui/SaveFailurePrompt.h"
#include "ui/UIPresentation.h"
#include "ui/UIScriptBridge.h"

namespace {
// Sixty steps make one simulated second, however fast the machine is.
constexpr double kHeadlessStep = 1.0 / 60.0;
// Holds the start-up objects; they load everything else.
constexpr const char* kFirstScene = "Start";

// Stays in the data directory after a run. What counts is the lock held on it, not whether the
// file exists.
constexpr const char* kLockFile = "quorvane-zoo.lock";

// Makes the directory the player's own and checks that it takes files; empty when it does, or
// what is wrong with it.
std::string MakePrivateDir(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool existed = fs::is_directory(dir, ec);
    if (!existed) {
        fs::create_directories(dir, ec);
        if (ec) return "cannot create the data directory " + dir + ": " + ec.message();
    }
    // The saved game is the player's own: keep it private.
    if (::chmod(dir.c_str(), 0700) != 0)
        return "the data directory " + dir + " exists but cannot be made private: " + std::strerror(errno);
    // Creating files in a directory takes search permission as well as write permission, so both
    // are asked for.
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        return "the data directory " + dir + " exists but cannot be written: " + std::strerror(errno);
    return {};
}

// The host that the exit handler saves. Set late in Prepare, when the preferences are open, and
// cleared as soon as either way of quitting begins or the host is destroyed.
GameHost* g_running = nullptr;

// Xlib ends the process with exit() when the window system goes away, deep inside the event pump;
// the game is saved on the way out.
void SaveOnUnexpectedExit() {
    if (GameHost* host = g_running) host->QuitWithoutShutdown();
}
}  // namespace

// Sets everything up in an order that later steps rely on. On false the reason is already on
// stderr, and badArguments_ tells Run whether the exit code is 2 or 1.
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
    std::string contentError;
    // Looked for before the data directory is made, so a run without content does not leave a new
    // directory behind.
    const std::string content = ContentLocation::Find(cl_.contentDir, ContentLocation::Executable(),
                                                      ZOO_DEFAULT_CONTENT_DIR, contentError);
    if (content.empty()) {
        std::cerr << "quorvane-zoo: " << contentError << "\n";
        return false;
    }
    if (std::string problem = MakePrivateDir(cl_.dataDir); !problem.empty()) {
        std::cerr << "quorvane-zoo: " << problem << "\n";
        return false;
    }
    // Taken before the log and the preferences are opened, so a second game on the same directory
    // touches neither.
    if (!LockDataDir()) return false;
    engine::Application::set_persistentDataPath(cl_.dataDir);
    engine::Application::set_contentPath(content);
    engine::Application::InstallSignalHandlers();
    engine::Debug::OpenLogFile(cl_.dataDir + "/player.log");
    // Set before OpenFile, so that errors reported while opening can reach the log.
    engine::PlayerPrefs::SetErrorSink([](const std::string& m) { engine::Debug::LogError(m); });
    if (!engine::PlayerPrefs::OpenFile(cl_.dataDir)) {
        std::cerr << "quorvane-zoo: cannot open the saved game in " << cl_.dataDir << "\n";
        return false;
    }
    if (cl_.seed) engine::Random::InitState(*cl_.seed);
    // The one place the game is given its screens.
    Presentation::Install(std::make_unique<UIPresentation>());
    // The content check below relies on this scan and on the registered component types; without
    // them it would call good content missing or unknown.
    engine::Resources::Rescan();
    RegisterGameComponents();
    engine::Engine::Get();
    if (!ContentIsSound()) {
        // Run returns without Shutdown when Prepare fails, so what was opened has to be closed
        // here. g_running is not set yet, so the exit handler does nothing either.
        engine::PlayerPrefs::Close();
        engine::Debug::CloseLogFile();
        return false;
    }
    SaveStatus::Reset();
    SaveFailurePrompt::Install();
    // Known before playing: a game that cannot be kept is said so at once.
    if (!engine::PlayerPrefs::CheckWritable()) {
        std::cerr << "quorvane-zoo: the saved game in " << cl_.dataDir
                  << " cannot be written; progress will not be kept (see " << cl_.dataDir << "/player.log)\n";
        // The game still starts. Run asks SaveStatus at the end and returns 1 instead of 0 when a
        // save failure was recorded.
        SaveStatus::ReportFailure("the saved game in " + cl_.dataDir + " cannot be written");
    }
    if (!atExitHooked_) {
        // atexit returns 0 on success, so a refused registration leaves the flag false. A
        // registered handler cannot be withdrawn, which is why it goes through g_running rather
        // than being tied to one host.
        atExitHooked_ = std::atexit(&SaveOnUnexpectedExit) == 0;
    }
    g_running = this;
    engine::LocalizationSettings::Initialize();
    // Local stand-ins of the online services: events to a file, remote configuration from one.
    engine::AnalyticsService::Open(cl_.dataDir + "/analytics.jsonl");
    // Without the option, a file of a fixed name in the data directory is tried.
    std::string remote =
        cl_.remoteConfigFile.empty() ? cl_.dataDir + "/remote-config.json" : cl_.remoteConfigFile;
    std::string remoteError;
    // A load that fails without an error text is passed over in silence.
    if (!engine::AnalyticsService::LoadRemoteConfig(remote, &remoteError) && !remoteError.empty()) {
        // A file asked for on the command line is an argument like the others; the one in the data
        // folder stands in for the online service, whose bad answer the game plays on without.
        if (!cl_.remoteConfigFile.empty()) {
            std::cerr << "quorvane-zoo: bad remote configuration " << remote << ": " << remoteError << "\n";
            badArguments_ = true;
            engine::PlayerPrefs::Close();
            engine::Debug::CloseLogFile();
            return false;
        }
        std::cerr << "quorvane-zoo: remote configuration " << remote << " ignored: " << remoteError << "\n";
    }
    // Counting costs a little every frame: only when a report is asked for.
    if (!cl_.reportFile.empty()) {
        stats_ = std::make_unique<RunStats>();
        stats_->Attach();
    }
    // Asked for last, once the services and settings that the scene's objects may use are in
    // place.
    engine::SceneManager::LoadScene(kFirstScene);
    return true;
}

bool GameHost::ContentIsSound() {
    const std::vector<ContentFault> faults = ContentCheck::Run(kFirstScene);
    if (faults.empty()) return true;
    std::cerr << "quorvane-zoo: the content in " << engine::Application::contentPath()
              << " is broken; the game cannot start:\n";
    // Every fault goes to the log, but only the first 20 to stderr: 25 faults print twenty lines
    // and "... and 5 more".
    constexpr size_t kShown = 20;
    for (size_t i = 0; i < faults.size(); ++i) {
        const std::string line = faults[i].file + ": " + faults[i].fault;
        engine::Debug::LogError("content: " + line);
        if (i < kShown) std::cerr << "  " << line << "\n";
    }
    if (faults.size() > kShown) std::cerr << "  ... and " << faults.size() - kShown << " more\n";
    return false;
}

GameHost::GameHost(CommandLine cl) : cl_(std::move(cl)) {}
GameHost::~GameHost() {
    if (g_running == this) g_running = nullptr;
    // Closing the descriptor also releases the lock, so the data directory stays reserved for as
    // long as the host exists.
    if (lockFd_ >= 0) ::close(lockFd_);
}

bool GameHost::LockDataDir() {
    const std::string file = cl_.dataDir + "/" + kLockFile;
    // O_CLOEXEC keeps a program started from this one from inheriting the descriptor, and with it
    // a lock that could outlast the game.
    lockFd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0) {
        std::cerr << "quorvane-zoo: the data directory " << cl_.dataDir
                  << " exists but cannot be written: " << std::strerror(errno) << "\n";
        return false;
    }
    // One game per data directory: two would each overwrite what the other saved.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        // Copied at once, because the close that follows may change errno.
        const int error = errno;
        ::close(lockFd_);
        // Keeps the destructor from closing this number again, when it might already belong to
        // another file.
        lockFd_ = -1;
        // With LOCK_NB this error means that someone else holds the lock; any other error means
        // that locking itself failed.
        if (error == EWOULDBLOCK)
            std::cerr << "quorvane-zoo: a game is already running on the data directory " << cl_.dataDir
                      << "\n";
        else
            std::cerr << "quorvane-zoo: cannot lock the data directory " << cl_.dataDir << ": "
                      << std::strerror(error) << "\n";
        return false;
    }
    return true;
}

// Returns 0 when all went well, 2 for bad arguments or when no window could be opened, and 1 for
// other failures.
int GameHost::Run() {
    if (!Prepare()) return badArguments_ ? 2 : 1;
    int code = cl_.headless ? RunHeadless() : RunWindowed();
    // A start-up failure sets 1 whatever the loop returned, as the loop can reach its stop
    // condition normally even then.
    if (const std::string& failure = engine::Application::startupFailure(); !failure.empty()) {
        std::cerr << "quorvane-zoo: start-up failed in " << failure << "\n";
        code = 1;
    }
    // Shutdown stands first in the condition so that it runs whatever the code is; a code that is
    // already non-zero is kept.
    if (!Shutdown() && code == 0) code = 1;
    // Asked only after Shutdown, because the last save in there can fail too.
    if (SaveStatus::everFailed()) {
        std::cerr << "quorvane-zoo: the game could not always be saved (" << SaveStatus::lastError()
                  << "; see " << cl_.dataDir << "/player.log)\n";
        if (code == 0) code = 1;
    }
    return code;
}

// Does only the part of Shutdown that keeps the player's progress. This can run from inside the
// event pump, with engine and window still in use further up the stack, so neither is torn down
// and no report is written.
void GameHost::QuitWithoutShutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    g_running = nullptr;
    engine::Engine::Get().BroadcastQuit();
    if (!engine::PlayerPrefs::Save())
        SaveStatus::ReportFailure("the preferences could not be written at exit");
    engine::PlayerPrefs::Close();
}

// A request to quit, the frame limit and the time limit are independent; whichever comes first
// ends the run.
bool GameHost::StopConditionReached(int64_t frames) const {
    if (engine::Application::quitRequested()) return true;
    if (cl_.frames && frames >= *cl_.frames) return true;
    // The small allowance takes up rounding in the summed steps: sixty times 1/60 may land just
    // below 1.0, and --seconds 1 would then run a 61st frame.
    return cl_.seconds && engine::Time::unscaledTimeAsDouble() + 1e-9 >= *cl_.seconds;
}

int GameHost::RunHeadless() {
    if (!cl_.screenshotFile.empty()) {
        std::string error;
        // Made before the loop, so a run that cannot draw fails at once and not after its last
        // frame. Without a screenshot platform_ stays null and nothing is drawn.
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
        // The script gets the number of frames already done, so input for frame 0 arrives before
        // the first step.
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
    // Drawing happens within Step, so the picture is complete when the loop takes a screenshot and
    // then presents it.
    engine.AddFrameHook(engine::FramePhase::Render, [this] { platform_->RenderFrame(); });
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    auto last = start;
    FramePacer pacer(start);
    int64_t frames = 0;
    int code = 0;
    while (!StopConditionReached(frames)) {
        platform_->PumpEvents();
        // Read on each round, so a changed target rate counts from the next wait. Zero or less
        // falls back to 60, which also keeps the pacer from dividing by zero.
        int fps = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 60;
        auto frameStart = Clock::now();
        double dt = std::chrono::duration<double>(frameStart - last).count();
        // Moved on even when the game does not tick below, so time spent out of focus is not
        // handed to the next step in one piece.
        last = frameStart;
        // Out of focus with run-in-background off, the game does not tick.
        if (engine::Application::isFocused() || engine::Application::runInBackground()) {
            if (script_) script_->Feed(frames);
            engine.Step(dt);
            ++frames;
            // Asked again with the new count to recognise the last frame: with --frames 100 it
            // first holds after the hundredth step, just before the loop ends.
            bool shotNow = !cl_.screenshotFile.empty() && StopConditionReached(frames);
            if (shotNow && !platform_->SaveScreenshot(cl_.screenshotFile)) {
                std::cerr << "quorvane-zoo: cannot write the screenshot " << cl_.screenshotFile << "\n";
                code = 1;
            }
            platform_->Present();
        }
        // Reached out of focus too, so the idle loop sleeps instead of spinning. At 60 frames a
        // second the period is about 16.7 ms; a frame that took 5 ms leaves about 11.7 ms to
        // sleep.
        std::this_thread::sleep_until(pacer.Next(Clock::now(), fps));
    }
    report_.frames = frames;
    report_.simulatedSeconds = engine::Time::unscaledTimeAsDouble();
    report_.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    return code;
}

// Returns false only when a requested report could not be written; a failed save goes through
// SaveStatus instead.
bool GameHost::Shutdown() {
    // The quit path: every behaviour hears about it, then the preferences are written.
    shutDown_ = true;
    // Cleared before the broadcast, so an exit() from here on does not save a second time.
    g_running = nullptr;
    engine::Engine::Get().BroadcastQuit();
    if (!engine::PlayerPrefs::Save())
        SaveStatus::ReportFailure("the preferences could not be written at exit");
    // The figures are completed and the counting detached while the engine still exists; Reset
    // below ends it.
    if (stats_) {
        stats_->Fill(report_);
        stats_->Detach();
    }
    bool reported = true;
    if (!cl_.reportFile.empty() && !report_.WriteTo(cl_.reportFile)) {
        std::cerr << "quorvane-zoo: cannot write the report " << cl_.reportFile << "\n";
        // Only noted, so that the teardown below still runs in full.
        reported = false;
    }
    // The engine goes before the platform because its render hook calls into platform_. The
    // preferences and the log are closed last, so whatever the teardown writes can still reach
    // them.
    engine::Engine::Reset();
    engine::AudioBackend::Install(nullptr);
    platform_.reset();
    engine::PlayerPrefs::Close();
    engine::Debug::CloseLogFile();
    return reported;
}
