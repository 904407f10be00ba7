#pragma once
#include <memory>

#include "framework/EntityMovable.h"
#include "framework/FSMMachine.h"
#include "framework/ObjectPool.h"
#include "game/entities/FollowPath.h"

// The advert ship: sails in, lets a batch of visitors off one by one, waits and sails back.
class EntityShip : public EntityMovable {
  public:
    static ObjectPool<EntityShip>& pool();

    // Launches a ship with that many visitors (callers pass at least 1) and returns it.
    static EntityShip* GetoffVisitor(int maxSpawnVisitorNum);

    void Active() override;
    void Deactive() override;
    void Tick(int deltaTimeMS) override;
    void OnDeathToPool() override;
    void OnRecovery() override;
    void Reset() {}

    std::unique_ptr<FollowPath> followPath;
    std::unique_ptr<FSMMachine> fsmMachine;
    int maxSpawnVisitorNum = 0;
    int visitorGetOffInterval = 0;
};
