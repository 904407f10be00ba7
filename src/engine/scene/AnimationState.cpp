/*
 * Handles the changes of a state that its owning Animation must follow: starting, stopping and
 * stepping its time.
 */
#include "engine/scene/AnimationState.h"

#include "engine/scene/Animation.h"

namespace engine {

void AnimationState::Unclock() const {
    if (clockSlot_ >= 0 && owner_) owner_->LeaveClock();
}

void AnimationState::set_enabled(bool on) {
    if (enabled_ == on) return;
    // Must precede StateSwitched: leaving the clock walks the playing list, and a state already
    // unlinked from it would leave its entry behind.
    Unclock();
    enabled_ = on;
    if (owner_) owner_->StateSwitched(this, on);
}

void AnimationState::Advance(float dt) {
    if (!enabled_) return;
    if (EndlessWrap(wrapMode_)) {
        time_ = Advanced(time_, dt, speed_, length_, wrapMode_);
        return;
    }
    // With length 1.0, a step from 0.98 by 0.05 passes the end and leaves the state stopped at 0.
    // A zero length stops on the first forward step.
    time_ += dt * speed_;
    // Once: stops and rewinds at its end.
    if ((speed_ >= 0.0f && time_ >= length_) || (speed_ < 0.0f && time_ <= 0.0f)) {
        enabled_ = false;
        time_ = 0.0f;
    }
}

}  // namespace engine
