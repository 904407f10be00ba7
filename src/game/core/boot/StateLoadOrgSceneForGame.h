#pragma once

#include "framework/FSMState.h"

// Start-up state 1: loads the zoo scene; the start-up objects survive the load.
class StateLoadOrgSceneForGame : public FSMState {
  public:
    static constexpr int kStateId = 1;
    static constexpr int kNextStateId = 2;

    explicit StateLoadOrgSceneForGame(FSMMachine* fsmCtr) : FSMState(kStateId, fsmCtr) {}

    void AddAllConvertCond() override;
    void Enter(int preStateName) override;
    void Tick(int) override {}

    void ProcessCallback(float progress);
    void FinishedCallback();

    bool isToStateLoadPart = false;
};
