#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Timer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIPage.h"
#include "ui/UIViewBinding.h"

// Tells how many stars animal training needs; both buttons close it a moment after the press.
class UIAnimalTipsPage : public UIPage {
  public:
    static constexpr const char* kPageName = "UIAnimalTipsPage";

    static constexpr const char* kRewardText = "UpButtonGroup/GameObject/RewardText";
    static constexpr const char* kConfirmButton = "UpButtonGroup/AdvertPalyButton";
    static constexpr const char* kCloseButton = "UpButtonGroup/CloseButton";
    // Long enough for the press animation to be seen.
    static constexpr float kHideDelay = 0.2f;

    UIAnimalTipsPage();
    ~UIAnimalTipsPage() override;

    static std::vector<UIViewBinding> ViewBindings() {
        return {UIViewBinding::Of<engine::Text>(kRewardText),
                UIViewBinding::Of<engine::Button>(kConfirmButton),
                UIViewBinding::Of<engine::Button>(kCloseButton)};
    }

    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Button> closeButton;

    void BindView(engine::GameObject* view) override;
    void Active() override;

    void OnClickHide();

  private:
    engine::Timer hideTimer_;
};
