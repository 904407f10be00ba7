#pragma once
#include "framework/Message.h"
#include "game/entities/StateVisitorBase.h"

class MessageArrived;
class AddVisitorToEntryQueueReply;
class BroadcastForwardOneStepInQueue;

// Takes its place in the gate queue and steps forward as the queue moves.
class StateVisitorEntryQueue : public StateVisitorBase {
  public:
    using StateVisitorBase::StateVisitorBase;

    void AddAllConvertCond() override;
    void Enter(int preStateName) override;
    void Tick(int deltaTimeMS) override;
    void Leave() override;

    void OnAddVisitorToEntryQueueReply(const AddVisitorToEntryQueueReply& reply);
    void OnBroadcastForwardOneStepInEntryGateQueue(const BroadcastForwardOneStepInQueue& step);
    void OnArrived(const MessageArrived& msg);

    bool isToStayFirstPosInEntryQueue = false;
    bool isArrivedOrgPosOfQueue = false;
    int stepOfToFirstPos = 0;
    // The gate's answer with the visitor's place arrived. A step broadcast before it is already
    // counted in that place.
    bool isRecvIndexInQueue = false;

  private:
    void MoveForward(float distance);
};
