/*
 * Declares the approach to the gates as a state with one flag for joining the queue and one for
 * turning away when it is full.
 */
#pragma once
#include "framework/Message.h"
#include "game/entities/StateVisitorBase.h"

class MessageArrived;
class AddVisitorToEntryQueuePlaceHolderReply;

// Walks towards the gates, reserves a queue place and walks to the chosen gate.
class StateVisitorGotoZooEntry : public StateVisitorBase {
  public:
    using StateVisitorBase::StateVisitorBase;

    void AddAllConvertCond() override;
    void Enter(int preStateName) override;
    void Tick(int) override {}
    void Leave() override;

    void OnAddVisitorToEntryQueuePlaceHolderReply(const AddVisitorToEntryQueuePlaceHolderReply& reply);
    void OnArrived(const MessageArrived& msg);
    // Subscribed in Enter, but the empty body means that steps in the queue change nothing during
    // the approach.
    void OnBroadcastForwardOneStepInEntryGateQueue(Message*) {}

    bool isToVisitorStateEntryQueue = false;
    bool isToVisitorStateLeaveZooEntryQueueFull = false;
    bool onePlayer = true;
    // False until the first walk ends; decides what an arrival means.
    bool isArrivedObservePos = false;
    bool isHold = false;
};
