#pragma once
#include "framework/Message.h"
#include "game/entities/StateVisitorBase.h"

class MessageArrived;

// A shuttle rider's walk from the shuttle out of the zoo.
class StateVisitorGotoParking : public StateVisitorBase {
  public:
    using StateVisitorBase::StateVisitorBase;

    void AddAllConvertCond() override {}
    void Enter(int preStateName) override;
    void Tick(int) override {}
    void Leave() override;
    void OnArrived(const MessageArrived& msg);
};
