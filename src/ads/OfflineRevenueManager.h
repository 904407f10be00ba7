#pragma once
#include "engine/Button.h"
#include "engine/MonoBehaviour.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "framework/BigInteger.h"

// The offline-earnings page's ad reward: the amount its revenue text shows.
class OfflineRevenueManager : public engine::MonoBehaviour {
  public:
    // Null until one wakes.
    static OfflineRevenueManager* Instance;

    engine::Ref<engine::Text> revenueText;
    // The offline page puts its own close button here when it binds its view.
    engine::Ref<engine::Button> closeButton;

    void Awake() override;
    void OnDestroy() override;
    unsigned framePasses() const override { return 0; }

    // 0 for a text without a known suffix.
    BigInteger ParseRevenueText() const;
    // Closes the offline page through its close button.
    void GetReward();
    void ShowRewarded();
};
