#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/ScriptBehaviour.h"

// An ad object of the ad network as the game keeps it: the unit it was loaded for.
struct NetworkAd {
    std::string adUnitId;
};

// The game's one entry point for rewarded videos. A caller writes the reward to pay into
// AdRewardID and asks for a video; the video takes that reward with it (AdRewardID is 0 again at
// once), and when it closes, watched to the end, HandleRewards pays it. A video closed early, or
// one that never plays, pays nothing, and no later video pays it.
// Lives on the persistent start-up object.
class AdsManager : public engine::ScriptBehaviour {
  public:
    using Completion = std::function<void(bool completed, const std::string& network)>;

    static constexpr int ADS_X2_REWARD_ID = 1;
    static constexpr int ADS_OFFLINE_REWARD_ID = 2;
    static constexpr int ADS_VIP_TOURIST_REWARD_ID = 3;

    // Null until one wakes.
    static AdsManager* Instance;

    // What a video pays, fixed when it is asked for.
    struct PendingReward {
        int id = 0;
        // The grant of ids 2 and 3 as the offer stood when the video was asked for.
        std::function<void()> pay;
        // Id 3: the grant pays gold, so the coin effect follows.
        bool coins = false;
    };

    // The reward of the next video asked for; taken (and cleared) by that request.
    int AdRewardID = 0;
    int skinID = 0;

    std::string _bannerAdKey;
    std::string _interstitialAdKey;
    std::string _rewardedAdKey;
    // Only the rewarded ad is ever filled in: by the start-up's ad-network state.
    std::optional<NetworkAd> bannerView;
    std::optional<NetworkAd> _interstitialAd;
    std::optional<NetworkAd> _rewardedAd;

    void Awake() override;
    void OnDestroy() override;
    unsigned framePasses() const override { return 0; }

    // Without a ready video nothing is shown and nothing is paid.
    void ShowRewardedAd();
    // The reward is paid first, then `action` (when given) runs with the same two values.
    void ShowRewardedAd(Completion action);
    // The skin does not change the video or the reward.
    void ShowRewardedAd(int skinID);
    // Pays the reward written in AdRewardID now, and clears it.
    void HandleRewards(bool completed, const std::string& network);
    void HandleRewards(bool completed, const std::string& network, const PendingReward& reward);
    // Takes AdRewardID (leaving 0) with the grant it stands for at this moment.
    PendingReward TakeReward();
    void ShowInterstitialAd();

    // The network's own ad objects are never shown by the game; these stay empty.
    void InitAd() {}
    void RequestBanner() {}
    void InitInterstitialAd() {}
    void InitRewardedAd() {}

    // Registers the ads and reward components and the operations layouts bind to their buttons.
    static void RegisterComponents();
};
