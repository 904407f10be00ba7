#pragma once

#include "engine/core/Routine.h"
#include "framework/FSMState.h"

// Start-up state 6: starts the ads wrapper and gives it two seconds of real time.
class StateLoadAdMediation : public FSMState {
  public:
    static constexpr int kStateId = 6;
    static constexpr int kNextStateId = 1;
    static constexpr float kInitSeconds = 2.0f;

    explicit StateLoadAdMediation(FSMMachine* fsmCtr) : FSMState(kStateId, fsmCtr) {}

    void AddAllConvertCond() override;
    void Enter(int preStateName) override;
    void Tick(int) override {}

    bool isInited = false;

  private:
    engine::Routine DelayInit();
};
