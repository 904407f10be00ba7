#include "minigame/SuccessPage.h"

#include <string>

#include "minigame/EventManager.h"
#include "minigame/StartPage.h"
#include "minigame/ToolEventName.h"
#include "minigame/UICompentEventName.h"
#include "ui/PageMgr.h"

SuccessPage::SuccessPage()
    : UIPage(kPageName, UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::None) {
    uiPath = "UIPrefab/UIGameVictory";
}

void SuccessPage::BindView(engine::GameObject* view) {
    UIPage::BindView(view);
    GetTransTemplateAllTextShow(sceneTransform.get(), true, name);
    // Bound once, so a page shown for the n-th time still pays and leads on once per click.
    receiveButton = RegistBtnAndClick(kReceiveButton, [this](const std::string&) { OnClickReceiveButton(); });
    advertButton = RegistBtnAndClick(kAdvertButton, [this](const std::string&) { OnClickAdvertButton(); });
    rewardGoldText = RegistCompent<engine::Text>(kGoldText);
    rewardRmbText = RegistCompent<engine::Text>(kRmbText);
}

void SuccessPage::Active() {
    UIPage::Active();
    if (!registered_) {
        EventManager::Add(UICompentEventName::SuccessReward, this, &SuccessPage::UpdateReWard);
        registered_ = true;
    }
}

SuccessPage::~SuccessPage() {
    Unregister();
}

void SuccessPage::Hide() {
    UIPage::Hide();
    Unregister();
}

void SuccessPage::Unregister() {
    if (registered_) {
        EventManager::Remove(UICompentEventName::SuccessReward, this, &SuccessPage::UpdateReWard);
        registered_ = false;
    }
}

void SuccessPage::OnClickReceiveButton() {
    EventManager::Trigger(ToolEventName::AddReward, false);
    PageMgr::ShowPage<StartPage>();
    PageMgr::ClosePage(this);
}

void SuccessPage::OnClickAdvertButton() {
    // There is no video to watch for the doubled reward: it pays the plain reward and leads on.
    OnClickReceiveButton();
}

void SuccessPage::UpdateReWard(Reward reward) {
    // The amounts that will be paid.
    if (rewardGoldText) rewardGoldText->set_text(std::to_string(static_cast<long long>(reward.Coin)));
    if (rewardRmbText) rewardRmbText->set_text(std::to_string(static_cast<long long>(reward.RMB)));
}
