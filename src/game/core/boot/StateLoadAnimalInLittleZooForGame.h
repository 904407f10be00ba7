#pragma once
#include <memory>

#include "framework/FSMState.h"
#include "framework/IntCD.h"

class PlayerData;

// Start-up state 3: places the owned animals, announces that the zoo is loaded and, 100 ms later,
// closes the loading page and stops the machine; leaving it shows the main page.
class StateLoadAnimalInLittleZooForGame : public FSMState {
  public:
    static constexpr int kStateId = 3;
    static constexpr int kWaitMs = 100;

    explicit StateLoadAnimalInLittleZooForGame(FSMMachine* fsmCtr) : FSMState(kStateId, fsmCtr) {}

    void AddAllConvertCond() override {}
    void Enter(int preStateName) override;
    void Tick(int deltaTimeMS) override;
    void Leave() override;

    void LoadAnimalInLittleZoo();
    void SendLoadFinised();

    PlayerData* playerData = nullptr;
    bool isSendFinished = false;
    bool isClosed = false;
    std::unique_ptr<IntCD> waitCD;
};
