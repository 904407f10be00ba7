#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens and callbacks played as one tween. Tweens put in it stop running on their
// own; their delays shift their place in the timeline. A sequence is built before it first plays
// (the frame after it is made); later additions are refused with a warning. Its loops restart it.
//
//   auto s = Sequence::Create();
//   s.Append(Tween::Fade(text, 1.0f, 0.1f).SetEase(Ease::Linear)).AppendInterval(1.0f).AppendCallback(done);
class Sequence : public Tween {
  public:
    Sequence() = default;
    static Sequence Create();

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the element added last.
    Sequence& Join(const Tween& tween);
    // At `seconds` into the timeline.
    Sequence& Insert(float seconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> action);

    // Length of one pass, in seconds.
    float duration() const;

  private:
    explicit Sequence(Tween tween) : Tween(std::move(tween)) {}
    bool CanChange(const char* what) const;
    void Place(double at, const Tween& tween, const char* what);
};

}  // namespace engine
