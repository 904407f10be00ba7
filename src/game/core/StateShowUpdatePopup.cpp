#include "game/core/StateShowUpdatePopup.h"

#include "engine/Debug.h"

void StateShowUpdatePopup::AddAllConvertCond() {
    AddConvertCond(kNextStateId, [this] { return isReadyToNext; });
}

void StateShowUpdatePopup::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    // The update page is not part of the game yet; without it nothing would ever close the
    // dialog, so the start-up goes on instead of waiting forever.
    engine::Debug::LogError("UIGameUpdatePage is not available; start-up goes on without the update dialog");
    GoNext();
}
