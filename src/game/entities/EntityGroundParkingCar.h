#pragma once
#include <memory>

#include "framework/EntityMovable.h"
#include "framework/ObjectPool.h"
#include "framework/SimpleAnimation.h"
#include "game/entities/FollowPathVendralSimply.h"

// A car that parks on a ground space while its visitor is in the zoo.
class EntityGroundParkingCar : public EntityMovable {
  public:
    static ObjectPool<EntityGroundParkingCar>& pool();

    void Active() override;
    void Deactive() override;
    void Tick(int deltaTimeMS) override;
    void OnDeathToPool() override;
    void OnRecovery() override;

    // Given by the car park on first use and kept by the pooled entity.
    std::unique_ptr<FollowPathVendralSimply> followPath;
    std::unique_ptr<SimpleAnimation> anim;
    int groundParkingGroupID = 0;
    int groundParkingIdx = 0;
};
