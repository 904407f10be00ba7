/*
 * Starts the ad network, loads one rewarded ad from its callback and hands a loaded ad over to be
 * kept. Success, failure and the time limit in Tick each set isInited, which lets the machine move
 * on.
 */
#include "game/core/boot/StateLoadAdNetwork.h"

#include "engine/core/Debug.h"
#include "engine/services/AdsService.h"
#include "game/Presentation.h"

void StateLoadAdNetwork::AddAllConvertCond() {
    AddConvertCond(kNextStateId, [this] { return isInited; });
}

void StateLoadAdNetwork::Enter(int preStateName) {
    isInited = false;
    waitedMs_ = 0;
    const int attempt = ++attempt_;
    FSMState::Enter(preStateName);
    engine::AdsService::InitializeNetwork([this, attempt] {
        // Once Tick has given up, a late answer must not add progress or start a load.
        if (attempt != attempt_ || isInited) return;
        Presentation::Current().AddLoadingProgress(1.0f / 9.0f);
        TryLoadRewardedAd(attempt);
    });
}

void StateLoadAdNetwork::TryLoadRewardedAd(int attempt) {
    engine::AdsService::LoadRewardedAd(
        _rewardedAdKey, [this, attempt](bool loaded, const std::string& error) {
            if (attempt != attempt_ || isInited) return;
            if (!loaded) {
                engine::Debug::LogError("Rewarded ad failed to load an ad with error : " + error);
            } else {
                Presentation::Current().AddLoadingProgress(2.0f / 9.0f);
                if (!Presentation::Current().KeepPreloadedRewardedAd(_rewardedAdKey))
                    engine::Debug::LogError("no AdsManager to keep the preloaded rewarded ad");
            }
            isInited = true;
        });
}

void StateLoadAdNetwork::Tick(int deltaTimeMS) {
    if (isInited) return;
    // One limit covers both the network start and the ad load: with ticks of 16 ms, the 625th
    // reaches 10,000 and ends the wait.
    waitedMs_ += deltaTimeMS;
    if (waitedMs_ < kAnswerLimitMs) return;
    engine::Debug::LogError("the ad network did not answer in time; start-up goes on without a rewarded ad");
    isInited = true;
}
