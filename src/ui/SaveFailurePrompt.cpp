#include "ui/SaveFailurePrompt.h"

#include "engine/core/Engine.h"
#include "game/core/boot/LoadingMgr.h"
#include "ui/PromptText.h"

void SaveFailurePrompt::Install() {
    pending_ = false;
    engine::Engine::Get().AddFrameHook(engine::FramePhase::AfterRoutines, [] { ShowPending(); });
}

bool SaveFailurePrompt::ShowPending() {
    // The toast needs the game's interface, which is there once the game runs.
    if (!pending_ || LoadingMgr::Inst() == nullptr || !LoadingMgr::Inst()->isRunning) return false;
    pending_ = false;
    PromptText::CreatePromptText(kTextKey);
    return true;
}
