#pragma once
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/BigInteger.h"

// The offline-earnings page's ad entry. The reward itself is the page's: its earnings times the
// video factor, paid by the handler the page leaves here.
class OfflineRevenueManager : public engine::ScriptBehaviour {
  public:
    // Null until one wakes.
    static OfflineRevenueManager* Instance;

    engine::Ref<engine::Text> revenueText;
    // The offline page puts its own close button here when it binds its view.
    engine::Ref<engine::Button> closeButton;
    // The offline page's payment for a watched video; the page puts it here when it binds its view.
    std::function<void()> payReward;

    void Awake() override;
    void OnDestroy() override;
    unsigned framePasses() const override { return 0; }

    // Reads the shown amount back (0 for a text without a known suffix); nothing is paid from it.
    BigInteger ParseRevenueText() const;
    // Closes the offline page through its close button.
    void GetReward();
    void ShowRewarded();
};
