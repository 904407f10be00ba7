#include "game/core/StateLoadOrgSceneForGame.h"

#include "config/globalConfig.h"
#include "game/core/SceneMgr.h"

void StateLoadOrgSceneForGame::AddAllConvertCond() {
    AddConvertCond(kNextStateId, [this] { return isToStateLoadPart; });
}

void StateLoadOrgSceneForGame::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    isToStateLoadPart = false;
    reportedProgress = 0.0f;
    SceneMgr::Inst()->LoadSceneAsync(
        Config::globalConfig::getInstace().ZooSceneName, [this] { FinishedCallback(); },
        [this](float p) { ProcessCallback(p); });
}

void StateLoadOrgSceneForGame::ProcessCallback(float progress) {
    reportedProgress += progress / 6.0f;
}

void StateLoadOrgSceneForGame::FinishedCallback() {
    reportedProgress += 1.0f / 6.0f;
    isToStateLoadPart = true;
}
