#include "engine/scene/AnimationState.h"

namespace engine {

void AnimationState::Advance(float dt) {
    if (!enabled_) return;
    time_ += dt * speed_;
    float len = length();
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
