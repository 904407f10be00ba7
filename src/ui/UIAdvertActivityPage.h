#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Timer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/BigInteger.h"
#include "framework/Subscriptions.h"
#include "ui/UIPage.h"
#include "ui/UIViewBinding.h"

class Message;
class UIX2ButtonManager;

// The double-bonus offer: each watched video of its ad button adds the ad boost and counts one view
// on the persistent double-revenue button, whose sixth view pays a lump of gold and starts the
// double-revenue hour. The page shows the button's count and the time left.
class UIAdvertActivityPage : public UIPage {
  public:
    static constexpr const char* kPageName = "UIAdvertActivityPage";

    static constexpr const char* kTitleText = "UIAdvertUpper/UiBg/TextGroup/TitleText";
    static constexpr const char* kTipsText1 = "UIAdvertUpper/UiBg/TextGroup/TipsText_1";
    static constexpr const char* kTipsText2 = "UIAdvertUpper/UiBg/TextGroup/TipsText_2";
    static constexpr const char* kGoldText = "UIAdvertUpper/UiBg/TextGroup/GoldText";
    static constexpr const char* kSlider = "UIAdvertUpper/UiBg/Schedule/Slider";
    static constexpr const char* kTimeSlider = "UIAdvertUpper/UiBg/Schedule/timeSlider";
    static constexpr const char* kTimeText = "UIAdvertUpper/UiBg/Schedule/TimeText";
    static constexpr const char* kCloseButton = "UIAdvertUpper/UiBg/CloseButton";
    static constexpr const char* kRewardNumText = "UIAdvertLower/UiBg/TextGroup/RewardNumText";
    static constexpr const char* kTipsText = "UIAdvertLower/UiBg/TextGroup/TipsText";
    static constexpr const char* kAdvertButtonRoot = "UIAdvertLower/UiBg/TextGroup/AdvertButton";
    static constexpr const char* kAdvertButton = "UIAdvertLower/UiBg/TextGroup/AdvertButton/ButtonBg";
    static constexpr const char* kButtonText =
        "UIAdvertLower/UiBg/TextGroup/AdvertButton/ButtonBg/ButtonText";
    // The boost a counted view adds, and the display of its remaining time.
    static constexpr int kBuffID = 14;
    static constexpr float kHideDelay = 0.2f;
    static constexpr float kRefreshDelay = 0.1f;
    // The longest the boost may pile up, in hours.
    static constexpr int kMaxAccumulateHours = 2;

    UIAdvertActivityPage();
    ~UIAdvertActivityPage() override;

    static std::vector<UIViewBinding> ViewBindings();

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> tipsText_1;
    engine::Ref<engine::Text> tipsText_2;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> timeSlider;
    engine::Ref<engine::Text> rewardNumText;
    engine::Ref<engine::Text> tipsText;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Button> advertButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> timeText;
    // Gold the sixth view pays.
    BigInteger rewardNumCoin;

    void Tick(int deltaTimeMS) override;
    void BindView(engine::GameObject* view) override;
    void Refresh() override;
    void Active() override;
    void Hide() override;
    void OnLocaleChanged() override;

    void InitCompent();
    void SetCountDownShow();
    void OnClickAdvertPalyButton(const std::string& name);
    void OnGetIsLockAdsSucceedBool(bool success);
    void OnAddBuffSucceed(Message* message);
    void OnClickCloseButton(const std::string& name);

  private:
    void RegistAllCompent();
    // Points the persistent double-revenue button at this page's widgets.
    void BindX2Button();
    Subscriptions subscriptions_;
    engine::Timer hideTimer_;
    engine::Timer refreshTimer_;
};
