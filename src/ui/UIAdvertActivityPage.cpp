/*
 * Runs the double-bonus page: it binds the widgets once per view, redraws its numbers in
 * InitCompent and refreshes the countdown from Tick. A click leads to a rewarded video, whose
 * result is counted twice, in the saved record of the day's views and on the persistent
 * double-revenue button. That button, when there is one, supplies the reward and the progress and
 * decides when the reward is due; without it the page falls back on the saved count and pays by
 * itself. Active takes up the subscription and the button binding, and Hide drops the subscription
 * and both timers.
 */
#include "ui/UIAdvertActivityPage.h"

#include <fmt/format.h>

#include "ads/ADManager.h"
#include "ads/GameEventManager.h"
#include "ads/UIX2ButtonManager.h"
#include "config/buffConfig.h"
#include "config/globalConfig.h"
#include "engine/localization/CompositeFormat.h"
#include "framework/DravoBigInt.h"
#include "framework/Math_F.h"
#include "framework/MessageManager.h"
#include "framework/messages/BroadcastNum.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/SetValueOfPlayerData.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/save/PlayerData.h"
#include "game/modules/PlayerDataModule.h"
#include "ui/UIMainPage.h"

namespace {

using Id = GameMessageDefine;

// Null until the data manager and its player data exist, so each caller tests the result.
PlayerZoo* SavedZoo() {
    GlobalDataManager* hub = GlobalDataManager::GetInstance();
    return hub != nullptr && hub->playerData ? &hub->playerData->playerZoo : nullptr;
}

// The day's counted views of the double bonus; 0 without a saved record.
int GainDoubleCount() {
    const PlayerZoo* zoo = SavedZoo();
    return zoo ? zoo->playerNumberOfVideosWatched.playerLockGainDoubleAdsVideoCount : 0;
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->set_text(value);
}

}  // namespace

UIAdvertActivityPage::UIAdvertActivityPage()
    : UIPage(kPageName, UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::Update) {
    uiPath = "uiprefab/UIAdvertActivity";
}

UIAdvertActivityPage::~UIAdvertActivityPage() {
    // Both timers' callbacks capture `this`, so they must not outlive the page.
    hideTimer_.Dispose();
    refreshTimer_.Dispose();
}

// Names the same paths and widget types that RegistAllCompent looks up; a change to one belongs in
// the other.
std::vector<UIViewBinding> UIAdvertActivityPage::ViewBindings() {
    using B = UIViewBinding;
    return {B::Of<engine::Text>(kTitleText),      B::Of<engine::Text>(kTipsText1),
            B::Of<engine::Text>(kTipsText2),      B::Of<engine::Text>(kGoldText),
            B::Of<engine::Slider>(kSlider),       B::Of<engine::Text>(kTimeSlider),
            B::Of<engine::Text>(kRewardNumText),  B::Of<engine::Text>(kTipsText),
            B::Of<engine::Text>(kButtonText),     B::Of<engine::Button>(kAdvertButtonRoot),
            B::Of<engine::Button>(kAdvertButton), B::Of<engine::Button>(kCloseButton),
            B::Of<engine::Text>(kTimeText)};
}

void UIAdvertActivityPage::Tick(int /*deltaTimeMS*/) {
    // The double-revenue hour is stepped by the main screen, opened or not; this page only shows it.
    if (isActive()) SetCountDownShow();
}

void UIAdvertActivityPage::BindView(engine::GameObject* view) {
    UIPage::BindView(view);
    RegistAllCompent();
    GetTransTemplateAllTextShow(sceneTransform.get(), true, name);
}

void UIAdvertActivityPage::RegistAllCompent() {
    titleText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kTitleText));
    tipsText_1 = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kTipsText1));
    tipsText_2 = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kTipsText2));
    goldText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kGoldText));
    slider = engine::Ref<engine::Slider>(RegistCompent<engine::Slider>(kSlider));
    timeSlider = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kTimeSlider));
    rewardNumText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kRewardNumText));
    tipsText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kTipsText));
    buttonText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kButtonText));
    AddCompentInChildren<engine::Button>(kAdvertButtonRoot);
    advertButton = engine::Ref<engine::Button>(
        RegistBtnAndClick(kAdvertButton, [this](const std::string& n) { OnClickAdvertPalyButton(n); }));
    closeButton = engine::Ref<engine::Button>(
        RegistBtnAndClick(kCloseButton, [this](const std::string& n) { OnClickCloseButton(n); }));
    timeText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kTimeText));
}

