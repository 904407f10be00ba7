/*
 * Starts the ads wrapper, then waits a fixed time in a coroutine that SceneMgr hosts. Nothing
 * checks whether the wrapper is ready: the end of the wait alone sets isInited.
 */
#include "game/core/boot/StateLoadAdMediation.h"

#include "engine/services/AdsService.h"
#include "game/Presentation.h"
#include "game/core/boot/SceneMgr.h"

void StateLoadAdMediation::AddAllConvertCond() {
    AddConvertCond(kNextStateId, [this] { return isInited; });
}

void StateLoadAdMediation::Enter(int preStateName) {
    isInited = false;
    FSMState::Enter(preStateName);
    SceneMgr::Inst()->StartCoroutine(DelayInit());
}

engine::Routine StateLoadAdMediation::DelayInit() {
    engine::AdsService::Initialize();
    co_await engine::WaitForSecondsRealtime{kInitSeconds};
    Presentation::Current().AddLoadingProgress(0.125f);
    isInited = true;
}
