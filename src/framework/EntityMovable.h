#pragma once
#include <array>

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

    // Objects apart from the entity that its next tick will read (its machine, current state,
    // mover, transform), noted by its own tick. The registry fetches them into the cache a few
    // entities ahead of the one it ticks; a stale or empty note only costs that head start.
    static constexpr int kHotParts = 6;
    using HotParts = std::array<const void*, kHotParts>;
    HotParts hotParts{};
};
