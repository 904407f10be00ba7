#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Timer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BigInteger.h"
#include "ui/UIPage.h"
#include "ui/UIViewBinding.h"

class PlayerNumberOfVideosWatched;

// The ad offer page: one of four offers, chosen by the opener's page data, and a play button that
// starts the video, through the main screen's handler when the visit button opened it, otherwise
// through the offer's own entry. The template carries the VIP component, which holds the grant of
// the offer on show (a boost, the advert ship or gold) for the video to pay.
class UIAdvertTouristPage : public UIPage {
  public:
    static constexpr const char* kPageName = "UIAdvertTouristPage";

    static constexpr const char* kTouristIcon = "UiBgMask/UpButtonGroup/AdvertTipsBg/TouristIcon";
    static constexpr const char* kTitleText = "UiBgMask/UpButtonGroup/AdvertTipsBg/TitleText";
    static constexpr const char* kWordText = "UiBgMask/UpButtonGroup/AdvertTipsBg/WordText";
    static constexpr const char* kRewardText = "UiBgMask/UpButtonGroup/AdvertTipsBg/RewardText";
    static constexpr const char* kCloseButton = "UiBgMask/UpButtonGroup/AdvertTipsBg/CloseButton";
    static constexpr const char* kPalyButton = "UiBgMask/UpButtonGroup/AdvertPalyButton/PalyButton_1";
    static constexpr const char* kPalyButtonText =
        "UiBgMask/UpButtonGroup/AdvertPalyButton/PalyButton_1/PalyButtonText";
    // The VIP component's object.
    static constexpr const char* kVIPBalloon = "UiBgMask/UpButtonGroup";

    // The offers, by the page data of their openers.
    static constexpr const char* kTouristOffer = "TouristButton";
    static constexpr const char* kVisitOffer = "VisitButton";
    static constexpr const char* kTicketOffer = "TicketButton";
    static constexpr const char* kFreeItemOffer = "FreeItemButton";
    static constexpr const char* kFreeItemIcon = "UIAtlas/UIAdvertActivity/GoldHeap";
    // Boost rows whose durations the quick-visit and ticket offers name.
    static constexpr int kVisitBuffID = 10;
    static constexpr int kTicketBuffID = 12;
    static constexpr float kHideDelay = 0.2f;

    UIAdvertTouristPage();
    ~UIAdvertTouristPage() override;

    static std::vector<UIViewBinding> ViewBindings();

    // Shows the page with `data` and has `onClose` called once when it next closes (the free-item
    // balloon's opener).
    static void ShowWithCloseListener(const std::string& data, std::function<void(int)> onClose);

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> wordText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> palyButtonText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> advertPalyButton;
    engine::Ref<engine::Image> touristIcon;
    std::string condition;
    int numberVisitor = 0;
    // The saved view counters.
    PlayerNumberOfVideosWatched* playerNumberOfVideosWatched = nullptr;
    BigInteger freeItemRwdCoinQuantity;

    void BindView(engine::GameObject* view) override;
    void Refresh() override;
    void Active() override;
    void Hide() override;
    void OnLocaleChanged() override;

    void InitCompent();
    void OnClickAdvertPalyButton(const std::string& name);
    void OnClickCloseButton(const std::string& name);

  private:
    void RegistAllCompent();
    void SetIcon(const std::string& path);
    static PlayerNumberOfVideosWatched* SavedVideoCounters();
    engine::Timer hideTimer_;
};
