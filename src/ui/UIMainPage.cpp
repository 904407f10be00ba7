/*
 * Runs the main screen over the zoo: money texts, boost badges, ad offers, and the tutorial or
 * offline page opened on entry. BindView wires the widgets and subscribes to the messages, Active
 * restarts the offer clock, and Tick drives the timed parts in milliseconds. Init is the full
 * redraw from the saved record; it runs on binding, on a language change, after star and boost
 * messages and about every three seconds. A clicked offer is hidden and given a cooldown, which
 * UpdateCooldowns counts down before showing it again. Messages carrying this page's name hide and
 * show its lower part.
 */
#include "ui/UIMainPage.h"

#include <any>
#include <memory>
#include <tuple>
#include <utility>

#include "ads/AdOfferRewards.h"
#include "ads/AdsManager.h"
#include "ads/AnalyticsHandler.h"
#include "ads/GameEventManager.h"
#include "ads/UIMainMy.h"
#include "ads/UIX2ButtonManager.h"
#include "ads/VIPBalloonManager.h"
#include "config/globalConfig.h"
#include "engine/core/Application.h"
#include "engine/core/Vector2.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Transform.h"
#include "engine/services/AdsService.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/DravoBigInt.h"
#include "framework/Math_F.h"
#include "framework/MessageManager.h"
#include "framework/messages/BroadcastValueOfPlayerData.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageInt.h"
#include "framework/messages/MessageString.h"
#include "framework/messages/SetValueOfPlayerData.h"
#include "game/core/boot/SceneMgr.h"
#include "game/core/boot/ZooGameLoader.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/economy/PlayerDataModule_Formula.h"
#include "game/core/save/DateTime.h"
#include "game/core/save/PlayerData.h"
#include "ui/PageMgr.h"
#include "ui/UIAdvertActivityPage.h"
#include "ui/UIAdvertTouristPage.h"
#include "ui/UIAnimalTipsPage.h"
#include "ui/UIGuidePage.h"
#include "ui/UIMoneyEffect.h"
#include "ui/UIOfflineRewardPage.h"
#include "ui/UIQuitGamePage.h"
#include "ui/UISettingsPage.h"

namespace {

using Id = GameMessageDefine;
constexpr float kDelay = 0.1f;

const Config::globalConfig& Global() {
    return Config::globalConfig::getInstace();
}

// Looks the record up anew on each call; null while there is no data manager or it holds no
// record, so callers test the result.
PlayerData* Record() {
    GlobalDataManager* data = GlobalDataManager::GetInstance();
    return data != nullptr ? data->playerData.get() : nullptr;
}

}  // namespace

UIMainPage::UIMainPage()
    : UIPage(kPageName, UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::Update) {
    uiPath = "uiprefab/UIMain";
}

// The pending actions capture this page, so they are cancelled before it goes away.
UIMainPage::~UIMainPage() {
    for (engine::Timer& t : delays_)
        t.Dispose();
}

std::vector<UIViewBinding> UIMainPage::ViewBindings() {
    using B = UIViewBinding;
    // Several buttons are listed as plain children rather than as Button nodes, because BindView
    // adds the component itself. A badge's text is the node named Text beneath it.
    return {B::Of<engine::Text>(kEarningsText),
            B::Of<engine::Text>(kGoldText),
            B::Of<engine::Text>(kDiamondText),
            B::Child(kGoldIcon),
            B::Child(kMoneyGroup),
            B::Of<engine::CanvasGroup>(kMainShow),
            B::Child(kVisitBadge),
            B::Of<engine::Text>(std::string(kVisitBadge) + "/Text"),
            B::Child(kTicketBadge),
            B::Of<engine::Text>(std::string(kTicketBadge) + "/Text"),
            B::Child(kX2Badge),
            B::Of<engine::Text>(std::string(kX2Badge) + "/Text"),
            B::Child(kSettingsButton),
            B::Of<engine::Button>(kLittleGameButton),
            B::Child(kAdvertButton),
            B::Child(kTouristButton),
            B::Child(kVisitButton),
            B::Child(kTicketButton),
            B::Child(kStrengthenButton),
            B::Of<engine::Text>(kStrengthenText),
            B::Of<engine::Text>(kDebugVisitorNum),
            B::Of<engine::Text>(kDebugMaxVisitorNum),
            B::Of<engine::Text>(kDebugShuttleVisitorNum),
            B::Of<engine::Button>(kDebugExtend),
            B::Of<engine::Button>(kDebugExtend01)};
}

