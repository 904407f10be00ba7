/*
 * Fills one ad offer panel from the opener's page data and sets up what its video will pay. Active
 * reads the visitor count, then InitCompent picks the offer, writes its texts and icon, and stores
 * a matching grant in the shared VIPBalloonManager instance. The play button follows that grant:
 * with no pay function it is switched off, and the click handler checks again. A press then runs
 * either the handler installed on the manager or its ShowRewarded. Closing goes through a short
 * timer, which a new showing or the destructor cancels.
 */
#include "ui/UIAdvertTouristPage.h"

#include <any>
#include <string_view>
#include <utility>

#include "ads/AdOfferRewards.h"
#include "ads/AnalyticsHandler.h"
#include "ads/VIPBalloonManager.h"
#include "config/buffConfig.h"
#include "config/globalConfig.h"
#include "engine/localization/CompositeFormat.h"
#include "engine/ui/Sprite.h"
#include "framework/DravoBigInt.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/save/PlayerData.h"
#include "game/modules/PlayerDataModule.h"
#include "ui/PageMgr.h"

namespace {

// The opener's page data as text; empty for anything else.
std::string DataText(const std::any& data) {
    // any_cast matches the exact stored type, so each kind of text needs its own test; a bare
    // literal arrives as const char*. A null pointer is turned into empty text, since std::string
    // must not be built from null.
    if (const auto* s = std::any_cast<std::string>(&data)) return *s;
    if (const auto* s = std::any_cast<const char*>(&data)) return *s ? *s : "";
    if (const auto* s = std::any_cast<std::string_view>(&data)) return std::string(*s);
    return {};
}

// A buff id with no config row gives 0, so the offer text then shows 0 as the duration.
int BuffSeconds(int buffID) {
    const Config::buffCell* row = Config::buffConfig::getInstace().getCell(buffID);
    return row ? row->time : 0;
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->set_text(value);
}

std::string Localised(const char* key) {
    return UIPage::GetL10NString(key).value_or(std::string());
}

}  // namespace

UIAdvertTouristPage::UIAdvertTouristPage()
    : UIPage(kPageName, UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::None) {
    uiPath = "uiprefab/UIAdvertTourist";
}

UIAdvertTouristPage::~UIAdvertTouristPage() {
    // The timer's callback captures this page, so it must not fire once the page is gone.
    hideTimer_.Dispose();
}

std::vector<UIViewBinding> UIAdvertTouristPage::ViewBindings() {
    using B = UIViewBinding;
    return {B::Of<engine::Image>(kTouristIcon),   B::Of<engine::Text>(kTitleText),
            B::Of<engine::Text>(kWordText),       B::Of<engine::Text>(kRewardText),
            B::Of<engine::Text>(kPalyButtonText), B::Of<engine::Button>(kCloseButton),
            B::Of<engine::Button>(kPalyButton),   B::Of<VIPBalloonManager>(kVIPBalloon)};
}

void UIAdvertTouristPage::ShowWithCloseListener(const std::string& data, std::function<void(int)> onClose) {
    PageMgr::ShowPage<UIAdvertTouristPage>(data);
    // Looked up after ShowPage, since the listener belongs on the page now showing; if none is
    // active it is discarded, not kept for a later showing.
    UIAdvertTouristPage* page = PageMgr::GetPage<UIAdvertTouristPage>();
    // Listeners are dropped after every close, so this one hears only the next.
    if (page != nullptr && page->isActive() && onClose) page->onClose.AddListener(std::move(onClose));
}

void UIAdvertTouristPage::BindView(engine::GameObject* view) {
    UIPage::BindView(view);
    RegistAllCompent();
    GetTransTemplateAllTextShow(sceneTransform.get(), true, name);
    playerNumberOfVideosWatched = SavedVideoCounters();
}

void UIAdvertTouristPage::RegistAllCompent() {
    touristIcon = engine::Ref<engine::Image>(RegistCompent<engine::Image>(kTouristIcon));
    titleText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kTitleText));
    wordText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kWordText));
    rewardText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kRewardText));
    palyButtonText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kPalyButtonText));
    closeButton = engine::Ref<engine::Button>(
        RegistBtnAndClick(kCloseButton, [this](const std::string& n) { OnClickCloseButton(n); }));
    advertPalyButton = engine::Ref<engine::Button>(
        RegistBtnAndClick(kPalyButton, [this](const std::string& n) { OnClickAdvertPalyButton(n); }));
    auto* vip = RegistCompent<VIPBalloonManager>(kVIPBalloon);
    if (vip == nullptr) {
        Debugger::LogError("[UI] " + name + ": no VIPBalloonManager at " + kVIPBalloon);
        return;
    }
    vip->revenueText = rewardText;
    if (VIPBalloonManager::Instance != nullptr) VIPBalloonManager::Instance->closeButton = closeButton;
}

void UIAdvertTouristPage::Refresh() {
    UIPage::Refresh();
}

void UIAdvertTouristPage::Active() {
    UIPage::Active();
    // A close still pending from an earlier showing leaves this one alone.
    hideTimer_.Dispose();
    numberVisitor = PlayerDataModule::SteameVisitorNameber();
    playerNumberOfVideosWatched = SavedVideoCounters();
    // Sets condition from the page data, so it has to run before the test below; otherwise that
    // test would see the previous showing's offer.
    InitCompent();
    // Only the main screen's visit button drives the offer with its own handler, and it sets that
    // up after this; any other opener's offer plays through the offer's own entry.
    if (VIPBalloonManager* vip = VIPBalloonManager::Instance; vip != nullptr && condition != kVisitOffer) {
        // An empty handler sends the play press to ShowRewarded; one left from an earlier visit
        // offer would otherwise be run for this offer.
        vip->VIPAdButton = {};
        vip->isVIPBalloon = true;
    }
}

