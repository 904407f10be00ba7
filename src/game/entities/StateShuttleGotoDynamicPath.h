#pragma once
#include "game/entities/StateShuttleBase.h"

// Drives out along the outward path that grows with the zoo.
class StateShuttleGotoDynamicPath : public StateShuttleBase {
  public:
    StateShuttleGotoDynamicPath(int stateName, FSMMachine* fsmCtr)
        : StateShuttleBase(stateName, fsmCtr, true) {}

    void AddAllConvertCond() override;
    void Enter(int preStateName) override;

    bool isToStateGotoCalcPath = false;

  protected:
    void OnArrived() override { isToStateGotoCalcPath = true; }
    // The shuttle and the rest of its way move with the grown zoo.
    void OnExtend(engine::Vector3 offset) override;
};
