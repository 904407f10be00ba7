/*
 * Sets up the free-item cycle once, so repeated Init calls keep its state, and reads tutorial
 * status.
 */
#include "game/modules/MiscModel.h"

#include "game/core/data/GlobalDataManager.h"

void MiscModel::Init() {
    if (inited) return;
    freeItemAdState = FreeItemAdState::Unstart;
    elapseTime = 0.0f;
    inited = true;
}

bool MiscModel::IsTutorialComplete() {
    return !GlobalDataManager::GetInstance()->playerData->playerZoo.isGuide;
}
