/*
 * Adds to the general state machine a borrowed pointer to its shuttle, null after Release.
 */
#pragma once
#include "framework/FSMMachine.h"

class EntityShuttle;

// The shuttle's machine.
class FSMMachineShuttle : public FSMMachine {
  public:
    explicit FSMMachineShuttle(EntityShuttle* owner) : ownerEntity(owner) {}
    void Release() override;

    EntityShuttle* ownerEntity;
};
