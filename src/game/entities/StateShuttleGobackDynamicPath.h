#pragma once
#include "game/entities/StateShuttleBase.h"

// Drives home along the return path that grows with the zoo and leaves the zoo.
class StateShuttleGobackDynamicPath : public StateShuttleBase {
  public:
    StateShuttleGobackDynamicPath(int stateName, FSMMachine* fsmCtr)
        : StateShuttleBase(stateName, fsmCtr, true) {}

    void Enter(int preStateName) override;

  protected:
    void OnArrived() override;
};
