#include "engine/tween/Timer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

struct Timer::Entry {
    double seconds = 0.0;
    double elapsed = 0.0;
    std::function<void()> action;
    bool unscaled = false;
    bool done = false;   // ran or disposed
    int bornFrame = -1;  // frame it was set in (-1 outside a frame): no time has passed then
};

namespace {
std::vector<std::shared_ptr<Timer::Entry>>& Waiting() {
    static std::vector<std::shared_ptr<Timer::Entry>> list;
    return list;
}
}  // namespace

void Timer::Install(Engine& engine) {
    engine.AddFrameHook(FramePhase::AfterRoutines, [] { Update(); });
    engine.AddResetHook([] { Clear(); });
}

Timer Timer::Once(float seconds, std::function<void()> action, bool unscaled) {
    Engine& engine = Engine::Get();  // makes sure the frame hook that runs timers exists
    auto e = std::make_shared<Entry>();
    e->seconds = seconds > 0.0f ? seconds : 0.0;
    e->action = std::move(action);
    e->unscaled = unscaled;
    e->bornFrame = engine.isInFrame() ? Time::frameCount() : -1;
    Waiting().push_back(e);
    return Timer(std::move(e));
}

void Timer::Dispose() {
    if (!entry_ || entry_->done) return;
    entry_->done = true;
    entry_->action = nullptr;  // let go of whatever the action holds
}

bool Timer::isPending() const {
    return entry_ && !entry_->done;
}

void Timer::Update() {
    auto& list = Waiting();
    int frame = Time::frameCount();
    // Timers set by these actions count from the next frame on.
    size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        std::shared_ptr<Entry> e = list[i];
        if (e->done) continue;
        if (e->bornFrame != frame) e->elapsed += e->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        if (e->elapsed < e->seconds) continue;
        e->done = true;
        auto action = std::move(e->action);
        e->action = nullptr;
        if (action) Engine::Guard("Timer.Once action", action);
    }
    std::erase_if(list, [](auto& e) { return e->done; });
}

void Timer::Clear() {
    auto list = std::move(Waiting());
    Waiting().clear();
    for (auto& e : list) {
        e->done = true;
        e->action = nullptr;
    }
}

int Timer::pendingCount() {
    auto& list = Waiting();
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](auto& e) { return !e->done; }));
}

}  // namespace engine
