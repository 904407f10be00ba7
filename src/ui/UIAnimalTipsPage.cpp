/*
 * Shows a number from the global config, rewritten each time the page opens, and sends both
 * buttons into one delayed hide.
 */
#include "ui/UIAnimalTipsPage.h"

#include <string>

#include "config/globalConfig.h"

UIAnimalTipsPage::UIAnimalTipsPage()
    : UIPage(kPageName, UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::None) {
    uiPath = "uiprefab/UIAnimalTips";
}

UIAnimalTipsPage::~UIAnimalTipsPage() {
    // The pending callback captures this page, so it is cancelled before the page goes.
    hideTimer_.Dispose();
}

void UIAnimalTipsPage::BindView(engine::GameObject* view) {
    UIPage::BindView(view);
    GetTransTemplateAllTextShow(sceneTransform.get(), true, "");
    rewardText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kRewardText));
    // Both buttons share OnClickHide and its timer, so pressing one and then the other still gives
    // a single hide.
    confirmButton = engine::Ref<engine::Button>(
        RegistBtnAndClick(kConfirmButton, [this](const std::string&) { OnClickHide(); }));
    closeButton = engine::Ref<engine::Button>(
        RegistBtnAndClick(kCloseButton, [this](const std::string&) { OnClickHide(); }));
}

void UIAnimalTipsPage::Active() {
    UIPage::Active();
    if (rewardText)
        rewardText->set_text(std::to_string(Config::globalConfig::getInstace().AnimalupgradingNeed));
}

void UIAnimalTipsPage::OnClickHide() {
    // A second press before the hide keeps the first one's time.
    if (hideTimer_.isPending()) return;
    hideTimer_ = engine::Timer::Once(kHideDelay, [this] { Hide(); });
}
