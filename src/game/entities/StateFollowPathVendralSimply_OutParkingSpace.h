#pragma once
#include "game/entities/StateFollowPathVendralSimply.h"

// Backs out of the space, then drives off the car park and leaves the zoo.
class StateFollowPathVendralSimply_OutParkingSpace : public StateFollowPathVendralSimply {
  public:
    using StateFollowPathVendralSimply::StateFollowPathVendralSimply;

    void Enter(int preStateName) override;
    void WhenArrivedEnd() override;

    bool isFinishedBack = false;
};
