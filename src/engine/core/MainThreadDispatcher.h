#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Actions queued from any thread, run on the main thread at the start of the next frame.
class MainThreadDispatcher {
  public:
    static void Enqueue(std::function<void()> action);
    // Runs everything queued before the call; actions queued meanwhile wait for the next frame.
    static void Drain();
    static void Clear();
    static size_t PendingCount();
};

}  // namespace engine
