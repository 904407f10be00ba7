#pragma once
#include "framework/FSMState.h"

// Start-up state 4: shows the update dialog and waits until it is closed.
class StateShowUpdatePopup : public FSMState {
  public:
    static constexpr int kStateId = 4;
    static constexpr int kNextStateId = 5;

    explicit StateShowUpdatePopup(FSMMachine* fsmCtr) : FSMState(kStateId, fsmCtr) {}

    void AddAllConvertCond() override;
    void Enter(int preStateName) override;
    void Tick(int) override {}

    // Called by the update page when it is closed.
    void GoNext() { isReadyToNext = true; }

    bool isReadyToNext = false;
};
