#pragma once
#include "engine/core/Vector3.h"
#include "framework/TickBase.h"

class EntityMovable;

// A tick object that moves one entity. Ticked by its entity, never by the game loop.
class BehaviourBase : public TickBase {
  public:
    // Forgets what the mover holds; the entity's pool calls it when purged.
    virtual void Release() {}
    // The target is level with or behind the entity (its local z is not positive).
    virtual bool IsPassed(engine::Vector3 tarPos);

    EntityMovable* ownerEntity = nullptr;
    engine::Vector3 orgPos;
    float speed = 0.0f;
    float tickSpeed = 0.0f;
    engine::Vector3 tarPos;
    engine::Vector3 tickDir;
    engine::Vector3 tickMove;
    engine::Vector3 tickPos;
};
