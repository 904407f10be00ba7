#pragma once
#include <concepts>
#include <functional>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Transform;

// Anything with a colour property (images, texts): `color()` and `set_color(Color)`.
template <class T>
concept ColorTarget = std::derived_from<T, Object> && requires(T& t, Color c) {
    { t.color() } -> std::convertible_to<Color>;
    t.set_color(c);
};

// Handle of a running tween: cheap to copy, harmless once the tween has ended. Tweens start on
// their own and advance once per frame after the routines (game time unless SetUpdate(true));
// each reads its start value when it first plays and stops silently when its target is destroyed.
// Without SetEase a tween uses kDefaultEase.
//
//   Tween::Scale(node, {1.15f, 1.15f, 1.0f}, 0.12f).SetEase(Ease::InOutSine).OnComplete([=] { ... });
class Tween {
  public:
    Tween() = default;

    // World position of `transform` to `to`.
    static Tween Move(Transform* transform, Vector3 to, float duration);
    static Tween LocalMove(Transform* transform, Vector3 to, float duration);
    // Local scale.
    static Tween Scale(Transform* transform, Vector3 to, float duration);
    static Tween Scale(Transform* transform, float to, float duration);
    // World rotation to the given euler angles, the short way round.
    static Tween Rotate(Transform* transform, Vector3 eulerAngles, float duration);
    // Alpha of a colour read and written through `get`/`set` (the other channels are kept as they
    // are); `target` (may be null) ties the tween's life to an object and is what Kill by target finds.
    static Tween Fade(Object* target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                      float duration);
    template <ColorTarget T>
    static Tween Fade(T* target, float alpha, float duration);
    // A value from `from` to `to`, written through `setter` at every step.
    static Tween Float(float from, float to, float duration, std::function<void(float)> setter);
    // Any property read through `get` and written through `set`.
    static Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                    float duration);

    Tween& SetEase(Ease ease);
    // Seconds before it starts; fixed once it plays or is put in a sequence.
    Tween& SetDelay(float seconds);
    // Number of passes (-1: forever); fixed once it plays or is put in a sequence.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: runs on unscaled time, unaffected by Time.timeScale.
    Tween& SetUpdate(bool unscaledTime);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Ties the tween to an object: it stops when the object is destroyed, and Kill by target finds it.
    Tween& SetTarget(Object* target);
    Tween& OnUpdate(std::function<void()> action);
    // Runs once, when the tween reaches its end (not when it is killed without completing).
    Tween& OnComplete(std::function<void()> action);

    // Stops it; with `complete` it first jumps to its end values and runs OnComplete.
    void Kill(bool complete = false);
    // Still running (not completed, killed or stopped by its target's destruction).
    bool IsActive() const;
    bool IsComplete() const;
    explicit operator bool() const { return core_ != nullptr; }

    const std::shared_ptr<TweenCore>& core() const { return core_; }

  protected:
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
    // Registers a new core with the manager and hands out its handle.
    static Tween Start(std::shared_ptr<TweenCore> core);

    std::shared_ptr<TweenCore> core_;
};

template <ColorTarget T>
Tween Tween::Fade(T* target, float alpha, float duration) {
    Ref<T> ref(target);
    return Fade(
        target, [ref] { return ref ? Color(ref->color()) : Color{}; },
        [ref](Color c) {
            if (ref) ref->set_color(c);
        },
        alpha, duration);
}

}  // namespace engine
