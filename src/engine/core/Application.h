#pragma once
#include <functional>
#include <string>

namespace engine {

// Application services: version, frame rate, focus/pause, quit, links, low memory.
class Application {
  public:
    static std::string version();
    static int targetFrameRate() { return targetFrameRate_; }
    static void set_targetFrameRate(int fps) { targetFrameRate_ = fps; }
    static bool runInBackground() { return runInBackground_; }
    static void set_runInBackground(bool on) { runInBackground_ = on; }
    static bool isFocused() { return focused_; }
    static bool isPlaying() { return true; }
    static std::string platform() { return "LinuxPlayer"; }
    // Where the saved game, the preferences and player.log live.
    static const std::string& persistentDataPath() { return dataPath_; }
    static void set_persistentDataPath(std::string p) { dataPath_ = std::move(p); }
    // Root folder of the game's content (scenes, templates, texts).
    static const std::string& contentPath() { return contentPath_; }
    static void set_contentPath(std::string p) { contentPath_ = std::move(p); }
    // Screen sleep has no meaning on desktop; kept so the game can ask for it.
    static int sleepTimeout() { return sleepTimeout_; }
    static void set_sleepTimeout(int v) { sleepTimeout_ = v; }

    // Ends the run after the current frame (OnApplicationQuit goes out first).
    static void Quit();
    static bool quitRequested();
    // A start-up step failed, so the game cannot run: the failure is logged, the first one is kept for
    // the host to report, and the run ends after the current frame.
    static void FailStartup(const std::string& step, const std::string& error);
    static const std::string& startupFailure() { return startupFailure_; }
    // Logged only: the game never runs a link through a shell.
    static void OpenURL(const std::string& url);
    static const std::string& lastOpenedURL() { return lastUrl_; }

    // Low-memory signal: listeners are called on the main thread.
    static int AddLowMemoryListener(std::function<void()> cb);
    static void RemoveLowMemoryListener(int id);

    // --- engine side: window and OS events ---
    static void NotifyFocus(bool focused);
    static void NotifyPause(bool paused);
    static void NotifyLowMemory();
    // SIGINT, SIGTERM, SIGHUP and SIGQUIT ask for a quit (which saves); SIGPIPE is ignored.
    static void InstallSignalHandlers();
    static void ResetState();

  private:
    static inline int targetFrameRate_ = -1;
    static inline bool runInBackground_ = true;
    static inline bool focused_ = true;
    static inline int sleepTimeout_ = -2;
    static inline std::string dataPath_;
    static inline std::string contentPath_;
    static inline std::string lastUrl_;
    static inline std::string startupFailure_;
};

}  // namespace engine
