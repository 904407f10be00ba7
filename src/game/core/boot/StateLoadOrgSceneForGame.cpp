/*
 * Loads the zoo scene through SceneMgr and scales its progress to one sixth of the loading bar.
 * The finished callback sets isToStateLoadPart, the condition for the next state.
 */
#include "game/core/boot/StateLoadOrgSceneForGame.h"

#include "config/globalConfig.h"
#include "game/Presentation.h"
#include "game/core/boot/SceneMgr.h"

void StateLoadOrgSceneForGame::AddAllConvertCond() {
    AddConvertCond(kNextStateId, [this] { return isToStateLoadPart; });
}

void StateLoadOrgSceneForGame::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    // Must be cleared before the load starts, or a completion that comes at once would be lost.
    isToStateLoadPart = false;
    SceneMgr::Inst()->LoadSceneAsync(
        Config::globalConfig::getInstace().ZooSceneName, [this] { FinishedCallback(); },
        [this](float p) { ProcessCallback(p); });
}

void StateLoadOrgSceneForGame::ProcessCallback(float progress) {
    Presentation::Current().AddLoadingProgress(progress / 6.0f);
}

void StateLoadOrgSceneForGame::FinishedCallback() {
    Presentation::Current().AddLoadingProgress(1.0f / 6.0f);
    isToStateLoadPart = true;
}
