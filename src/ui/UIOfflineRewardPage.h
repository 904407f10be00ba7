#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Timer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/BigInteger.h"
#include "ui/UIPage.h"
#include "ui/UIViewBinding.h"

// Welcome-back dialog: offers the gold the zoo earned while the game was away, to collect as it is
// or to multiply with a rewarded video (its ad button; a watched video pays the earnings times
// waitingADProfit, once, and closes the page).
class UIOfflineRewardPage : public UIPage {
  public:
    static constexpr const char* kPageName = "UIOfflineRewardPage";

    static constexpr const char* kRewardText = "UI/TextGroup/RewardText";
    static constexpr const char* kRmbButton = "UI/ButtonGroup/RmbButton";
    static constexpr const char* kAdvertButton = "UI/ButtonGroup/AdvertButton";
    static constexpr const char* kAdvertButtonText = "UI/ButtonGroup/AdvertButton/ButtonText";
    static constexpr const char* kCloseButton = "UI/TextGroup/CloseButton";
    // Seconds from a payment to the page going away.
    static constexpr float kHideDelay = 0.2f;

    UIOfflineRewardPage();
    ~UIOfflineRewardPage() override;

    static std::vector<UIViewBinding> ViewBindings() {
        return {UIViewBinding::Of<engine::Text>(kRewardText), UIViewBinding::Of<engine::Button>(kRmbButton),
                UIViewBinding::Of<engine::Button>(kAdvertButton),
                UIViewBinding::Of<engine::Text>(kAdvertButtonText),
                UIViewBinding::Of<engine::Button>(kCloseButton)};
    }

    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Button> rmbButton;
    engine::Ref<engine::Button> advertButton;
    engine::Ref<engine::Button> hideUIButton;
    // Set by the first paid video and kept for the run: every later opening ends in the coin effect.
    bool lockAdsBool = false;
    int waitingADProfit = 2;
    // The amount on offer.
    BigInteger fflineReward;
    // The gold when the amount was taken.
    BigInteger coinVal;

    void BindView(engine::GameObject* view) override;
    void Active() override;
    void Hide() override;
    void OnLocaleChanged() override;

    // Finds the widgets, binds the buttons and writes the texts.
    void RegistAllCompent();
    void OnClickDiamond();
    void OnClickAds();
    // Answer of the rewarded video: a watched one pays the amount times waitingADProfit.
    void OnGetIsLockAdsSucceedBool(bool succeeded);
    void OnClickHideUI();
    // Sends the gold and closes the page shortly after.
    void ActualEarnings(const BigInteger& amount);
    void HideUICallBack();

  private:
    // Works out the amount for this opening and shows it.
    void TakeOfflineReward();
    void ShowReward();

    // One payment per opening: a second click before the page is gone pays nothing.
    bool paid_ = false;
    engine::Timer hideTimer_;
};
