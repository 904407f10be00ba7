#include "ui/UIOfflineRewardPage.h"

#include <optional>

#include "ads/ADManager.h"
#include "ads/AnalyticsHandler.h"
#include "ads/GameEventManager.h"
#include "ads/OfflineRevenueManager.h"
#include "config/globalConfig.h"
#include "engine/localization/CompositeFormat.h"
#include "framework/DravoBigInt.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/SetValueOfPlayerData.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/economy/PlayerDataModule_Formula.h"
#include "game/core/save/PlayerData.h"
#include "ui/UIMainPage.h"

namespace {

PlayerData* SavedRecord() {
    return GlobalDataManager::GetInstance()->playerData.get();
}

}  // namespace

UIOfflineRewardPage::UIOfflineRewardPage()
    : UIPage(kPageName, UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::None) {
    uiPath = "uiprefab/UIOfflineReward";
}

UIOfflineRewardPage::~UIOfflineRewardPage() {
    hideTimer_.Dispose();
}

void UIOfflineRewardPage::BindView(engine::GameObject* view) {
    UIPage::BindView(view);
    RegistAllCompent();
    GetTransTemplateAllTextShow(sceneTransform.get(), true, "");
}

void UIOfflineRewardPage::RegistAllCompent() {
    waitingADProfit = Config::globalConfig::getInstace().WaitingADProfit;
    rewardText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kRewardText));
    rmbButton = engine::Ref<engine::Button>(
        RegistBtnAndClick(kRmbButton, [this](const std::string&) { OnClickDiamond(); }));
    advertButton = engine::Ref<engine::Button>(
        RegistBtnAndClick(kAdvertButton, [this](const std::string&) { OnClickAds(); }));
    hideUIButton = engine::Ref<engine::Button>(
        RegistBtnAndClick(kCloseButton, [this](const std::string&) { OnClickHideUI(); }));
    if (OfflineRevenueManager* revenue = OfflineRevenueManager::Instance) {
        revenue->closeButton = hideUIButton;
        if (!revenue->revenueText) revenue->revenueText = rewardText;
        // A watched video of the component's own entry pays what this page's ad button pays.
        revenue->payReward = [this] { OnGetIsLockAdsSucceedBool(true); };
    }
    ShowReward();
    if (engine::Text* adText = RegistCompent<engine::Text>(kAdvertButtonText))
        adText->set_text(
            engine::CompositeFormat::FormatOrEmpty(GetL10NString("Ui_Text_21"), waitingADProfit));
}

void UIOfflineRewardPage::TakeOfflineReward() {
    // Taken afresh at each opening: it is the gold of the absence that brought the page up, and the
    // formula uses up the saved offline boosts, so it must not run twice for one absence.
    fflineReward = PlayerDataModule_Formula::OnGetCalculateOfflineSecondCoin();
    const std::optional<BigInteger> gold = BigInteger::TryParse(SavedRecord()->playerZoo.coin);
    coinVal = gold.value_or(BigInteger(0));
    ShowReward();
}

void UIOfflineRewardPage::ShowReward() {
    if (rewardText) rewardText->set_text(DravoBigInt::ToDisplay(fflineReward));
}

void UIOfflineRewardPage::OnLocaleChanged() {
    // Re-binds and redraws; the amount on offer stays the one taken at the opening.
    if (sceneTransform) RegistAllCompent();
}

void UIOfflineRewardPage::Active() {
    UIPage::Active();
    hideTimer_.Dispose();
    paid_ = false;
    TakeOfflineReward();
    if (lockAdsBool) UIMainPage::ShowDelayedMoneyEffect();
}

void UIOfflineRewardPage::Hide() {
    hideTimer_.Dispose();
    UIPage::Hide();
    UIMainPage::ShowDelayedMoneyEffect();
}

void UIOfflineRewardPage::OnClickDiamond() {}

void UIOfflineRewardPage::OnClickAds() {
    GameEventManager::SendEvent("video_start_offline");
    ADManager::ShowRewardedAD([this](bool succeeded) { OnGetIsLockAdsSucceedBool(succeeded); });
}

void UIOfflineRewardPage::OnGetIsLockAdsSucceedBool(bool succeeded) {
    // A video closed early pays nothing and leaves the offer up; an offer already taken pays no more.
    if (!succeeded || paid_) return;
    lockAdsBool = true;
    ActualEarnings(fflineReward * BigInteger(waitingADProfit));
    ++SavedRecord()->playerZoo.playerNumberOfVideosWatched.playerLockOfflineAdsVideoCount;
    GameEventManager::SendEvent("video_finish_offline");
}

void UIOfflineRewardPage::OnClickHideUI() {
    ActualEarnings(fflineReward);
}

void UIOfflineRewardPage::ActualEarnings(const BigInteger& amount) {
    if (paid_) return;
    paid_ = true;
    SetValueOfPlayerData::Send(GameMessageDefine::SetCoinOfPlayerData, 0, amount, 0);
    HideUICallBack();
}

void UIOfflineRewardPage::HideUICallBack() {
    AnalyticsHandler::Instance().SendDesignEvent("offlinerevenue:closed");
    hideTimer_.Dispose();
    hideTimer_ = engine::Timer::Once(kHideDelay, [this] { Hide(); });
}