// --- view -------------------------------------------------------------------------------------

void UIMainPage::BindView(engine::GameObject* view) {
    UIPage::BindView(view);
    GetTransTemplateAllTextShow(sceneTransform.get(), true, name);
    earningsText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kEarningsText));
    // The double-revenue boost reads its per-second payment from the income text.
    if (UIMainMy* holder = UIMainMy::Instance; holder != nullptr && !holder->revenuePerSec)
        holder->revenuePerSec = earningsText;
    goldText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kGoldText));
    diamondText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kDiamondText));
    // Badges start hidden; UpdateBadges and UpdateDoubleRevenue show them while their boost runs.
    // A badge missing from the view leaves its handles null, and both methods pass over it.
    for (auto [path, badge, text] : {std::tuple{kVisitBadge, &celerityVisit, &celerityVisitText},
                                     std::tuple{kTicketBadge, &celerityTicket, &celerityTicketText},
                                     std::tuple{kX2Badge, &x2Badge, &x2BadgeText}}) {
        if (engine::Transform* node = sceneTransform->Find(path)) {
            *badge = engine::Ref<engine::GameObject>(node->gameObject());
            (*badge)->SetActive(false);
            *text = engine::Ref<engine::Text>(RegistCompent<engine::Text>(std::string(path) + "/Text"));
        }
    }

    // Every button is made sure to carry a button component before it is registered.
    auto button = [this](const char* path, ClickHandler onClick) {
        AddCompentInChildren<engine::Button>(path);
        return engine::Ref<engine::Button>(RegistBtnAndClick(path, std::move(onClick)));
    };
    settingsButton = button(kSettingsButton, [this](const std::string& n) { OnClickSettingsButton(n); });
    littleGameButton = button(kLittleGameButton, [this](const std::string&) { OnClickLittleGameButton(); });
    AdvertButton = button(kAdvertButton, [this](const std::string& n) { OnClickAdvertButton(n); });
    touristButton = button(kTouristButton, [this](const std::string&) { OnClickTouristButton(); });
    visitButton = button(kVisitButton, [this](const std::string& n) { OnClickVisitButton(n); });
    ticketButton = button(kTicketButton, [this](const std::string&) { OnClickTicketButton(); });
    strengthenButton = button(kStrengthenButton, [this](const std::string&) { OnClickStrengthenButton(); });
    strengthenButton_Text = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kStrengthenText));
    // The label shows the same star count that OnBroadcastStar tests the saved stars against.
    SetText(strengthenButton_Text.get(), std::to_string(Global().AnimalupgradingNeed));
    // The three timed offers start hidden and first appear through UpdateFirstAppearance.
    SetShown(touristButton.get(), false);
    SetShown(visitButton.get(), false);
    SetShown(ticketButton.get(), false);

    // The developer strip: hidden counters, and a button that doubles the gold.
    txtVisistorNum = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kDebugVisitorNum));
    txtMaxVisistorNum = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kDebugMaxVisitorNum));
    txtShuttleVisistorNum = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kDebugShuttleVisitorNum));
    for (engine::Text* t : {txtVisistorNum.get(), txtMaxVisistorNum.get(), txtShuttleVisistorNum.get()})
        if (t != nullptr) t->gameObject()->SetActive(false);
    RegistBtnAndClick(kDebugExtend, [](const std::string&) {
        if (PlayerData* record = Record())
            SetValueOfPlayerData::Send(Id::SetCoinOfPlayerData, 0, BigInteger::Parse(record->playerZoo.coin),
                                       0);
    });
    RegistBtnAndClick(kDebugExtend01, [](const std::string&) {});

    // While a flag is off, UpdateCooldowns leaves its button alone; the click handlers turn it on
    // together with the cooldown time.
    touristButton_Bool = false;
    visitButton_Bool = false;
    Init();
    // Subscribed last, when the widgets that the handlers write to are already bound.
    RegistHandlers();
}

void UIMainPage::OnLocaleChanged() {
    UIPage::OnLocaleChanged();
    // The income line ends in a translated unit, so it is put together again in the new language.
    Init();
}

