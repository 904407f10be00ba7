#pragma once
#include "framework/Message.h"
#include "game/entities/StateVisitorBase.h"

class MessageArrived;

// Walks back to its car on a ground parking space and sends the car off.
class StateVisitorGotoGroundParking : public StateVisitorBase {
  public:
    using StateVisitorBase::StateVisitorBase;

    void AddAllConvertCond() override {}
    void Enter(int preStateName) override;
    void Tick(int) override {}
    void Leave() override;
    void OnArrived(const MessageArrived& msg);

    bool isFinishedBasePath = false;
};
