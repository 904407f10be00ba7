#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/AnalyticsService.h"

namespace engine {
struct TapGesture;
}
class EntityMovable;
class ZooGuide;
class StateShowUpdatePopup;

// Everything the game asks of the layers above it: the pages, the main screen, the tutorial page,
// the building tap router, the analytics events and the preloaded ad. The interface layer
// implements it and the program installs that implementation once at start-up; tests install a
// recording one. Until something is installed the game talks to `Presentation::None()`, a
// presentation without screens whose answers are written down below, so no call of the game is
// ever skipped because a hook was never set.
//
// The main screen's lower part is hidden and shown through the bus (UIMessage_ActiveButHidePart and
// friends), which the main page listens to like any other party.
class Presentation {
  public:
    // Parameters in the order they are sent.
    using EventParams = std::vector<std::pair<std::string, engine::AnalyticsService::Value>>;

    virtual ~Presentation() = default;

    // The presentation the game talks to.
    static Presentation& Current();
    // Makes `presentation` the current one until the next reset of the run (then None() again).
    static void Install(std::unique_ptr<Presentation> presentation);
    // The presentation without screens.
    static Presentation& None();

    // --- pages by name ---------------------------------------------------------------------
    virtual void ShowPage(const std::string& pageName, std::any data = {}) = 0;
    virtual void ClosePage(const std::string& pageName) = 0;
    // Pops the top page of the stack when at least two are stacked.
    virtual void CloseTopPage() = 0;
    virtual bool IsPageShown(const std::string& pageName) const = 0;
    // The button click sound of every page.
    virtual void UseButtonSound(const std::string& path) = 0;

    // --- start-up ------------------------------------------------------------------------
    virtual void AddLoadingProgress(float delta) = 0;
    // Shows the update dialog, which calls `state.GoNext()` when it closes; false when the dialog
    // could not be shown (nothing would ever close it).
    virtual bool ShowUpdateDialog(StateShowUpdatePopup& state) = 0;
    // Hands the ad preloaded at start-up to the ad glue; false when there is none to take it.
    virtual bool KeepPreloadedRewardedAd(const std::string& adKey) = 0;
    // Tells the player the game could not be saved (`why` is for the log, not for the player).
    virtual void ShowSaveFailed(const std::string& why) = 0;

    // --- the zoo's pages ----------------------------------------------------------------------
    // The main screen's coin fly effect.
    virtual void PlayCoinEffect() = 0;
    // The same a moment from now, once the page that paid has closed.
    virtual void PlayDelayedCoinEffect() = 0;
    // The new-animal page for the animal's resource.
    virtual void ShowNewAnimalPage(int resourceID) = 0;
    // The new-enclosure showcase page.
    virtual void ShowShowcasePage(int littleZooID) = 0;
    // Redraws the enclosure page from the record and hides it, when that page exists.
    virtual void RefreshAndHideEnclosurePage() = 0;
    // Whether there is an ad offer page to show.
    virtual bool HasAdvertTouristPage() const = 0;
    // The ad offer page with the free-item offer; `onClose` gets the page's result when it closes.
    virtual void ShowAdvertTouristPage(const std::string& pageData, std::function<void(int)> onClose) = 0;

    // --- the tutorial page, as the car park drives it -----------------------------------------
    // Whether this presentation has a tutorial page at all; without one nothing drives a tutorial.
    virtual bool HasTutorial() const = 0;
    // Whether the tutorial page is registered (it must be, while a tutorial runs).
    virtual bool HasGuidePage() const = 0;
    virtual int GuideProcedure() const = 0;
    virtual void SetGuideProcedure(int procedure) = 0;
    virtual int GuideNumber() const = 0;
    // The entity the tutorial's camera follows.
    virtual void GuideFollow(EntityMovable* entity) = 0;
    virtual void ClickGuideDialogBox() = 0;
    // The registered tutorial page as the zoo's entities see it, or none.
    virtual ZooGuide* Guide() = 0;

    // --- taps and analytics -------------------------------------------------------------------
    // A tap on the zoo away from the interface, for the building tap router.
    virtual void RouteTap(const engine::TapGesture& tap) = 0;
    // An event sent to both analytics services, parameters in this order.
    virtual void SendEvent(const std::string& name, const EventParams& params = {}) = 0;
    // A design event of the first analytics service.
    virtual void SendDesignEvent(const std::string& name) = 0;
};