void UIAdvertTouristPage::Hide() {
    UIPage::Hide();
}

void UIAdvertTouristPage::OnLocaleChanged() {
    UIPage::OnLocaleChanged();
}

void UIAdvertTouristPage::InitCompent() {
    SetText(palyButtonText, Localised("Ui_Text_27"));
    condition = DataText(m_data);
    using engine::CompositeFormat;
    const Config::globalConfig& global = Config::globalConfig::getInstace();
    // Starts with no pay function; a branch fills it in if its reward can be given, and the button
    // state at the end depends on that.
    VIPBalloonManager::Grant grant;
    bool known = true;
    if (condition == kTouristOffer) {
        SetText(titleText, Localised("Ui_Text_28"));
        SetText(wordText, Localised("Ui_Text_29"));
        SetText(rewardText, CompositeFormat::FormatOrEmpty(GetL10NString("Ui_Text_30"), numberVisitor));
        SetIcon(global.AdvertAddTourist);
        // Captured by value, so the number shown is the number paid even if the member changes
        // before the payout. With 0 visitors pay stays empty and the button is off.
        if (numberVisitor >= 1)
            grant.pay = [visitors = numberVisitor] { AdOfferRewards::GrantShip(visitors); };
    } else if (condition == kVisitOffer) {
        SetText(titleText, Localised("Ui_Text_31"));
        SetText(wordText, Localised("Ui_Text_32"));
        SetText(rewardText,
                CompositeFormat::FormatOrEmpty(GetL10NString("Ui_Text_33"), BuffSeconds(kVisitBuffID)));
        SetIcon(global.AdvertAddVisit);
        // When HasBoost says no, pay stays empty: the offer is still described but cannot be
        // played.
        if (AdOfferRewards::HasBoost(kVisitBuffID))
            grant.pay = [] { AdOfferRewards::GrantBoost(kVisitBuffID); };
    } else if (condition == kTicketOffer) {
        SetText(titleText, Localised("Ui_Text_34"));
        SetText(wordText, Localised("Ui_Text_35"));
        SetText(rewardText,
                CompositeFormat::FormatOrEmpty(GetL10NString("Ui_Text_36"), BuffSeconds(kTicketBuffID)));
        SetIcon(global.AdvertAddTicket);
        if (AdOfferRewards::HasBoost(kTicketBuffID))
            grant.pay = [] { AdOfferRewards::GrantBoost(kTicketBuffID); };
    } else if (condition == kFreeItemOffer) {
        // Read once and used for both the text and the grant, so the sum paid matches the sum
        // shown.
        freeItemRwdCoinQuantity = PlayerDataModule::GetFreeItemRwdCoinQuantity();
        SetText(titleText, Localised("Ui_Text_111"));
        SetText(wordText, Localised("Ui_Text_112"));
        SetText(rewardText, DravoBigInt::ToDisplay(freeItemRwdCoinQuantity));
        SetIcon(kFreeItemIcon);
        grant.pay = [coins = freeItemRwdCoinQuantity] { AdOfferRewards::GrantCoins(coins); };
        grant.coins = true;
    } else {
        known = false;
    }
    // The offer shown is the offer paid; one that cannot be granted cannot be played.
    VIPBalloonManager* vip = VIPBalloonManager::Instance;
    if (known && vip != nullptr) vip->grant = std::move(grant);
    if (advertPalyButton)
        advertPalyButton->set_interactable(vip != nullptr && static_cast<bool>(vip->grant.pay));
}

void UIAdvertTouristPage::SetIcon(const std::string& path) {
    // Icons are sprites by resource path; one without a picture file keeps the icon's own colour.
    if (touristIcon) touristIcon->set_sprite(engine::Sprite::Named(path));
}

void UIAdvertTouristPage::OnClickAdvertPalyButton(const std::string& /*name*/) {
    VIPBalloonManager* vip = VIPBalloonManager::Instance;
    // Checked again at the press, because the grant lives on the shared manager and may have
    // changed since the button was set.
    if (vip == nullptr || !vip->grant.pay) return;
    if (vip->VIPAdButton)
        vip->VIPAdButton();
    else
        vip->ShowRewarded();
}

void UIAdvertTouristPage::OnClickCloseButton(const std::string& /*name*/) {
    // A second press before the hide keeps the first one's time.
    if (hideTimer_.isPending()) return;
    AnalyticsHandler::Instance().SendDesignEvent("vipvisitor:closed");
    if (VIPBalloonManager* vip = VIPBalloonManager::Instance) vip->isVIPBalloon = true;
    // The page may have been hidden by other means during the 0.2 s delay, so the callback checks
    // before hiding it.
    hideTimer_ = engine::Timer::Once(kHideDelay, [this] {
        if (isActive()) Hide();
    });
}

PlayerNumberOfVideosWatched* UIAdvertTouristPage::SavedVideoCounters() {
    GlobalDataManager* hub = GlobalDataManager::GetInstance();
    // Points into the save record, which owns the counters, so Active fetches it anew instead of
    // relying on the pointer from BindView. Null while there is no data manager or record.
    return hub != nullptr && hub->playerData ? &hub->playerData->playerZoo.playerNumberOfVideosWatched
                                             : nullptr;
}