void UIAdvertActivityPage::BindX2Button() {
    UIX2ButtonManager* x2 = UIX2ButtonManager::Instance;
    if (x2 == nullptr) return;
    // The persistent double-revenue button counts on this page's counter line and locks its button
    // while the hour runs; the page draws the time left and the slider itself.
    x2->revenueText = rewardNumText;
    x2->adTimesText = tipsText;
    x2->buttonAd = advertButton;
    x2->buttonAdBg = engine::Ref<engine::Button>(RegistCompent<engine::Button>(kAdvertButtonRoot));
    // Covers a page opened while the hour is already running: both button parts start out locked.
    const bool open = !x2->isCountingDown;
    if (x2->buttonAd) x2->buttonAd->set_interactable(open);
    if (x2->buttonAdBg) x2->buttonAdBg->set_interactable(open);
}

void UIAdvertActivityPage::Refresh() {
    UIPage::Refresh();
}

void UIAdvertActivityPage::Active() {
    UIPage::Active();
    // A close still pending from an earlier showing leaves this one alone.
    hideTimer_.Dispose();
    // The test keeps a second Active without a Hide between from subscribing twice.
    if (subscriptions_.empty())
        subscriptions_.Listen(this,
                              Subscriptions::On<&UIAdvertActivityPage::OnAddBuffSucceed>(Id::AddBuffSucceed));
    // The widgets are handed over before OpenPopup, so the button already points at this page when
    // it is told of the opening.
    BindX2Button();
    if (UIX2ButtonManager* x2 = UIX2ButtonManager::Instance) x2->OpenPopup();
    InitCompent();
}

void UIAdvertActivityPage::Hide() {
    UIPage::Hide();
    // A hide from elsewhere also cancels a pending close or refresh, so neither fires on a hidden
    // page.
    hideTimer_.Dispose();
    refreshTimer_.Dispose();
    if (UIX2ButtonManager* x2 = UIX2ButtonManager::Instance) x2->SaveCountdownState();
    subscriptions_.Drop();
}

void UIAdvertActivityPage::OnLocaleChanged() {
    UIPage::OnLocaleChanged();
    // These lines are formatted with numbers, so they are built again from the new language's
    // patterns.
    InitCompent();
}

void UIAdvertActivityPage::InitCompent() {
    const Config::globalConfig& global = Config::globalConfig::getInstace();
    UIX2ButtonManager* x2 = UIX2ButtonManager::Instance;
    // Kept in a member because the page's own payout later sends this same amount. Without the
    // button it is the leave earnings times the configured factor.
    rewardNumCoin =
        x2 ? x2->RewardCoin() : PlayerDataModule::LeaveEarnings() * BigInteger(global.AdvertGoldReward);

    // A missing boost row shows as a multiple and a duration of 0 instead of stopping the redraw.
    const Config::buffCell* row = Config::buffConfig::getInstace().getCell(kBuffID);
    const float multiple = row ? row->multiple : 0.0f;
    const float hours = row ? Math_F::IntToFloat_SToHr(row->time) : 0.0f;
    // The counter that moves towards the reward: the double-revenue button's views.
    const int count = x2 ? x2->AdTimes() : GainDoubleCount();
    const int views = global.AdvertBUFFTimes;

    using engine::CompositeFormat;
    SetText(tipsText_1, CompositeFormat::FormatOrEmpty(GetL10NString("Ui_Text_23"), multiple, hours));
    SetText(tipsText_2, CompositeFormat::FormatOrEmpty(GetL10NString("Ui_Text_24"), kMaxAccumulateHours));
    SetText(goldText, CompositeFormat::FormatOrEmpty(GetL10NString("Ui_Text_21"), multiple));
    SetText(rewardNumText, DravoBigInt::ToDisplay(rewardNumCoin));
    // The pattern receives views left, views counted and the total: with 2 of 6 counted that is 4,
    // 2 and 6.
    SetText(tipsText,
            CompositeFormat::FormatOrEmpty(GetL10NString("Ui_Text_26"), views - count, count, views));
    // Continuing that example, the slider stands at 2 / 6, about 0.33. A configured total of 0
    // leaves it alone, as the division would have no meaning.
    if (slider && views != 0) slider->set_value(static_cast<float>(count) / static_cast<float>(views));
}

