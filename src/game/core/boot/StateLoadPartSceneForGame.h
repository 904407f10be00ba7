#pragma once
#include <vector>

#include "framework/FSMState.h"

class PlayerData;

// Start-up state 2: builds the enclosures, the group parts, the exit area, the car park and the
// gate markers from the saved record, in one tick.
class StateLoadPartSceneForGame : public FSMState {
  public:
    static constexpr int kStateId = 2;
    static constexpr int kNextStateId = 3;

    StateLoadPartSceneForGame(FSMMachine* fsmCtr, std::vector<int>& loadGroup)
        : FSMState(kStateId, fsmCtr), loadGroup(loadGroup) {}

    void AddAllConvertCond() override;
    void Enter(int preStateName) override;
    void Tick(int) override {}

    void LoadLittleZoo();
    void LoadParking();
    void FindEntryUISceneNode();
    void SetEntrySceneObject();
    static void HideExitGateForbidObject(int idx);

    PlayerData* playerData = nullptr;
    bool isToStateLoadAnimal = false;
    std::vector<int>& loadGroup;
};