void UIMainPage::Init() {
    // Read again on each redraw, so the page does not go on showing a record that has since been
    // replaced. Without a record the texts keep their last values.
    playerData = Record();
    if (playerData == nullptr) return;
    // Worked out into kept values: the redraw comes every three seconds.
    PlayerDataModule_Formula::LeaveEarningsTo(incomeCoinMS, scratchPrice_);
    DrawGold();
    SetText(diamondText.get(), std::to_string(playerData->playerZoo.star));
    // Stays "0" when the income is zero or negative; only a positive amount is turned into its
    // short form.
    std::string income = "0";
    if (incomeCoinMS.Sign() > 0) {
        incomeCoinMS.ToString(scratch_);
        income = DravoBigInt::ToDisplay(std::string_view(scratch_));
    }
    // When the language has no text for the unit, the amount stands alone.
    SetText(earningsText.get(), income + GetL10NString("Ui_Text_67").value_or(std::string()));
}

void UIMainPage::DrawGold() {
    if (playerData == nullptr || !goldText) return;
    // The saved gold is decimal digits; its short form needs no big number.
    const std::string& coin = playerData->playerZoo.coin;
    // Plain digits such as "1500" are shortened straight from the string. An empty string or one
    // with another character, such as "-20", goes through BigInteger instead.
    const bool digits = !coin.empty() && coin.find_first_not_of("0123456789") == std::string::npos;
    SetText(goldText.get(), digits ? DravoBigInt::ToDisplay(std::string_view(coin))
                                   : DravoBigInt::ToDisplay(BigInteger::Parse(coin)));
}

// Runs the action after kDelay. The timer is kept in delays_ so the destructor can cancel it, and
// fired timers are dropped first so the list does not grow with use.
void UIMainPage::Delay(std::function<void()> action) {
    std::erase_if(delays_, [](const engine::Timer& t) { return !t.isPending(); });
    delays_.push_back(engine::Timer::Once(kDelay, std::move(action)));
}

// Compares with the current state first, so callers can ask for the same state on every tick
// without switching the object again.
void UIMainPage::SetShown(engine::Button* button, bool shown) {
    if (button != nullptr && button->gameObject()->activeSelf() != shown)
        button->gameObject()->SetActive(shown);
}

void UIMainPage::SetText(engine::Text* text, const std::string& value) {
    // Unchanged texts are left alone, so a redraw does not lay them out again.
    if (text != nullptr && text->text() != value) text->set_text(value);
}

// --- messages ---------------------------------------------------------------------------------

void UIMainPage::RegistHandlers() {
    // The page keeps its handlers for the run; a page dropped with the page registry lets go of them.
    if (!subscriptions_.empty()) return;
    subscriptions_.Listen(
        this, Subscriptions::On<&UIMainPage::OnBroadcastCoin>(Id::BroadcastCoinOfPlayerData),
        Subscriptions::On<&UIMainPage::OnAddBuffSucceed>(Id::AddBuffSucceed),
        Subscriptions::On<&UIMainPage::OnBroadcastDiamond>(Id::BroadcastDiamondOfPlayerData),
        Subscriptions::On<&UIMainPage::OnBroadcastStar>(Id::BroadcastStarOfPlayerData),
        Subscriptions::On<&UIMainPage::OnBroadcastVisitorNum>(Id::BroadcastVisitorNum),
        Subscriptions::On<&UIMainPage::OnBroadcastMaxVisitorNum>(Id::BroadcastMaxVisitorNum),
        Subscriptions::On<&UIMainPage::OnBroadcastShuttleVisitorNum>(Id::BroadcastShuttleVisistorNum),
        Subscriptions::On<&UIMainPage::OnActiveButHidePart>(Id::UIMessage_ActiveButHidePart),
        Subscriptions::On<&UIMainPage::OnActiveButShowPart>(Id::UIMessage_ActiveButShowPart),
        Subscriptions::On<&UIMainPage::OnClickButHidePart>(Id::UIMessage_OnClickButHidePart),
        Subscriptions::On<&UIMainPage::OnClickButShowPart>(Id::UIMessage_OnClickButShowPart),
        Subscriptions::On<&UIMainPage::OnOpenOfflinePage>(Id::UIMessage_OpenOfflinePage));
}

