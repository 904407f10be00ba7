/*
 * Makes tweens out of two closures, capture and apply, that share a start/end span, and wraps the
 * resulting core in a handle. The factories pass the core to Start, which stamps it with the
 * current frame and registers it with TweenManager. Capture then runs once, at first play, and
 * apply runs at each step with the eased progress. Setters write straight to the shared core, so
 * copies of a handle see the same change, and on an empty handle they do nothing.
 */
#include "engine/tween/Tween.h"

#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

float LerpValue(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector3 LerpValue(Vector3 a, Vector3 b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}

template <class V>
struct Span {
    V start{};
    V end{};
};

// A property read through `get` (nullopt once its object is gone) and written through `set`
// (false once its object is gone).
template <class V, class Get, class Set>
TweenCore::Property ValueProperty(Get get, Set set, V to) {
    // Held by shared_ptr because capture writes the span and apply reads it later; separate copies
    // in the two closures would leave apply with default values.
    auto span = std::make_shared<Span<V>>();
    TweenCore::Property p;
    p.capture = [span, get, to](bool relative) {
        std::optional<V> now = get();
        // Returning false makes the core mark the tween killed, so apply never sees an unfilled
        // span.
        if (!now) return false;
        span->start = *now;
        // With a current value of 3 and to = 2, the end is 5 when relative and 2 otherwise.
        span->end = relative ? *now + to : to;
        return true;
    };
    p.apply = [span, set](float eased) { return set(LerpValue(span->start, span->end, eased)); };
    return p;
}

// A vector property of a transform, held weakly.
template <class Read, class Write>
std::shared_ptr<TweenCore> TransformCore(Transform* transform, Vector3 to, float duration, Read read,
                                         Write write) {
    Ref<Transform> ref(transform);
    auto get = [ref, read]() -> std::optional<Vector3> {
        if (!ref) return std::nullopt;
        return read(*ref);
    };
    auto set = [ref, write](Vector3 v) {
        if (!ref) return false;
        write(*ref, v);
        return true;
    };
    auto core = TweenCore::MakeProperty(ValueProperty<Vector3>(get, set, to), duration);
    // Besides the weak Ref in the closures, the target lets Advance stop the tween before either
    // closure runs.
    core->SetTarget(transform);
    return core;
}

void WarnLocked(const char* setting) {
    Debug::LogWarning(std::string("Tween.") + setting +
                      " ignored: the tween has already started or is part of a sequence");
}

}  // namespace

Tween Tween::Start(std::shared_ptr<TweenCore> core) {
    Engine& engine = Engine::Get();  // makes sure the frame hooks that step tweens exist
    // -1 marks a tween made outside a frame, the same convention Timer uses.
    core->bornFrame = engine.isInFrame() ? Time::frameCount() : -1;
    TweenManager::Add(core);
    return Tween(std::move(core));
}

Tween Tween::Move(Transform* transform, Vector3 to, float duration) {
    // The empty handle returned for null still accepts chained setters, so callers need not test
    // it first.
    if (!transform) return {};
    return Start(TransformCore(
        transform, to, duration, [](Transform& t) { return t.position(); },
        [](Transform& t, Vector3 v) { t.set_position(v); }));
}

Tween Tween::LocalMove(Transform* transform, Vector3 to, float duration) {
    if (!transform) return {};
    return Start(TransformCore(
        transform, to, duration, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, Vector3 v) { t.set_localPosition(v); }));
}

Tween Tween::Scale(Transform* transform, Vector3 to, float duration) {
    if (!transform) return {};
    return Start(TransformCore(
        transform, to, duration, [](Transform& t) { return t.localScale(); },
        [](Transform& t, Vector3 v) { t.set_localScale(v); }));
}

Tween Tween::Scale(Transform* transform, float to, float duration) {
    return Scale(transform, Vector3{to, to, to}, duration);
}

Tween Tween::Rotate(Transform* transform, Vector3 eulerAngles, float duration) {
    if (!transform) return {};
    Ref<Transform> ref(transform);
    auto span = std::make_shared<Span<Quaternion>>();
    TweenCore::Property p;
    // A relative turn adds the angles axis by axis before converting: from (0, 90, 0), an offset
    // of (0, 30, 0) ends at (0, 120, 0). Only the final orientation is kept, not the number of
    // turns, so a relative 360 degrees on one axis ends where it began and shows no spin.
    p.capture = [ref, span, eulerAngles](bool relative) {
        if (!ref) return false;
        span->start = ref->rotation();
        span->end = Quaternion::Euler(relative ? ref->eulerAngles() + eulerAngles : eulerAngles);
        return true;
    };
    p.apply = [ref, span](float eased) {
        if (!ref) return false;
        ref->set_rotation(Quaternion::Slerp(span->start, span->end, eased));
        return true;
    };
    auto core = TweenCore::MakeProperty(std::move(p), duration);
    core->SetTarget(transform);
    return Start(std::move(core));
}

