#pragma once
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "framework/SeedPool.h"

// Copies of one template scene object. The caller parks or hides what it hands back.
class SceneObjectPool : public SeedPool<engine::Ref<engine::GameObject>> {
  public:
    // Also false when the seed was destroyed from outside.
    bool HasSeed() const override;

  protected:
    // A plain copy of the seed, placed where the seed is. Throws when the pool has no seed.
    engine::Ref<engine::GameObject> Spawn() override;
    void OnDeathToPool(engine::Ref<engine::GameObject> item) override;
    void OnRecovery(engine::Ref<engine::GameObject> item) override;
};