void UIAdvertActivityPage::SetCountDownShow() {
    const PlayerZoo* zoo = SavedZoo();
    if (!zoo || !timeText) return;
    // Fractions of a second are cut off and the parts are not padded: 3725.9 seconds become 3725,
    // shown as "1:2:5". The text is set only when it differs, so most ticks within one second
    // leave the widget untouched.
    auto show = [this](double seconds) {
        const int s = static_cast<int>(seconds);
        const std::string text = fmt::format("{}:{}:{}", s / 3600, s / 60 - 60 * (s / 3600), s % 60);
        if (timeText->text() != text) timeText->set_text(text);
    };
    // While the double-revenue hour runs, its time left; otherwise the ad boost's.
    if (const UIX2ButtonManager* x2 = UIX2ButtonManager::Instance; x2 && x2->isCountingDown) {
        show(x2->SecondsLeft());
        return;
    }
    for (const Buff& buff : zoo->buffList)
        if (buff.buffID == kBuffID) show(buff.CD.GetLeft());
}

void UIAdvertActivityPage::OnClickAdvertPalyButton(const std::string& /*name*/) {
    // The day's limit is checked against the saved count, not the button's: with a limit of 6 and
    // 6 views recorded, 0 are left and no video starts.
    if (Config::globalConfig::getInstace().AdvertBUFFTimes - GainDoubleCount() <= 0) return;
    GameEventManager::SendEvent("video_start_doublebonus");
    // The callback may run after this call returns and uses `this`; it relies on registered pages
    // living for the run.
    ADManager::ShowRewardedAD([this](bool success) { OnGetIsLockAdsSucceedBool(success); });
}

void UIAdvertActivityPage::OnGetIsLockAdsSucceedBool(bool success) {
    // Looked up again because the click handler holds no record; a failed video or a missing
    // record only redraws the page.
    PlayerZoo* zoo = SavedZoo();
    if (!success || zoo == nullptr) {
        InitCompent();
        return;
    }
    int& count = zoo->playerNumberOfVideosWatched.playerLockGainDoubleAdsVideoCount;
    const int views = Config::globalConfig::getInstace().AdvertBUFFTimes;
    // At the limit a finished video changes nothing: no count, no boost, no finish event.
    if (count <= views - 1) {
        ++count;
        // One video, one view on the double-revenue button: its sixth pays the reward, once, and
        // starts the hour.
        if (UIX2ButtonManager* x2 = UIX2ButtonManager::Instance) {
            // Raising the button's count can start the hour. Comparing the state before and after
            // singles out the one view that started it, so views during a running hour neither
            // play the money effect nor close the page.
            const bool wasRunning = x2->isCountingDown;
            x2->set_AdTimes(x2->AdTimes() + 1);
            if (x2->isCountingDown && !wasRunning) {
                UIMainPage::ShowDelayedMoneyEffect();
                OnClickCloseButton("");
            }
        } else if (count == views) {
            // Without the double-revenue button the page pays its reward itself.
            SetValueOfPlayerData::Send(Id::SetCoinOfPlayerData, 0, rewardNumCoin, 0);
            UIMainPage::ShowDelayedMoneyEffect();
            OnClickCloseButton("");
        }
        // Sent for each counted view, including the one that earned the reward.
        BroadcastNum::Send(Id::AddBuff, kBuffID, 0.0f, BigInteger(0));
        GameEventManager::SendEvent("video_finish_doublebonus");
    }
    InitCompent();
}

void UIAdvertActivityPage::OnAddBuffSucceed(Message* /*message*/) {
    // Dropping the earlier timer merges messages that come close together into one redraw, 0.1 s
    // after the last.
    refreshTimer_.Dispose();
    refreshTimer_ = engine::Timer::Once(kRefreshDelay, [this] { InitCompent(); });
}

void UIAdvertActivityPage::OnClickCloseButton(const std::string& /*name*/) {
    // A second press before the hide keeps the first one's time.
    if (hideTimer_.isPending()) return;
    // The page stays up for another 0.2 s, and Hide runs only if it is still active by then.
    hideTimer_ = engine::Timer::Once(kHideDelay, [this] {
        if (isActive()) Hide();
    });
}