// These closures always report success and know nothing of the object behind them. The tween's
// life hangs on SetTarget below: Advance checks the target before it calls capture or apply. With
// a null target it runs until it ends or is killed, so get and set must stay valid that long.
Tween Tween::Fade(Object* target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                  float duration) {
    if (!get || !set) return {};
    auto span = std::make_shared<Span<float>>();
    TweenCore::Property p;
    p.capture = [span, get, alpha](bool relative) {
        span->start = get().a;
        // From an alpha of 0.25, a relative 0.5 ends at 0.75.
        span->end = relative ? span->start + alpha : alpha;
        return true;
    };
    // Only the alpha moves: the colour is read again at every step so other changes to it survive.
    p.apply = [span, get, set](float eased) {
        Color c = get();
        c.a = LerpValue(span->start, span->end, eased);
        set(c);
        return true;
    };
    auto core = TweenCore::MakeProperty(std::move(p), duration);
    core->SetTarget(target);
    return Start(std::move(core));
}

// The start value is known up front, so capture reads nothing and a relative tween from 2 with to
// = 3 ends at 5. An empty setter is allowed: the tween then only measures time, and OnUpdate and
// OnComplete still run.
Tween Tween::Float(float from, float to, float duration, std::function<void(float)> setter) {
    auto span = std::make_shared<Span<float>>();
    TweenCore::Property p;
    p.capture = [span, from, to](bool relative) {
        span->start = from;
        span->end = relative ? from + to : to;
        return true;
    };
    p.apply = [span, setter](float eased) {
        if (setter) setter(LerpValue(span->start, span->end, eased));
        return true;
    };
    return Start(TweenCore::MakeProperty(std::move(p), duration));
}

Tween Tween::To(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    if (!get || !set) return {};
    // The optional is always filled, so a tween made by To never stops by itself for a lost
    // object. When get or set refer to one, SetTarget has to tie the tween to it.
    auto read = [get]() -> std::optional<float> { return get(); };
    auto write = [set](float v) {
        set(v);
        return true;
    };
    return Start(TweenCore::MakeProperty(ValueProperty<float>(read, write, to), duration));
}

Tween Tween::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float duration) {
    if (!get || !set) return {};
    auto read = [get]() -> std::optional<Vector3> { return get(); };
    auto write = [set](Vector3 v) {
        set(v);
        return true;
    };
    return Start(TweenCore::MakeProperty(ValueProperty<Vector3>(read, write, to), duration));
}

Tween& Tween::SetEase(Ease ease) {
    // Not locked like the timing: the ease is read at each step, so a change during play takes
    // effect at the next one and can make the value jump.
    if (core_) core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!core_) return *this;
    // A sequence works out an entry's place and its own length from the delay and loops at
    // insertion; changing them afterwards would leave both stale.
    if (core_->timingLocked()) {
        WarnLocked("SetDelay");
    } else {
        core_->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!core_) return *this;
    if (core_->timingLocked()) {
        WarnLocked("SetLoops");
    } else {
        // Any negative count becomes -1 (endless) and 0 becomes a single pass, so the core never
        // sees zero loops from here.
        core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (!core_) return *this;
    // Tests started rather than timingLocked because the flag is read only by capture at first
    // play; a nested tween that has not played yet can still be changed.
    if (core_->started) {
        WarnLocked("SetRelative");
    } else {
        core_->relative = relative;
    }
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (core_) core_->SetTarget(target);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action) {
    // There is one slot for each callback: a second call replaces the first action instead of
    // adding to it.
    if (core_) core_->onUpdate = std::move(action);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    if (core_) core_->onComplete = std::move(action);
    return *this;
}

void Tween::Kill(bool complete) {
    if (core_) core_->Kill(complete);
}

bool Tween::IsActive() const {
    // The core marks itself killed only at its next Advance, so the target is checked here too and
    // a destroyed object counts at once.
    return core_ && core_->active() && !core_->targetGone();
}

bool Tween::IsComplete() const {
    return core_ && core_->complete;
}

}  // namespace engine
