#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A particle emitter's timing, without the particles' looks (the renderer draws them from this
// state). While playing it emits; a system that does not loop stops emitting after `duration`.
// Particles already out live on for `startLifetime` after emission ends, which IsAlive reports
// and Clear cuts short. Play, Stop, Pause and Clear act on the systems of active child objects
// too unless told otherwise. Content:
//   {"type": "ParticleSystem", "duration": 5, "loop": true, "playOnAwake": true, "startLifetime": 5}
class ParticleSystem : public Component {
  public:
    ParticleSystem() = default;
    // A copy has the same settings and starts stopped (playOnAwake starts it when it wakes).
    ParticleSystem(const ParticleSystem& other);

    void Play(bool withChildren = true);
    // Stops emitting and rewinds; particles already out fade over their lifetime.
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    // Removes the particles that are out, without changing whether it plays.
    void Clear(bool withChildren = true);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing; }
    // Playing, paused, or with particles still out.
    bool IsAlive(bool withChildren = true) const;
    // Seconds into the current cycle.
    float time() const { return time_; }

    float duration() const { return duration_; }
    void set_duration(float d) { duration_ = d < 0.05f ? 0.05f : d; }
    bool loop() const { return loop_; }
    void set_loop(bool on) { loop_ = on; }
    bool playOnAwake() const { return playOnAwake_; }
    void set_playOnAwake(bool on) { playOnAwake_ = on; }
    float startLifetime() const { return startLifetime_; }
    void set_startLifetime(float s) { startLifetime_ = s < 0.0f ? 0.0f : s; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    unsigned framePasses() const override { return kUpdatePass; }
    void LoadFields(const nlohmann::json& fields) override;

  private:
    enum class State { Stopped, Playing, Paused };
    // This system, and with children the systems on active objects below it. The list is shared
    // scratch, valid until the next call.
    const std::vector<ParticleSystem*>& Targets(bool withChildren);
    void PlaySelf();
    void StopSelf();

    State state_ = State::Stopped;
    float time_ = 0.0f;
    float particlesLeft_ = 0.0f;  // seconds until the last particle out has died
    float duration_ = 5.0f;
    bool loop_ = true;
    bool playOnAwake_ = true;
    float startLifetime_ = 5.0f;
};

}  // namespace engine
