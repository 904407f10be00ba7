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
    float time() const {
        Unclock();
        return time_;
    }
    void set_time(float t) {
        Unclock();
        time_ = t;
    }
    float normalizedTime() const { return length() > 0.0f ? time() / length() : 0.0f; }
    void set_normalizedTime(float n) { set_time(n * length()); }
    float speed() const { return speed_; }
    void set_speed(float s) {
        Unclock();
        speed_ = s;
    }
    WrapMode wrapMode() const { return wrapMode_; }
    void set_wrapMode(WrapMode w) {
        Unclock();
        wrapMode_ = w;
    }
    // Whether the state is playing.
    bool enabled() const { return enabled_; }
    void set_enabled(bool on);

    // Moves the state on by `dt` seconds of game time; a clip that plays once stops and rewinds at
    // its end.
    void Advance(float dt);
    // Whether playing on never changes more than the time: no end to stop at.
    bool endless() const { return EndlessWrap(wrapMode_); }
    static bool EndlessWrap(WrapMode w) {
        return w == WrapMode::Loop || w == WrapMode::PingPong || w == WrapMode::ClampForever;
    }
    // The time of an endless state `dt` seconds on.
    static float Advanced(float time, float dt, float speed, float length, WrapMode wrap) {
        time += dt * speed;
        if (wrap == WrapMode::ClampForever) {
            if (time > length) time = length;
            if (time < 0.0f) time = 0.0f;
        }
        return time;
    }

  private:
    friend class Animation;
    // While the owner's clock advances this state, its time is kept there: brings it back first.
    void Unclock() const;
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
    int clockSlot_ = -1;  // its entry in the clock of endless states, while it has one
};

}  // namespace engine
