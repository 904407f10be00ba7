/*
 * Runs an emitter's clock as a small state machine: stopped, playing or paused, plus the seconds
 * its last particles still have. Play, Stop, Pause and Clear gather their systems through Targets
 * and change each one's state at once; Update then moves the clock, wraps or ends the cycle and
 * counts the fade down. Systems with nothing to advance are marked idle for the frame, so PlaySelf
 * and StopSelf have to set that mark again whenever they change the state.
 */
#include "engine/scene/ParticleSystem.h"

#include <cmath>

#include "engine/core/JsonFields.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// The state, clock and remaining particle time are left out of the list on purpose: they take
// their defaults, so a copy of a playing system starts stopped at zero.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      duration_(other.duration_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_),
      startLifetime_(other.startLifetime_) {}

const std::vector<ParticleSystem*>& ParticleSystem::Targets(bool withChildren) {
    // Effects are played all the time: the lists keep their storage from call to call.
    static auto* out = new std::vector<ParticleSystem*>();
    static auto* below = new std::vector<ParticleSystem*>();
    out->clear();
    out->push_back(this);
    if (!withChildren || !gameObject()) return *out;
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        // GetComponentsInChildren empties `below` on each call, so each child's systems are
        // appended to `out` before the next child is asked.
        t->GetChild(i)->gameObject()->GetComponentsInChildren<ParticleSystem>(false, *below);
        out->insert(out->end(), below->begin(), below->end());
    }
    return *out;
}

void ParticleSystem::PlaySelf() {
    // Playing from a pause resumes the cycle where it was; only a stopped system rewinds.
    if (state_ == State::Stopped) time_ = 0.0f;
    state_ = State::Playing;
    // This holds at the full lifetime while playing, since Update counts it down only in the
    // stopped state.
    particlesLeft_ = startLifetime_;
    SetFrameIdle(false);
}

void ParticleSystem::StopSelf() {
    // Only a playing system gets a fresh fade. Stopping one that is already stopped keeps the fade
    // it is in, so repeated calls do not prolong it.
    if (state_ == State::Playing) particlesLeft_ = startLifetime_;
    state_ = State::Stopped;
    time_ = 0.0f;
    SetFrameIdle(particlesLeft_ <= 0.0f);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren))
        p->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren))
        p->StopSelf();
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren))
        if (p->state_ == State::Playing) p->state_ = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren))
        p->particlesLeft_ = 0.0f;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem* p) {
        return p->state_ != State::Stopped || p->particlesLeft_ > 0.0f;
    };
    if (alive(this)) return true;
    if (!withChildren || !gameObject()) return false;
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>())
        if (alive(p)) return true;
    return false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake_) {
        // Forcing the stopped state first makes PlaySelf rewind the clock.
        state_ = State::Stopped;
        PlaySelf();
    }
}

void ParticleSystem::OnDisable() {
    // A hidden emitter starts over when shown again.
    state_ = State::Stopped;
    time_ = 0.0f;
    particlesLeft_ = 0.0f;
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime();
    if (state_ == State::Paused) {
        // Nothing moves until it plays again (or is stopped, which has its particles fade).
        SetFrameIdle(true);
        return;
    }
    if (state_ == State::Stopped) {
        // The fade is clamped at zero: with 0.01 s left and a 0.02 s step it ends at 0, not below.
        particlesLeft_ = particlesLeft_ > dt ? particlesLeft_ - dt : 0.0f;
        // A spent emitter sits out the frames until it plays again.
        if (particlesLeft_ <= 0.0f) SetFrameIdle(true);
        return;
    }
    time_ += dt;
    if (time_ < duration_) return;
    if (loop_) {
        // The overshoot carries into the next cycle to keep loops in time: 5.2 s with a duration
        // of 5 goes on from 0.2. The setter's minimum of 0.05 keeps the divisor above zero.
        time_ = std::fmod(time_, duration_);
        return;
    }
    // Emission ends with the cycle; what was emitted last lives on for its lifetime.
    float over = time_ - duration_;
    state_ = State::Stopped;
    time_ = 0.0f;
    // The last particle came out at the cycle's end, not at this frame, so the overshoot is taken
    // off: 0.2 s over with a lifetime of 5 leaves 4.8.
    particlesLeft_ = startLifetime_ > over ? startLifetime_ - over : 0.0f;
}

void ParticleSystem::LoadFields(const nlohmann::json& f) {
    // Going through the setters applies their lower limits to loaded values too.
    set_duration(fields::Read<float>(f, "duration", duration_));
    loop_ = fields::Read<bool>(f, "loop", loop_);
    playOnAwake_ = fields::Read<bool>(f, "playOnAwake", playOnAwake_);
    set_startLifetime(fields::Read<float>(f, "startLifetime", startLifetime_));
}

}  // namespace engine
