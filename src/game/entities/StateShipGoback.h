#pragma once
#include "framework/FSMState.h"
#include "framework/Message.h"
#include "game/entities/PathManager.h"

class MessageArrived;
class EntityShip;

// Waits a while at the quay, sails back along the inbound lane and disappears.
class StateShipGoback : public FSMState {
  public:
    StateShipGoback(int stateName, FSMMachine* fsmCtr) : FSMState(stateName, fsmCtr) {}

    void AddAllConvertCond() override {}
    void Enter(int preStateName) override;
    void Tick(int deltaTimeMS) override;
    void Leave() override;
    void OnArrived(const MessageArrived& msg);

    bool couldWait = false;
    int waitAccumulativeTime = 0;
    int waitInterval = 5000;

  private:
    EntityShip* Ship() const;
    // The outbound lane; its storage is reused by the ship's later trips.
    PathListPtr backPath = std::make_shared<PathList>();
};
