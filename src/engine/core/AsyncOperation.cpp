/*
 * Delivers each completion callback once, whether it was added before or after the operation
 * finished.
 */
#include "engine/core/AsyncOperation.h"

#include "engine/core/Engine.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> cb) {
    if (!cb) return;
    if (done_) {
        Engine::Guard("AsyncOperation.completed", [&] { cb(*this); });
        return;
    }
    completed_.push_back(std::move(cb));
}

void AsyncOperation::Complete() {
    if (done_) return;
    done_ = true;
    progress_ = 1.0f;
    // The list is taken out with done_ already set, so a callback that adds another has it run at
    // once and leaves the list being walked alone.
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& cb : callbacks)
        Engine::Guard("AsyncOperation.completed", [&] { cb(*this); });
}

}  // namespace engine
