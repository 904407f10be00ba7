#pragma once
#include "framework/Message.h"
#include "game/entities/StateVisitorBase.h"

// Asks the enclosure for a visit seat and walks to it.
class StateVisitorEnterLittleZooApply : public StateVisitorBase {
  public:
    using StateVisitorBase::StateVisitorBase;

    void AddAllConvertCond() override;
    void Enter(int preStateName) override;
    void Tick(int) override {}
    void Leave() override;

    void OnVisitorGetVisitSeatReply(Message* msg);
    void OnArrived(Message* msg);

    bool isToStateChoseLittleZoo = false;
    bool isToStateStayVisitSeat = false;
};
