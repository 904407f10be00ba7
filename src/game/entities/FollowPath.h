#pragma once
#include <functional>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "game/entities/BehaviourBase.h"
#include "game/entities/PathManager.h"

// Walks its entity along a polyline point by point at a constant speed (units per second) and
// reports the end with the framework's Arrived message.
class FollowPath : public BehaviourBase {
  public:
    // Throws when the mover is running or when the index is outside the list. Does not start it.
    void Init(EntityMovable* ownerEntity, PathListPtr pathPosList, engine::Vector3 orgPos, int nextPosIdx,
              float speed, bool isLoop);
    void Tick(int deltaTimeMS) override;
    void Release() override;

    // Moves every point of the path (in place) and the current target.
    void ModifyPath(engine::Vector3 offset);
    void ModifyPath(const std::function<void(FollowPath*, engine::Vector3)>& modify, engine::Vector3 offset);
    void TurnTo(engine::Vector3 pos);
    void ResetRoation();

    PathListPtr pathPosList;
    int nextPosIdx = 0;
    engine::Vector3 nextPos;
    bool isArrivedEnd = false;
    bool isLoop = false;
    engine::Vector3 forwardNormal;
    engine::Vector3 cross;
    engine::Vector3 rotateValue;
    engine::Quaternion orgRotation;

  protected:
    void Follow(int deltaTimeMS);
    void UnArrived(int deltaTimeMS);
    void Arrived();

  private:
    // One step on from `p`, where the entity stands.
    void StepFrom(int deltaTimeMS, engine::Vector3 p);
};
