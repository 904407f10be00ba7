#pragma once
#include "game/entities/StateFollowPathVendralSimply.h"

// Parked: lets the visitor out and waits until the visitor sends the car off.
class StateFollowPathVendralSimply_StayParking : public StateFollowPathVendralSimply {
  public:
    using StateFollowPathVendralSimply::StateFollowPathVendralSimply;

    void Enter(int preStateName) override;
};