// Redraws the gold alone, without working out the income again as Init would.
void UIMainPage::OnBroadcastCoin(Message*) {
    playerData = Record();
    DrawGold();
    // The income estimate is shown by the next full redraw, which reads it again itself.
    isBool = true;
}

void UIMainPage::OnAddBuffSucceed(Message*) {
    // Put off by kDelay instead of being redrawn from inside the message.
    Delay([this] { Init(); });
}

void UIMainPage::OnBroadcastDiamond(Message*) {}

void UIMainPage::OnBroadcastStar(Message*) {
    playerData = Record();
    // Reaching the needed count sets a flag in the saved record and hides the strengthen button.
    // With a need of 10, a count of 9 only redraws the texts, while 10 also does this. Nothing
    // here clears the flag if the stars drop again, and SetLowerPartShown reads it to keep the
    // button hidden.
    if (playerData != nullptr && playerData->playerZoo.star >= Global().AnimalupgradingNeed) {
        playerData->playerZoo.isShowAnimalCultivate = true;
        SetShown(strengthenButton.get(), false);
    }
    Init();
}

// This counter and the two below go on receiving text although BindView has switched their objects
// off, so they are up to date if shown.
void UIMainPage::OnBroadcastVisitorNum(const MessageInt& msg) {
    SetText(txtVisistorNum.get(), "Curr Car: " + std::to_string(msg.val));
}

void UIMainPage::OnBroadcastMaxVisitorNum(const MessageInt& msg) {
    SetText(txtMaxVisistorNum.get(), "Max Car:" + std::to_string(msg.val));
}

void UIMainPage::OnBroadcastShuttleVisitorNum(const MessageInt& msg) {
    SetText(txtShuttleVisistorNum.get(), "ShuttleVisistor:" + std::to_string(msg.val));
}

void UIMainPage::OnActiveButHidePart(const MessageString& msg) {
    // The message names the page it is meant for; one for another page is ignored.
    if (msg.str == name) SetLowerPartShown(false);
}

void UIMainPage::OnActiveButShowPart(const MessageString& msg) {
    if (msg.str == name) SetLowerPartShown(true);
}

// Sent when a building is tapped. Unlike the pair above it does not look at the page name, and it
// leaves the lower part visible, merely switching the buttons off.
void UIMainPage::OnClickButHidePart(Message*) {
    SetFiveButtonsEnabled(false);
}

void UIMainPage::OnClickButShowPart(Message*) {
    SetFiveButtonsEnabled(true);
}

void UIMainPage::OnOpenOfflinePage(Message*) {
    OpenOfflinePage();
}

// Covers the offers, the advert and the strengthen button. Settings and the little game are not
// among them and keep their state.
void UIMainPage::SetFiveButtonsEnabled(bool on) {
    for (engine::Button* b : {touristButton.get(), visitButton.get(), ticketButton.get(), AdvertButton.get(),
                              strengthenButton.get()})
        if (b != nullptr) b->set_enabled(on);
}

// Hides through the canvas group instead of deactivating the node, so the objects below it keep
// their own active states, which the badge and offer timers go on changing in the meantime.
void UIMainPage::SetLowerPartShown(bool shown) {
    if (!sceneTransform) return;
    // Switched on in both directions, so the money stays in view when the lower part is hidden.
    if (engine::Transform* money = sceneTransform->Find(kMoneyGroup)) money->gameObject()->SetActive(true);
    // Hidden, the lower part takes no clicks and lets taps through to the zoo.
    if (engine::Transform* show = sceneTransform->Find(kMainShow))
        if (auto* group = show->gameObject()->GetComponent<engine::CanvasGroup>()) {
            group->set_alpha(shown ? 1.0f : 0.0f);
            group->set_interactable(shown);
            group->set_blocksRaycasts(shown);
        }
    SetFiveButtonsEnabled(shown);
    PlayerData* record = Record();
    // Once the star goal has been reached, the strengthen button must not come back with the rest
    // of the lower part.
    if (shown && record != nullptr && record->playerZoo.isShowAnimalCultivate)
        SetShown(strengthenButton.get(), false);
}

void UIMainPage::OpenOfflinePage() {
    PageMgr::ShowPage<UIOfflineRewardPage>();
    GameEventManager::SendEvent("UIMain", {{"opened", std::string("OpenOfflinePage")}});
}

