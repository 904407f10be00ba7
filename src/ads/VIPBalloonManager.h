#pragma once
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/BigInteger.h"

// The ad offer page's reward: the grant of the offer on show (gold, boosts or a ship of visitors),
// which the offer page leaves here and a watched video pays.
class VIPBalloonManager : public engine::ScriptBehaviour {
  public:
    using VIPAdBut = std::function<void()>;

    // Null until one wakes.
    static VIPBalloonManager* Instance;

    engine::Ref<engine::Text> revenueText;
    // The ad offer page puts its own close button here when it binds its view.
    engine::Ref<engine::Button> closeButton;
    // Whether this component's own ad entry may start a video.
    bool isVIPBalloon = true;
    // What the ad offer page's play button runs; the main page stores its handler here.
    VIPAdBut VIPAdButton;
    struct Grant {
        std::function<void()> pay;
        // Pays gold: the coin effect follows.
        bool coins = false;
    };
    // The offer on show; empty while no offer can be granted.
    Grant grant;

    void Awake() override;
    void OnDestroy() override;
    unsigned framePasses() const override { return 0; }

    // Reads the shown amount back (the plain whole part without a known suffix); nothing is paid
    // from it.
    BigInteger ParseRevenueText() const;
    // Closes the offer through its close button, then plays the main page's coin effect when gold
    // was paid.
    void GetReward(bool coinEffect = true);
    void ShowRewarded();
};
