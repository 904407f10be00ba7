#pragma once
#include <string>

#include "framework/Message.h"
#include "game/entities/StateVisitorBase.h"

class MessageArrived;
class VisitorWhereLeaveFromReply;

// Walks back to the entry square, asks the car park how it leaves, and leaves that way.
class StateVisitorLeaveFromZooEntry : public StateVisitorBase {
  public:
    using StateVisitorBase::StateVisitorBase;

    void AddAllConvertCond() override;
    void Enter(int preStateName) override;
    void Tick(int) override {}
    void Leave() override;

    void OnVisitorWhereLeaveFromReply(const VisitorWhereLeaveFromReply& reply);
    void OnArrived(const MessageArrived& msg);

    std::string pathOfTo1000;
    std::string pathOfLeaveZoo;
    bool isArrivedStartOfPathTo1000 = false;
    bool isArrivedEndOfPathTo1000 = false;
    bool isToStateVisitorGotoGroundParking = false;
};
