#pragma once
#include <string>

// How saving the game stands in this run. A failed save is logged and shown to the player (through
// the presentation), and the run ends with a non-zero exit code; purchases ask for a save soon.
// Registered with the singleton registry once anything is noted, so each run starts afresh.
class SaveStatus {
  public:
    // Logs the failure and has the presentation show it.
    static void ReportFailure(const std::string& why);
    static void ReportSuccess() { lastFailed_ = false; }
    // Some save of this run failed.
    static bool everFailed() { return everFailed_; }
    // The latest save failed.
    static bool lastFailed() { return lastFailed_; }
    static const std::string& lastError() { return lastError_; }

    // Something worth keeping happened (a purchase): save soon.
    static void RequestSave();
    static bool TakeRequest() {
        const bool was = requested_;
        requested_ = false;
        return was;
    }
    static bool requested() { return requested_; }

    static void Reset();

  private:
    static void Track();

    static inline bool everFailed_ = false;
    static inline bool lastFailed_ = false;
    static inline bool requested_ = false;
    static inline std::string lastError_;
};
