#pragma once
#include "game/entities/StateShuttleBase.h"

// Drives straight to the station and, once there, lets a rider off at every interval.
class StateShuttleGotoCalcPath : public StateShuttleBase {
  public:
    StateShuttleGotoCalcPath(int stateName, FSMMachine* fsmCtr)
        : StateShuttleBase(stateName, fsmCtr, false) {}

    void AddAllConvertCond() override;
    void Enter(int preStateName) override;
    void Tick(int deltaTimeMS) override;

    bool isToStateGobackCalcPath = false;
    bool isArrivedStation = false;
    int getOffVisitorNum = 0;
    int getOffAccumulativeTime = 0;
    int getOffInterval = 200;

  protected:
    void OnArrived() override { isArrivedStation = true; }
};
