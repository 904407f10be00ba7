#pragma once
#include <functional>
#include <string>

namespace engine {

// Stand-in for the ads wrapper and the ad network. Nothing is fetched: a "video" is a simulated
// ad that plays for a few seconds. In a window the player sees it as an overlay and can watch it
// to the end or close it early; headless it plays to the end by itself. Completions reach the
// game on the main thread, on a later frame, exactly once.
class AdsService {
  public:
    using RewardedCompletion = std::function<void(bool completed, const std::string& network)>;

    static constexpr float kAdSeconds = 3.0f;
    static constexpr float kLoadSeconds = 1.0f;  // after initialising, a video becomes ready this late
    static constexpr const char* kNetworkName = "LocalAds";

    // May be called repeatedly; later calls change nothing.
    static void Initialize();
    static bool isInitialized();
    static bool IsRewardedVideoAvailable();
    // When no video is ready nothing is shown and the completion is never called.
    static void ShowRewardedVideo(RewardedCompletion completion);
    static void ShowInterstitial(std::function<void()> completion = {});

    // The ad network SDK itself: initialise with a completion, then load a rewarded ad for a unit.
    static void InitializeNetwork(std::function<void()> completion);
    static void LoadRewardedAd(const std::string& adUnitId,
                               std::function<void(bool loaded, const std::string& error)> completion);

    // The simulated ad on screen.
    static bool isShowing();
    static bool showingRewarded();
    static float secondsLeft();
    // The player closes the ad; before its end a rewarded one counts as not completed.
    static void Close();
    // Headless runs and tests: whether a showing ad plays to its end by itself (default true).
    static void SetAutoFinish(bool on);

    // --- engine side ---
    static void Step(float unscaledDelta);
    static void Reset();
};

}  // namespace engine