// --- showing ----------------------------------------------------------------------------------

void UIMainPage::Active() {
    UIPage::Active();
    playerData = Record();
    // Offer times count from this showing of the page, not from the start of the run, so the clock
    // and the three flags are reset together.
    isGameBiginTime = 0;
    isGameBigin_Tourist = true;
    isGameBigin_Visit = true;
    isGameBigin_Ticket = true;
    GameEventManager::SendEvent("enter_game");
    // The tutorial is tested first, so the daily reset in the other branch does not happen while
    // it is on.
    if (playerData != nullptr && playerData->playerZoo.isGuide) {
        AnalyticsHandler::TrackGuideStarted();
        PageMgr::ShowPage<UIGuidePage>();
        GameEventManager::SendEvent("first_enter_game");
    } else if (playerData != nullptr && playerData->playerZoo.LastLogingDate_Day !=
                                            PlayerNumberOfVideosWatched::DateStamp(DateTime::NowTicks())) {
        // The daily video counts start over when the saved login day differs from today's stamp.
        playerData->playerZoo.playerNumberOfVideosWatched.SetResetVideosWatchedData();
    }
    // Undoes a hide left over from before, so the page comes up with its buttons visible and
    // working.
    SetLowerPartShown(true);
    if (playerData != nullptr && playerData->playerZoo.isLoadingShowOffline) {
        OpenOfflinePage();
        // Cleared after use, so showing the page again does not open the offline reward a second
        // time.
        playerData->playerZoo.isLoadingShowOffline = false;
    }
}

void UIMainPage::Tick(int deltaTimeMS) {
    SetAndroidQuit();
    UpdateDoubleRevenue();
    UpdateBadges();
    UpdateFirstAppearance(deltaTimeMS);
    UpdateCooldowns(deltaTimeMS);
    // Counts down from 3000 ms and redraws on the first tick that finds 99 or less. At 100 ms a
    // tick, 30 ticks bring it to 0 and the 31st redraws.
    if (timerInt > 99) {
        timerInt -= deltaTimeMS;
    } else {
        Init();
        timerInt = 3000;
    }
}

void UIMainPage::SetAndroidQuit() {
    // The desktop's back key is Escape.
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    PlayerData* record = Record();
    // In the tutorial the back key does nothing, so the player can neither quit nor close the
    // dialog with it.
    if (record != nullptr && record->playerZoo.isGuide) return;
    const std::vector<UIPage*>& active = PageMgr::GetActivePages();
    if (active.size() == 1 && active.front()->name == name) {
        PageMgr::ShowPage<UIQuitGamePage>();
        // Leaves before the loop below, which would otherwise run over the quit page just shown.
        return;
    }
    // With other pages open, one press hides them all and asks nothing; the quit page needs a
    // press that finds this page alone.
    for (UIPage* page : PageMgr::AllPages())
        if (page->name != name && page->isActive()) page->Hide();
}

void UIMainPage::UpdateBadges() {
    PlayerData* record = Record();
    if (record == nullptr) return;
    for (const Buff& buff : record->playerZoo.buffList) {
        // Two boosts have a badge here; entries with another ID give null and are passed over.
        engine::GameObject* badge = buff.buffID == kVisitBuffID    ? celerityVisit.get()
                                    : buff.buffID == kTicketBuffID ? celerityTicket.get()
                                                                   : nullptr;
        if (badge == nullptr) continue;
        const double left = buff.CD.GetLeft();
        // The badge goes once a second or less is left, so a countdown does not end on a visible
        // zero.
        if (left <= 1.0) {
            if (badge->activeSelf()) badge->SetActive(false);
            continue;
        }
        if (!badge->activeSelf()) badge->SetActive(true);
        engine::Text* text =
            badge == celerityVisit.get() ? celerityVisitText.get() : celerityTicketText.get();
        // The cast drops the fraction: 59.9 seconds left are shown as 59.
        SetText(text, Math_F::OnDounbleToFormatTime(static_cast<int>(left)));
    }
}

