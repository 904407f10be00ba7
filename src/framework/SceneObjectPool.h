#pragma once
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "framework/SeedPool.h"

// Copies of one template scene object. The caller parks or hides what it hands back; a copy waits
// in the pool inactive, so its components cost nothing per frame, and is active again when handed
// out (its components enabled afresh, as in a new copy).
class SceneObjectPool : public SeedPool<engine::Ref<engine::GameObject>> {
  public:
    // Also false when the seed was destroyed from outside.
    bool HasSeed() const override;

  protected:
    // A plain copy of the seed, placed where the seed is. Throws when the pool has no seed.
    engine::Ref<engine::GameObject> Spawn() override;
    void OnDeathToPool(engine::Ref<engine::GameObject> item) override;
    void OnRecovery(engine::Ref<engine::GameObject> item) override;
    void OnReuse(engine::Ref<engine::GameObject> item) override;
};
