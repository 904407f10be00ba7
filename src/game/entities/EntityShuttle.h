#pragma once
#include <memory>
#include <vector>

#include "framework/EntityMovable.h"
#include "framework/FSMMachine.h"
#include "framework/ObjectPool.h"
#include "framework/SimpleAnimation.h"
#include "game/entities/FollowPath.h"
#include "game/entities/PathManager.h"
#include "game/entities/ShuttleVisitor.h"

// The shuttle: drives out to the station, lets its riders off one by one, drives back and leaves.
// Nothing sends its spawn request during play.
class EntityShuttle : public EntityMovable {
  public:
    static ObjectPool<EntityShuttle>& pool();

    void Active() override;
    void Deactive() override;
    void Tick(int deltaTimeMS) override;
    void OnDeathToPool() override;
    void OnRecovery() override;
    // Replaces the riders by these.
    void SetVisistorList(const std::vector<ShuttleVisitor>& visitors);

    std::unique_ptr<FollowPath> followPath;
    std::unique_ptr<FSMMachine> fsmMachine;
    std::unique_ptr<SimpleAnimation> anim;
    std::vector<ShuttleVisitor> shuttleVisitorList;
    // Scratch list for the legs the states build; the mover keeps it while it drives.
    PathListPtr pathList = std::make_shared<PathList>();
};
