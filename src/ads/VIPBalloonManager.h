#pragma once
#include <functional>

#include "engine/Button.h"
#include "engine/MonoBehaviour.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "framework/BigInteger.h"

// The VIP visitor offer's ad reward: the amount its revenue text shows.
class VIPBalloonManager : public engine::MonoBehaviour {
  public:
    using VIPAdBut = std::function<void()>;

    // Null until one wakes.
    static VIPBalloonManager* Instance;
    // The main page's delayed coin fly effect; the main page sets it.
    static inline std::function<void()> showDelayedMoneyEffect;

    engine::Ref<engine::Text> revenueText;
    // The ad offer page puts its own close button here when it binds its view.
    engine::Ref<engine::Button> closeButton;
    // Whether this component's own ad entry may start a video.
    bool isVIPBalloon = true;
    // What the ad offer page's play button runs; the main page stores its handler here.
    VIPAdBut VIPAdButton;

    void Awake() override;
    void OnDestroy() override;
    unsigned framePasses() const override { return 0; }

    // The plain whole part for a text without a known suffix.
    BigInteger ParseRevenueText() const;
    // Closes the offer through its close button, then plays the main page's coin effect.
    void GetReward();
    void ShowRewarded();
};