void UIMainPage::UpdateDoubleRevenue() {
    UIX2ButtonManager* x2 = UIX2ButtonManager::Instance;
    if (x2 == nullptr) return;
    // The manager is advanced from this tick, before its state is read and even when the view has
    // no badge, so its countdown does not depend on the badge.
    x2->Update_();
    if (!x2Badge) return;
    const bool running = x2->isCountingDown;
    if (x2Badge->activeSelf() != running) x2Badge->SetActive(running);
    if (running)
        SetText(x2BadgeText.get(),
                "\u00d72 " + Math_F::OnDounbleToFormatTime(static_cast<int>(x2->SecondsLeft())));
}

void UIMainPage::UpdateFirstAppearance(int deltaTimeMS) {
    // Counted before the tutorial test, so the time spent in the tutorial is included and offers
    // already due appear soon after it ends.
    isGameBiginTime += deltaTimeMS;
    PlayerData* record = Record();
    if (record != nullptr && record->playerZoo.isGuide) return;
    const Config::globalConfig& global = Global();
    // Config times are in seconds and the clock in milliseconds: a value of 60 is passed once the
    // clock exceeds 60000. The else-if chain shows at most one new offer a tick, and clearing the
    // flag keeps this method from showing it again after a click has hidden it.
    if (isGameBigin_Tourist && global.IncreaseTouristTime * 1000 < isGameBiginTime) {
        SetShown(touristButton.get(), true);
        isGameBigin_Tourist = false;
    } else if (isGameBigin_Visit && global.VisitAccelerateTime * 1000 < isGameBiginTime) {
        SetShown(visitButton.get(), true);
        isGameBigin_Visit = false;
    } else if (isGameBigin_Ticket && global.TicketAccelerateTime * 1000 < isGameBiginTime) {
        // A boost the table does not have is not offered.
        SetShown(ticketButton.get(), AdOfferRewards::HasBoost(AdOfferRewards::kTicketBuffID));
        isGameBigin_Ticket = false;
    }
}

// Counts down the times set by the click handlers; 9 ms or less counts as over. A flag stays on
// after its time has run out, so the test is repeated on later ticks.
void UIMainPage::UpdateCooldowns(int deltaTimeMS) {
    if (touristButton_Bool) {
        touristButton_Time -= deltaTimeMS;
        if (touristButton_Time <= 9) SetShown(touristButton.get(), true);
    }
    if (visitButton_Bool) {
        visitButton_Time -= deltaTimeMS;
        // Also waits for a rewarded video. Because the test is repeated, the button appears as
        // soon as one is available after the cooldown.
        if (visitButton_Time <= 9 && engine::AdsService::IsRewardedVideoAvailable())
            SetShown(visitButton.get(), true);
    }
    if (ticketButton_Bool) {
        ticketButton_Time -= deltaTimeMS;
        if (ticketButton_Time <= 9)
            SetShown(ticketButton.get(), AdOfferRewards::HasBoost(AdOfferRewards::kTicketBuffID));
    }
}

// --- buttons ----------------------------------------------------------------------------------

void UIMainPage::OnClickSettingsButton(const std::string& clicked) {
    PageMgr::ClosePage();
    PageMgr::ShowPage<UISettingsPage>(clicked);
    GameEventManager::SendEvent("UIMain", {{"clicked", std::string("SettingsButton")}});
}

void UIMainPage::OnClickAdvertButton(const std::string& clicked) {
    PageMgr::ShowPage<UIAdvertActivityPage>(clicked);
    GameEventManager::SendEvent("UIMain", {{"clicked", std::string("AdvertButton")}});
}

void UIMainPage::OnClickTouristButton() {
    AnalyticsHandler::Instance().SendDesignEvent("UIMain:clicked:TouristButton");
    // Without an ads manager the click has no further effect: no reward, no cooldown, and the
    // button stays.
    if (AdsManager::Instance == nullptr) return;
    AdsManager::Instance->AdRewardID = 0;
    AdsManager::Instance->ShowRewardedAd([this](bool completed, const std::string&) {
        // The offer's ship of visitors, for a video watched to its end.
        if (completed) AdOfferRewards::GrantShip(PlayerDataModule_Formula::SteameVisitorNameber());
        // The button is hidden and the cooldown started whether or not the video was watched to
        // its end; only the reward depends on that.
        SetShown(touristButton.get(), false);
        // Seconds from the config turned into the milliseconds that Tick counts: 120 becomes
        // 120000.
        touristButton_Time = Global().IncreaseTouristCD * 1000;
        touristButton_Bool = true;
    });
}

