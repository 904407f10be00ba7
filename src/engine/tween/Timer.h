#pragma once
#include <functional>
#include <memory>

namespace engine {

class Engine;

// One-shot delay: the action runs once, in the first frame in which `seconds` of game time (or of
// real time with `unscaled`) have passed since the call, after that frame's routines and tweens.
// The returned handle cancels it with Dispose(); dropping the handle does not.
//
//   closeTimer = Timer::Once(0.2f, [this] { Hide(); });
class Timer {
  public:
    Timer() = default;
    static Timer Once(float seconds, std::function<void()> action, bool unscaled = false);

    // Cancels the action if it has not run yet; harmless afterwards.
    void Dispose();
    // Waiting to run (not yet run, not disposed).
    bool isPending() const;
    explicit operator bool() const { return entry_ != nullptr; }

    // --- engine side ---
    // Hooks the timer step into the frame (after the routines) and the reset.
    static void Install(Engine& engine);
    // One frame: runs the actions that are due.
    static void Update();
    // Drops every waiting action (engine reset).
    static void Clear();
    static int pendingCount();

    struct Entry;

  private:
    explicit Timer(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
    std::shared_ptr<Entry> entry_;
};

}  // namespace engine
