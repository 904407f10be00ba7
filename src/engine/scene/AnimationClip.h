#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Object.h"

namespace engine {

// How a clip behaves at its end. Once (also Clamp) stops and rewinds; Loop and PingPong go on;
// ClampForever holds the last frame and keeps playing. Default defers to the component's mode.
enum class WrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

// Reads "Once", "Clamp", "Loop", "PingPong", "ClampForever", "Default" or the enum's number.
WrapMode ReadWrapMode(const nlohmann::json& fields, const char* key, WrapMode def);

// A named animation of a known length. Only timing is kept: what the clip moves is drawn by the
// renderer from the clip's name.
class AnimationClip : public Object {
  public:
    AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Default)
        : Object(std::move(name)), length_(length < 0.0f ? 0.0f : length), wrapMode_(wrapMode) {}

    float length() const { return length_; }
    WrapMode wrapMode() const { return wrapMode_; }
    void set_wrapMode(WrapMode w) { wrapMode_ = w; }

  private:
    float length_;
    WrapMode wrapMode_;
};

}  // namespace engine
