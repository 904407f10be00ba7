#pragma once
#include "game/entities/StateVisitorBase.h"

// No further enclosure: passes straight on to leaving through the entry square.
class StateVisitorLeaveNonLittleZoo : public StateVisitorBase {
  public:
    using StateVisitorBase::StateVisitorBase;

    void AddAllConvertCond() override;
    void Enter(int preStateName) override;
    void Tick(int) override {}

    bool isToStateVisitorLeaveFromZooEntry = false;
    bool isToStateVisitorGotoStartOfExitGateEntryPath = false;
};
