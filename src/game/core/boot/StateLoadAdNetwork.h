#pragma once
#include <string>

#include "framework/FSMState.h"

// Start-up state 5 (only after the update dialog): starts the ad network and preloads a rewarded ad.
class StateLoadAdNetwork : public FSMState {
  public:
    static constexpr int kStateId = 5;
    static constexpr int kNextStateId = 6;

    explicit StateLoadAdNetwork(FSMMachine* fsmCtr) : FSMState(kStateId, fsmCtr) {}

    void AddAllConvertCond() override;
    // Without an answer from the network this long, the start-up goes on without it.
    static constexpr int kAnswerLimitMs = 10'000;

    void Enter(int preStateName) override;
    void Tick(int deltaTimeMS) override;

    // The network's rewarded ad-unit identifier; empty until configured.
    std::string _rewardedAdKey;
    bool isInited = false;

  private:
    void TryLoadRewardedAd(int attempt);

    int waitedMs_ = 0;
    // Answers of an earlier entry that come late are ignored.
    int attempt_ = 0;
};
