#pragma once
#include "framework/FSMState.h"
#include "framework/Message.h"

class MessageArrived;
class EntityShip;

// Sails in and, once arrived, lets a visitor off at every interval until the batch is out.
class StateShipGoto : public FSMState {
  public:
    using FSMState::FSMState;

    void AddAllConvertCond() override;
    void Enter(int preStateName) override;
    void Tick(int deltaTimeMS) override;
    void Leave() override;
    void OnArrived(const MessageArrived& msg);

    bool isToStateGoback = false;
    bool isArrivedZoo = false;
    int spawnVisitorNum = 0;
    int getOffAccumulativeTime = 0;
    int getOffInterval = 100;

  private:
    EntityShip* Ship() const;
};
