/*
 * Starts the ad network and asks for one rewarded ad from its callback; the answer sets isInited,
 * which opens the way to the next state.
 */
#include "game/core/StateLoadAdNetwork.h"

#include "engine/AdsService.h"
#include "engine/Debug.h"

void StateLoadAdNetwork::AddAllConvertCond() {
    AddConvertCond(kNextStateId, [this] { return isInited; });
}

void StateLoadAdNetwork::Enter(int preStateName) {
    isInited = false;
    FSMState::Enter(preStateName);
    engine::AdsService::InitializeNetwork([this] { TryLoadRewardedAd(); });
}

void StateLoadAdNetwork::TryLoadRewardedAd() {
    engine::AdsService::LoadRewardedAd(_rewardedAdKey, [this](bool loaded, const std::string& error) {
        if (!loaded)
            engine::Debug::LogError("Rewarded ad failed to load an ad with error : " + error);
        else
            ++rewardedAdsLoaded;
        // Set after a failed load too, so a missing ad does not hold up the start-up.
        isInited = true;
    });
}
