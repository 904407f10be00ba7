#pragma once
#include <memory>

#include "framework/EntityMovable.h"
#include "framework/Message.h"
#include "framework/ObjectPool.h"
#include "framework/SimpleAnimation.h"
#include "framework/SimpleParticle.h"
#include "framework/Subscriptions.h"
#include "game/entities/PathWander.h"

class WanderArrived;
class MessageInt;

// An animal pacing its enclosure line: it walks to one end, poses for a clip's length, and walks
// back.
class EntityAnimalWander : public EntityMovable {
  public:
    static ObjectPool<EntityAnimalWander>& pool();

    void Active() override;
    void Deactive() override;
    void Tick(int deltaTimeMS) override;
    void OnDeathToPool() override;
    void OnRecovery() override;

    void OnWanderArrived(const WanderArrived& msg);
    void OnAnimalPlayLevelUpEffect(const MessageInt& msg);

    // Given by the enclosure loader on first use and kept by the pooled entity.
    std::unique_ptr<PathWander> pathWander;
    std::unique_ptr<SimpleAnimation> anim;
    bool isPlayWalk = true;
    bool isStopWander = false;
    int stopWanderMS = 0;
    int stopWanderAm = 0;
    int animalID = -1;
    std::unique_ptr<SimpleParticle> sp;
    // The level-up effect playing here, out of its pool until it has played to its end.
    engine::Ref<engine::GameObject> levelUpEffect;
    int levelUpEffectResID = -1;

  private:
    // Back to its pool (inactive there); an effect whose pool is gone is destroyed.
    void ReturnLevelUpEffect();
    Subscriptions subscriptions_;
};
