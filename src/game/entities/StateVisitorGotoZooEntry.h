#pragma once
#include "framework/Message.h"
#include "game/entities/StateVisitorBase.h"

// Walks towards the gates, reserves a queue place and walks to the chosen gate.
class StateVisitorGotoZooEntry : public StateVisitorBase {
  public:
    using StateVisitorBase::StateVisitorBase;

    void AddAllConvertCond() override;
    void Enter(int preStateName) override;
    void Tick(int) override {}
    void Leave() override;

    void OnAddVisitorToEntryQueuePlaceHolderReply(Message* msg);
    void OnArrived(Message* msg);
    void OnBroadcastForwardOneStepInEntryGateQueue(Message*) {}

    bool isToVisitorStateEntryQueue = false;
    bool isToVisitorStateLeaveZooEntryQueueFull = false;
    bool onePlayer = true;
    bool isArrivedObservePos = false;
    bool isHold = false;
};
