/*
 * Keeps what the visitor's walk needs between the reply and the arrival: a flag for each way out
 * of the state, two flags for the progress of the walk, and the chosen target.
 */
#pragma once
#include <string>

#include "engine/core/Vector3.h"
#include "framework/Message.h"
#include "game/entities/StateVisitorBase.h"

class MessageArrived;
class VisitorGetRandomLittleZooReply;

// Asks the enclosure module for the next enclosure and walks there.
class StateVisitorChoseLittleZoo : public StateVisitorBase {
  public:
    using StateVisitorBase::StateVisitorBase;

    void AddAllConvertCond() override;
    void Enter(int preStateName) override;
    void Tick(int) override {}
    void Leave() override;

    void OnVisitorGetRandomLittleZooReply(const VisitorGetRandomLittleZooReply& reply);
    void OnArrived(const MessageArrived& msg);

    bool isToEnterLittleZooApply = false;
    bool isToStateVisitorLeaveNonLittleZoo = false;
    bool isToStateVisitorLeaveFromZooEntry = false;
    // Already true on entry straight from the gate, where the walk to the path's start is skipped.
    bool isArrivedStartOfPath = false;
    bool isArrivedLittleZoo = false;
    // Kept from the reply on, because OnArrived needs it once the start of the path is reached.
    std::string pathOfGotoLittleZoo;
    engine::Vector3 waitPos;
    int stayBuildingID = 0;
    int stayGroupID = 0;
};
