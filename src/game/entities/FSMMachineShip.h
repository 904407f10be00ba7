/*
 * Adds to the general state machine a borrowed pointer to its ship, null after Release.
 */
#pragma once
#include "framework/FSMMachine.h"

class EntityShip;

// The advert ship's machine.
class FSMMachineShip : public FSMMachine {
  public:
    explicit FSMMachineShip(EntityShip* owner) : ownerEntity(owner) {}
    void Release() override;

    EntityShip* ownerEntity;
};
