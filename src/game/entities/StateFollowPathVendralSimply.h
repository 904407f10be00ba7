#pragma once
#include "framework/FSMState.h"

class EntityGroundParkingCar;
class FollowPathVendralSimply;

// Base of the ground-parking car's states: told when the car stands at the end of its path.
class StateFollowPathVendralSimply : public FSMState {
  public:
    using FSMState::FSMState;

    void AddAllConvertCond() override {}
    void Tick(int) override {}
    // Called on every tick at which the car stands at the end of its current path.
    virtual void WhenArrivedEnd() {}

  protected:
    FollowPathVendralSimply* Mover() const;
    EntityGroundParkingCar* Car() const;
};
