#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/MonoBehaviour.h"

// An ad object of the ad network as the game keeps it: the unit it was loaded for.
struct NetworkAd {
    std::string adUnitId;
};

// The game's one entry point for rewarded videos. A caller writes the reward to pay into
// AdRewardID and asks for a video; when the video closes, HandleRewards pays that reward.
// Lives on the persistent start-up object.
class AdsManager : public engine::MonoBehaviour {
  public:
    using Completion = std::function<void(bool completed, const std::string& network)>;

    static constexpr int ADS_X2_REWARD_ID = 1;
    static constexpr int ADS_OFFLINE_REWARD_ID = 2;
    static constexpr int ADS_VIP_TOURIST_REWARD_ID = 3;

    // Null until one wakes.
    static AdsManager* Instance;

    // The reward of the next video; kept afterwards until a caller writes another.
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
    void HandleRewards(bool completed, const std::string& network);
    void ShowInterstitialAd();

    // The network's own ad objects are never shown by the game; these stay empty.
    void InitAd() {}
    void RequestBanner() {}
    void InitInterstitialAd() {}
    void InitRewardedAd() {}

    // Registers the ads and reward components and the operations layouts bind to their buttons.
    static void RegisterComponents();
};
