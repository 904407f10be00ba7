#pragma once
#include "game/entities/StateShuttleBase.h"

// Drives the fixed return path and on to the start of the return path that grows with the zoo.
class StateShuttleGobackCalcPath : public StateShuttleBase {
  public:
    StateShuttleGobackCalcPath(int stateName, FSMMachine* fsmCtr)
        : StateShuttleBase(stateName, fsmCtr, true) {}

    void AddAllConvertCond() override;
    void Enter(int preStateName) override;

    bool isToStateGobackDynamicPath = false;

  protected:
    void OnArrived() override { isToStateGobackDynamicPath = true; }
    // Only the leg's last point lies beyond the grown zoo's edge.
    void OnExtend(engine::Vector3 offset) override;
};
