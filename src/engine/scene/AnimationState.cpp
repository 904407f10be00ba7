#include "engine/scene/AnimationState.h"

#include "engine/scene/Animation.h"

namespace engine {

void AnimationState::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_) owner_->StateSwitched(this, on);
}

void AnimationState::Advance(float dt) {
    if (!enabled_) return;
    time_ += dt * speed_;
    const float len = length_;
    switch (wrapMode_) {
        case WrapMode::Loop:
        case WrapMode::PingPong:
            break;
        case WrapMode::ClampForever:
            if (time_ > len) time_ = len;
            if (time_ < 0.0f) time_ = 0.0f;
            break;
        default:  // Once
            if ((speed_ >= 0.0f && time_ >= len) || (speed_ < 0.0f && time_ <= 0.0f)) {
                enabled_ = false;
                time_ = 0.0f;
            }
            break;
    }
}

}  // namespace engine
