#pragma once
#include "game/entities/StateFollowPathVendralSimply.h"

// Driving into the space; parks one tick after reaching it.
class StateFollowPathVendralSimply_InParkingSpace : public StateFollowPathVendralSimply {
  public:
    using StateFollowPathVendralSimply::StateFollowPathVendralSimply;

    void AddAllConvertCond() override;
    void Enter(int preStateName) override;
    void WhenArrivedEnd() override { isToStateStayParking = true; }

    bool isToStateStayParking = false;
};
