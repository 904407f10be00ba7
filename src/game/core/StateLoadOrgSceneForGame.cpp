/*
 * Loads the zoo scene through SceneMgr and reports it as one sixth of the loading progress; the
 * finished callback then lets the machine go on.
 */
#include "game/core/StateLoadOrgSceneForGame.h"

#include "config/globalConfig.h"
#include "game/core/SceneMgr.h"
#include "ui/UILoading.h"

void StateLoadOrgSceneForGame::AddAllConvertCond() {
    AddConvertCond(kNextStateId, [this] { return isToStateLoadPart; });
}

void StateLoadOrgSceneForGame::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    // Cleared before the load starts, so a completion that comes at once is not wiped out.
    isToStateLoadPart = false;
    SceneMgr::Inst()->LoadSceneAsync(
        Config::globalConfig::getInstace().ZooSceneName, [this] { FinishedCallback(); },
        [this](float p) { ProcessCallback(p); });
}

void StateLoadOrgSceneForGame::ProcessCallback(float progress) {
    UILoading::AddProgress(progress / 6.0f);
}

void StateLoadOrgSceneForGame::FinishedCallback() {
    UILoading::AddProgress(1.0f / 6.0f);
    isToStateLoadPart = true;
}
