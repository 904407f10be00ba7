/*
 * Shows what a won level pays and leads back to StartPage. While the page is active, SuccessReward
 * fills the two amount texts through UpdateReWard. Either button then triggers AddReward, shows
 * StartPage and closes this page.
 */
#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "minigame/Reward.h"
#include "ui/UIPage.h"
#include "ui/UIViewBinding.h"

// The victory page: the reward of the level, paid when the player takes it.
class SuccessPage : public UIPage {
  public:
    static constexpr const char* kPageName = "SuccessPage";
    // These paths serve both ViewBindings and BindView, so they must match the prefab's hierarchy.
    static constexpr const char* kReceiveButton = "down/ReceiveButton";
    static constexpr const char* kAdvertButton = "down/AdvertButton";
    static constexpr const char* kGoldText = "Reward/RewardGold/Text";
    static constexpr const char* kRmbText = "Reward/RewardRmb/Text";

    SuccessPage();
    static std::vector<UIViewBinding> ViewBindings() {
        return {UIViewBinding::Of<engine::Button>(kReceiveButton),
                UIViewBinding::Of<engine::Button>(kAdvertButton), UIViewBinding::Of<engine::Text>(kGoldText),
                UIViewBinding::Of<engine::Text>(kRmbText)};
    }

    engine::Ref<engine::Text> rewardGoldText;
    engine::Ref<engine::Text> rewardRmbText;
    engine::Ref<engine::Button> receiveButton;
    engine::Ref<engine::Button> advertButton;

    void BindView(engine::GameObject* view) override;
    void Active() override;
    void Hide() override;
    ~SuccessPage() override;
    void OnClickReceiveButton();
    void OnClickAdvertButton();
    // Fractions are cut off for display, not rounded: 12.9 is shown as 12.
    void UpdateReWard(Reward reward);
    void Init() {}

  private:
    void Unregister();
    // Keeps the SuccessReward listener single when Active repeats, and makes Unregister harmless
    // to call twice.
    bool registered_ = false;
};
