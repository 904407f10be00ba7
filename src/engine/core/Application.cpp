/*
 * Holds the process-wide quit flag and the low-memory listeners, and turns termination signals
 * into the same request that game code makes. Quit, FailStartup and the signal handler only raise
 * the flag, which quitRequested reports; nothing here ends the process. Focus and pause are passed
 * on to the engine, while low memory goes to the listeners kept here.
 */
#include "engine/core/Application.h"

#include <atomic>
#include <csignal>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
std::atomic<bool> g_quit{false};

std::vector<std::pair<int, std::function<void()>>>& LowMemory() {
    static std::vector<std::pair<int, std::function<void()>>> l;
    return l;
}

extern "C" void OnQuitSignal(int) {
    // A signal handler may do only async-signal-safe work: setting a lock-free atomic is allowed,
    // logging or saving here would not be.
    g_quit.store(true);
}
}  // namespace

std::string Application::version() {
    return ZOO_VERSION;
}

void Application::Quit() {
    g_quit.store(true);
}

bool Application::quitRequested() {
    return g_quit.load();
}

void Application::FailStartup(const std::string& step, const std::string& error) {
    const std::string text = step + ": " + error;
    Debug::LogError("start-up failed in " + text);
    if (startupFailure_.empty()) startupFailure_ = text;
    Quit();
}

void Application::OpenURL(const std::string& url) {
    lastUrl_ = url;
    Debug::Log("OpenURL: " + url);
}

int Application::AddLowMemoryListener(std::function<void()> cb) {
    static int next = 1;
    LowMemory().emplace_back(next, std::move(cb));
    return next++;
}

void Application::RemoveLowMemoryListener(int id) {
    std::erase_if(LowMemory(), [id](auto& p) { return p.first == id; });
}

void Application::NotifyFocus(bool focused) {
    // Repeated reports of the same state stop here, so components hear only changes. NotifyPause
    // has no such check.
    if (focused_ == focused) return;
    focused_ = focused;
    Engine::Get().BroadcastFocus(focused);
}

void Application::NotifyPause(bool paused) {
    Engine::Get().BroadcastPause(paused);
}

void Application::NotifyLowMemory() {
    // A copy is walked, so a listener may add or remove listeners while it runs; one removed
    // during the walk is still called in it.
    auto listeners = LowMemory();
    for (auto& [id, cb] : listeners)
        Engine::Guard("Application.lowMemory", cb);
}

void Application::InstallSignalHandlers() {
    struct sigaction quit {};
    quit.sa_handler = OnQuitSignal;
    sigemptyset(&quit.sa_mask);
    quit.sa_flags = SA_RESTART;
    // A closed terminal or a quit key ends the game like a termination request: through the quit
    // path, which saves.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaction(sig, &quit, nullptr);
    // A reader that went away (a closed pipe on the log) is not a reason to lose the game.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

// The data and content paths and the sleep timeout keep their values, so the next engine still
// finds its files.
void Application::ResetState() {
    g_quit.store(false);
    targetFrameRate_ = -1;
    runInBackground_ = true;
    focused_ = true;
    lastUrl_.clear();
    startupFailure_.clear();
    LowMemory().clear();
}

}  // namespace engine
