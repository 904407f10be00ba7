#include "game/core/boot/StateShowUpdatePopup.h"

#include <any>

#include "engine/core/Debug.h"
#include "game/Presentation.h"

void StateShowUpdatePopup::AddAllConvertCond() {
    AddConvertCond(kNextStateId, [this] { return isReadyToNext; });
}

void StateShowUpdatePopup::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    if (!Presentation::Current().ShowUpdateDialog(*this)) {
        // Nothing could ever close a dialog whose view did not load.
        engine::Debug::LogError("UIGameUpdatePage has no view; start-up goes on without the update dialog");
        GoNext();
    }
}
