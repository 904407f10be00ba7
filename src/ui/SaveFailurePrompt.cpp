#include "ui/SaveFailurePrompt.h"

#include "engine/Engine.h"
#include "game/core/LoadingMgr.h"
#include "game/core/SaveStatus.h"
#include "ui/PromptText.h"

void SaveFailurePrompt::Install() {
    pending_ = false;
    SaveStatus::SetListener([](const std::string&) { pending_ = true; });
    engine::Engine::Get().AddFrameHook(engine::FramePhase::AfterRoutines, [] { ShowPending(); });
}

bool SaveFailurePrompt::ShowPending() {
    // The toast needs the game's interface, which is there once the game runs.
    if (!pending_ || LoadingMgr::Inst() == nullptr || !LoadingMgr::Inst()->isRunning) return false;
    pending_ = false;
    PromptText::CreatePromptText(kTextKey);
    return true;
}
