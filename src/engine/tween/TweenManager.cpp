#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace engine {

namespace {
std::vector<std::shared_ptr<TweenCore>>& Running() {
    static std::vector<std::shared_ptr<TweenCore>> list;
    return list;
}

bool Gone(const std::shared_ptr<TweenCore>& c) {
    return !c->active() || c->parent != nullptr;
}
}  // namespace

void TweenManager::Install(Engine& engine) {
    engine.AddFrameHook(FramePhase::AfterRoutines, [] { Update(); });
    engine.AddResetHook([] { Clear(); });
}

void TweenManager::Add(std::shared_ptr<TweenCore> core) {
    Running().push_back(std::move(core));
}

void TweenManager::Update() {
    auto& list = Running();
    int frame = Time::frameCount();
    // Tweens made during this pass (by callbacks) start counting in the next frame.
    size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        std::shared_ptr<TweenCore> c = list[i];  // callbacks may kill or clear; keep it alive here
        if (Gone(c)) continue;
        // A tween made earlier in this frame has had no time yet: it starts (or waits) at zero.
        double dt = 0.0;
        if (c->bornFrame != frame) dt = c->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        c->Step(dt);
    }
    std::erase_if(list, Gone);
}

void TweenManager::Clear() {
    auto list = std::move(Running());
    Running().clear();
    for (auto& c : list)
        c->killed = true;
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // A copy: completing may start new tweens.
    auto list = Running();
    for (auto& c : list) {
        if (Gone(c)) continue;
        if (c->target() == target) {
            c->Kill(complete);
            ++n;
        } else if (c->isSequence()) {
            n += c->KillNested(target, complete);
        }
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    auto list = Running();
    for (auto& c : list) {
        if (Gone(c)) continue;
        c->Kill(complete);
        ++n;
    }
    return n;
}

int TweenManager::activeCount() {
    auto& list = Running();
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](auto& c) { return !Gone(c); }));
}

}  // namespace engine