// Takes the same course as the tourist offer, with the ticket boost as the reward and its own
// cooldown.
void UIMainPage::OnClickTicketButton() {
    AnalyticsHandler::Instance().SendDesignEvent("UIMain:clicked:TicketButton");
    if (AdsManager::Instance == nullptr) return;
    AdsManager::Instance->AdRewardID = 0;
    AdsManager::Instance->ShowRewardedAd([this](bool completed, const std::string&) {
        if (completed) AdOfferRewards::GrantBoost(AdOfferRewards::kTicketBuffID);
        SetShown(ticketButton.get(), false);
        ticketButton_Time = Global().TicketAccelerateCD * 1000;
        ticketButton_Bool = true;
    });
}

void UIMainPage::OnClickVisitButton(const std::string& clicked) {
    AnalyticsHandler::Instance().SendDesignEvent("UIMain:clicked:VisitButton");
    // The clicked name is captured by value, because the reference would not outlive this call
    // while the action waits for its timer.
    Delay([this, clicked] {
        PageMgr::ShowPage<UIAdvertTouristPage>(clicked);
        if (VIPBalloonManager::Instance != nullptr) VIPBalloonManager::Instance->isVIPBalloon = false;
        // Here the cooldown starts when the offer's page opens, before an ad is shown;
        // ShowVipAdBut starts it afresh after the ad.
        SetShown(visitButton.get(), false);
        visitButton_Time = Global().VisitAccelerateCD * 1000;
        visitButton_Bool = true;
        // Hands the balloon manager the way back into this page. A later click replaces the
        // callback.
        if (VIPBalloonManager::Instance != nullptr)
            VIPBalloonManager::Instance->VIPAdButton = [this] { ShowVipAdBut(); };
    });
}

void UIMainPage::ShowVipAdBut() {
    if (AdsManager::Instance == nullptr) return;
    // Set before the ad starts, as in the other offers, but to the VIP reward's ID where those use
    // 0.
    AdsManager::Instance->AdRewardID = AdsManager::ADS_VIP_TOURIST_REWARD_ID;
    AdsManager::Instance->ShowRewardedAd([this](bool, const std::string&) {
        SetShown(visitButton.get(), false);
        visitButton_Time = Global().VisitAccelerateCD * 1000;
        visitButton_Bool = true;
    });
}

void UIMainPage::OnClickLittleGameButton() {
    // Saved first: the zoo is built again from the saved game when the player comes back.
    if (PlayerData* record = Record()) PlayerData::Save(*record);
    // Unloading follows the save, so the record is written while the zoo is still loaded, and the
    // new scene is requested last.
    ZooGameLoader::GetInstance()->UnLoad();
    SceneMgr::Inst()->LoadSceneAsync(kLittleGameScene, [] {}, {});
}

void UIMainPage::OnClickStrengthenButton() {
    AnalyticsHandler::Instance().SendDesignEvent("UIMain:clicked:StrengthenButton");
    if (AdsManager::Instance != nullptr)
        AdsManager::Instance->ShowRewardedAd(
            [](bool, const std::string&) { PageMgr::ShowPage<UIAnimalTipsPage>(); });
    Delay([] { PageMgr::ShowPage<UIAnimalTipsPage>(); });
}

// --- coin effect ------------------------------------------------------------------------------

void UIMainPage::OnMoneyEffect() {
    if (!sceneTransform) return;
    engine::Transform* icon = sceneTransform->Find(kGoldIcon);
    if (icon == nullptr) return;
    // The effect starts at the gold icon's position, of which x and y are passed on. A view
    // without the icon shows no effect.
    const engine::Vector3 at = icon->position();
    PageMgr::ShowPage<UIMoneyEffect>(std::vector<std::any>{engine::Vector2{at.x, at.y}, MoneyType::Money});
}

void UIMainPage::ShowDelayedMoneyEffect() {
    // Fire and forget: the timer finds the page again when it fires.
    engine::Timer::Once(kDelay, [] {
        // When no main page is registered by then, the lookup gives null and the effect is left
        // out.
        if (auto* page = PageMgr::GetPage<UIMainPage>()) page->OnMoneyEffect();
    });
}
