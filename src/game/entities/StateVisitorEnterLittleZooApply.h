/*
 * Declares a state driven by two messages, the seat reply and the visitor's arrival, with a flag
 * for each of two ways out; Tick is empty, so no step depends on passing time.
 */
#pragma once
#include "framework/Message.h"
#include "game/entities/StateVisitorBase.h"

class MessageArrived;
class VisitorGetVisitSeatReply;

// Asks the enclosure for a visit seat and walks to it.
class StateVisitorEnterLittleZooApply : public StateVisitorBase {
  public:
    using StateVisitorBase::StateVisitorBase;

    void AddAllConvertCond() override;
    void Enter(int preStateName) override;
    void Tick(int) override {}
    void Leave() override;

    void OnVisitorGetVisitSeatReply(const VisitorGetVisitSeatReply& reply);
    void OnArrived(const MessageArrived& msg);

    bool isToStateChoseLittleZoo = false;
    bool isToStateStayVisitSeat = false;
};
