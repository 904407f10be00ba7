#pragma once
#include "framework/Const.h"
#include "framework/EntitySceneObject.h"

// An entity that takes part in the simulation while active and is ticked by the entity registry.
// Kinds override the four operations, calling the base first in Active and Deactive.
class EntityMovable : public EntitySceneObject {
  public:
    // World units per second; set by the creator.
    float moveSpeed = Const::Invalid_Float;
    bool isActive = false;

    virtual void Active() { isActive = true; }
    virtual void Deactive() { isActive = false; }
    virtual bool CouldActive() { return isActive; }
    virtual void Tick(int /*deltaTimeMS*/) {}
};
