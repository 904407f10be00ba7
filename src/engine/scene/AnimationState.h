#pragma once
#include <memory>
#include <string>

#include "engine/scene/AnimationClip.h"

namespace engine {

class Animation;

// The playing state of one clip on an Animation: where it is and how fast it goes. Looping clips
// keep counting, so normalizedTime passes 1 on the second loop.
class AnimationState {
  public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip, WrapMode wrapMode)
        : name_(std::move(name)),
          clip_(std::move(clip)),
          length_(clip_ ? clip_->length() : 0.0f),
          wrapMode_(wrapMode) {}

    const std::string& name() const { return name_; }
    AnimationClip* clip() const { return clip_.get(); }
    const std::shared_ptr<AnimationClip>& sharedClip() const { return clip_; }
    float length() const { return length_; }
    float time() const { return time_; }
    void set_time(float t) { time_ = t; }
    float normalizedTime() const { return length() > 0.0f ? time_ / length() : 0.0f; }
    void set_normalizedTime(float n) { time_ = n * length(); }
    float speed() const { return speed_; }
    void set_speed(float s) { speed_ = s; }
    WrapMode wrapMode() const { return wrapMode_; }
    void set_wrapMode(WrapMode w) { wrapMode_ = w; }
    // Whether the state is playing.
    bool enabled() const { return enabled_; }
    void set_enabled(bool on);

    // Moves the state on by `dt` seconds of game time; a clip that plays once stops and rewinds at
    // its end.
    void Advance(float dt);

  private:
    friend class Animation;
    std::string name_;
    std::shared_ptr<AnimationClip> clip_;
    float length_;  // the clip's, which never changes; read on every frame while playing
    WrapMode wrapMode_;
    Animation* owner_ = nullptr;  // told when the state starts or stops playing
    AnimationState* nextPlaying_ = nullptr;
    bool listed_ = false;  // among the owner's playing states
    float time_ = 0.0f;
    float speed_ = 1.0f;
    bool enabled_ = false;
};

}  // namespace engine
