#pragma once
#include <functional>
#include <string>

// How saving the game stands in this run. A failed save is logged and shown to the player (the
// interface listens), and the run ends with a non-zero exit code; purchases ask for a save soon.
class SaveStatus {
  public:
    using Listener = std::function<void(const std::string& why)>;

    // Logs the failure and tells the listener.
    static void ReportFailure(const std::string& why);
    static void ReportSuccess() { lastFailed_ = false; }
    // Some save of this run failed.
    static bool everFailed() { return everFailed_; }
    // The latest save failed.
    static bool lastFailed() { return lastFailed_; }
    static const std::string& lastError() { return lastError_; }
    static void SetListener(Listener listener) { listener_ = std::move(listener); }

    // Something worth keeping happened (a purchase): save soon.
    static void RequestSave() { requested_ = true; }
    static bool TakeRequest() {
        const bool was = requested_;
        requested_ = false;
        return was;
    }
    static bool requested() { return requested_; }

    static void Reset();

  private:
    static inline bool everFailed_ = false;
    static inline bool lastFailed_ = false;
    static inline bool requested_ = false;
    static inline std::string lastError_;
    static inline Listener listener_;
};
