/*
 * Carries out the game's requests for screens, coin effects, guide steps, taps and events by
 * passing each one to the page manager, a page, the tap router, the ads manager or an event
 * sender. It keeps no page pointers of its own: a page is looked up again on each call, so one
 * that was made or removed in between is handled. Where the page or manager asked for may not
 * exist, the call does nothing or returns false, null or 0.
 */
#include "ui/UIPresentation.h"

#include <utility>

#include "ads/AdsManager.h"
#include "ads/AnalyticsHandler.h"
#include "ads/GameEventManager.h"
#include "ui/PageMgr.h"
#include "ui/SaveFailurePrompt.h"
#include "ui/TapRouter.h"
#include "ui/UIAdvertTouristPage.h"
#include "ui/UIBuildShowPage.h"
#include "ui/UIGameUpdatePage.h"
#include "ui/UIGuidePage.h"
#include "ui/UILoading.h"
#include "ui/UIMainPage.h"
#include "ui/UIPictures.h"
#include "ui/UIReceivePage.h"
#include "ui/UIShowException.h"

namespace {

// This page is reached by name through FindPage, so the text has to match the name it is
// registered under.
constexpr const char* kEnclosurePage = "UIZooPage";

}  // namespace

// Three pages are shown through their types and any other name goes to the page manager's lookup
// by name. The data is moved, which is fine because exactly one branch runs.
void UIPresentation::ShowPage(const std::string& pageName, std::any data) {
    if (pageName == UILoading::kPageName)
        PageMgr::ShowPage<UILoading>(std::move(data));
    else if (pageName == UIMainPage::kPageName)
        PageMgr::ShowPage<UIMainPage>(std::move(data));
    else if (pageName == UIShowException::kPageName)
        PageMgr::ShowPage<UIShowException>(std::move(data));
    else
        PageMgr::ShowPageNamed(pageName, std::move(data));
}

void UIPresentation::ClosePage(const std::string& pageName) {
    PageMgr::ClosePage(pageName);
}

void UIPresentation::CloseTopPage() {
    PageMgr::ClosePage();
}

// A page that is registered but not active counts as not shown.
bool UIPresentation::IsPageShown(const std::string& pageName) const {
    const UIPage* page = PageMgr::FindPage(pageName);
    return page != nullptr && page->isActive();
}

void UIPresentation::UseButtonSound(const std::string& path) {
    PageMgr::Track();
    PageMgr::btnSoundPath = path;
}

void UIPresentation::AddLoadingProgress(float delta) {
    UILoading::AddProgress(delta);
}

// The page receives a pointer to the caller's state, not a copy, so the state must stay alive as
// long as the page may use it. True only when the page exists and has a scene object.
bool UIPresentation::ShowUpdateDialog(StateShowUpdatePopup& state) {
    PageMgr::ShowPage<UIGameUpdatePage>(std::any(&state));
    const UIGameUpdatePage* page = PageMgr::GetPage<UIGameUpdatePage>();
    return page != nullptr && page->sceneObject;
}

bool UIPresentation::KeepPreloadedRewardedAd(const std::string& adKey) {
    AdsManager* ads = AdsManager::Instance;
    if (ads == nullptr) return false;
    // The new key has to be in place before InitRewardedAd runs. Any ad held in _rewardedAd until
    // now is replaced.
    ads->_rewardedAd = NetworkAd{adKey};
    ads->InitRewardedAd();
    return true;
}

// The reason is ignored: the prompt is only told that a save failed.
void UIPresentation::ShowSaveFailed(const std::string&) {
    SaveFailurePrompt::Note();
}

void UIPresentation::PlayCoinEffect() {
    if (UIMainPage* main = PageMgr::GetPage<UIMainPage>()) main->OnMoneyEffect();
}

void UIPresentation::PlayDelayedCoinEffect() {
    UIMainPage::ShowDelayedMoneyEffect();
}

// The id travels as an int inside std::any, which is one of the two types UIReceivePage can read
// back; a long, for example, would give it no animal.
void UIPresentation::ShowNewAnimalPage(int resourceID) {
    PageMgr::ShowPage<UIReceivePage>(resourceID);
}

void UIPresentation::ShowShowcasePage(int littleZooID) {
    PageMgr::ShowPage<UIBuildShowPage>(littleZooID);
}

void UIPresentation::RefreshAndHideEnclosurePage() {
    UIPage* page = PageMgr::FindPage(kEnclosurePage);
    if (page == nullptr) return;
    page->Refresh();
    // Closes this very page by pointer; the call without an argument would close the top page,
    // which may be another one.
    PageMgr::ClosePage(page);
}

void UIPresentation::ShowAdvertTouristPage(const std::string& pageData, std::function<void(int)> onClose) {
    UIAdvertTouristPage::ShowWithCloseListener(pageData, std::move(onClose));
}

UIPresentation::UIPresentation() {
    // Icons without picture files show the engine's flat-shape pictures.
    UIPictures::Install();
}

// Null while there is no guide page, so callers have to check the result.
ZooGuide* UIPresentation::Guide() {
    return PageMgr::GetPage<UIGuidePage>();
}

bool UIPresentation::HasTutorial() const {
    return true;
}

bool UIPresentation::HasGuidePage() const {
    return PageMgr::GetPage<UIGuidePage>() != nullptr;
}

// 0 also stands for "no guide page"; HasGuidePage tells the two cases apart.
int UIPresentation::GuideProcedure() const {
    const UIGuidePage* guide = PageMgr::GetPage<UIGuidePage>();
    return guide != nullptr ? guide->procedure() : 0;
}

// Without a guide page the value is dropped, not kept for later: GuideProcedure still returns 0
// afterwards.
void UIPresentation::SetGuideProcedure(int procedure) {
    if (UIGuidePage* guide = PageMgr::GetPage<UIGuidePage>()) guide->set_procedure(procedure);
}

int UIPresentation::GuideNumber() const {
    const UIGuidePage* guide = PageMgr::GetPage<UIGuidePage>();
    return guide != nullptr ? guide->number() : 0;
}

void UIPresentation::GuideFollow(EntityMovable* entity) {
    if (UIGuidePage* guide = PageMgr::GetPage<UIGuidePage>()) guide->set_entity(entity);
}

void UIPresentation::ClickGuideDialogBox() {
    if (UIGuidePage* guide = PageMgr::GetPage<UIGuidePage>()) guide->OnClickDialogBoxButton();
}

void UIPresentation::RouteTap(const engine::TapGesture& tap) {
    if (TapRouter* router = TapRouter::Current()) router->OnTap(tap);
}

void UIPresentation::SendEvent(const std::string& name, const EventParams& params) {
    // An event without parameters uses the sender's shorter form, and the return keeps it from
    // being sent twice.
    if (params.empty()) {
        GameEventManager::SendEvent(name);
        return;
    }
    GameEventManager::Parameters parameters;
    // Copied entry by entry into the sender's own parameter type.
    for (const auto& [key, value] : params)
        parameters[key] = value;
    GameEventManager::SendEvent(name, parameters);
}

void UIPresentation::SendDesignEvent(const std::string& name) {
    AnalyticsHandler::Instance().SendDesignEvent(name);
}
