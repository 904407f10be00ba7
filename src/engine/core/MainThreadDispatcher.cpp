/*
 * Holds one mutex-guarded list of callbacks that threads append to and Drain empties, both built
 * on first use so static initialisers can already queue work.
 */
#include "engine/core/MainThreadDispatcher.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
}  // namespace

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(Mutex());
    Queue().push_back(std::move(action));
}

void MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        // The lock covers only the swap, so an action may itself call Enqueue without deadlocking
        // on the mutex.
        std::lock_guard lock(Mutex());
        batch.swap(Queue());
    }
    for (auto& a : batch)
        Engine::Guard("MainThreadDispatcher", a);
}

void MainThreadDispatcher::Clear() {
    std::lock_guard lock(Mutex());
    Queue().clear();
}

size_t MainThreadDispatcher::PendingCount() {
    std::lock_guard lock(Mutex());
    return Queue().size();
}

}  // namespace engine
