#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ParticleSystem.h"

// Plays, pauses and stops every particle system of a scene object and of its active descendants.
class SimpleParticle {
  public:
    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    bool isInit() const { return isInit_; }

    // Collects the systems only while none are held, so a second Init keeps the first ones.
    void Init(engine::GameObject* owner);
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const;
    // Playing, paused, or with particles still out.
    bool IsAlive() const;
    // Forgets the systems; the next Init collects them again.
    void UnInit();
    // Stops, then forgets the systems (isInit stays as it was).
    void Release();

  private:
    void Collect(engine::GameObject* go);
    bool isInit_ = false;
};
