#pragma once
#include <memory>

#include "framework/EntityMovable.h"
#include "framework/FSMMachine.h"
#include "framework/ObjectPool.h"
#include "framework/SimpleAnimation.h"
#include "game/entities/FollowPath.h"
#include "game/entities/PathManager.h"

// The shuttle carrier. Nothing sends its spawn request during play, so it has no trips of its
// own; it exists as a kind of the registry and its pool.
class EntityShuttle : public EntityMovable {
  public:
    static ObjectPool<EntityShuttle>& pool();

    void Active() override;
    void Deactive() override;
    void Tick(int deltaTimeMS) override;
    void OnDeathToPool() override;
    void OnRecovery() override;

    std::unique_ptr<FollowPath> followPath;
    std::unique_ptr<FSMMachine> fsmMachine;
    std::unique_ptr<SimpleAnimation> anim;
    PathListPtr pathList = std::make_shared<PathList>();
};
