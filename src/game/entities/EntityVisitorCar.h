#pragma once
#include <memory>

#include "framework/EntityMovable.h"
#include "framework/ObjectPool.h"
#include "framework/SimpleAnimation.h"
#include "game/entities/FollowPathRightAngles.h"

// A garage car bringing visitors in or taking them away along a built-in road.
class EntityVisitorCar : public EntityMovable {
  public:
    static ObjectPool<EntityVisitorCar>& pool();

    void Active() override;
    void Deactive() override;
    void Tick(int deltaTimeMS) override;
    void OnDeathToPool() override;
    void OnRecovery() override;

    // Given by the car park on first use and kept by the pooled entity.
    std::unique_ptr<FollowPathRightAngles> followPath;
    std::unique_ptr<SimpleAnimation> anim;
};
