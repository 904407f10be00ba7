#include "game/Presentation.h"

#include "engine/core/SingletonRegistry.h"

namespace {

// No screens: nothing is shown, every page is closed, there is no tutorial page and no ad glue, and
// events go nowhere. The headless parts of the game and their tests run on it.
class NoPresentation final : public Presentation {
  public:
    void ShowPage(const std::string&, std::any) override {}
    void ClosePage(const std::string&) override {}
    void CloseTopPage() override {}
    bool IsPageShown(const std::string&) const override { return false; }
    void UseButtonSound(const std::string&) override {}
    void AddLoadingProgress(float) override {}
    bool ShowUpdateDialog(StateShowUpdatePopup&) override { return false; }
    bool KeepPreloadedRewardedAd(const std::string&) override { return false; }
    void ShowSaveFailed(const std::string&) override {}
    void PlayCoinEffect() override {}
    void PlayDelayedCoinEffect() override {}
    void ShowNewAnimalPage(int) override {}
    void ShowShowcasePage(int) override {}
    void RefreshAndHideEnclosurePage() override {}
    // No offer page: a tap on the balloon changes nothing rather than wait for a page that never closes.
    bool HasAdvertTouristPage() const override { return false; }
    void ShowAdvertTouristPage(const std::string&, std::function<void(int)>) override {}
    bool HasTutorial() const override { return false; }
    bool HasGuidePage() const override { return false; }
    int GuideProcedure() const override { return 0; }
    void SetGuideProcedure(int) override {}
    int GuideNumber() const override { return 0; }
    void GuideFollow(EntityMovable*) override {}
    void ClickGuideDialogBox() override {}
    ZooGuide* Guide() override { return nullptr; }
    void RouteTap(const engine::TapGesture&) override {}
    void SendEvent(const std::string&, const EventParams&) override {}
    void SendDesignEvent(const std::string&) override {}
};

std::unique_ptr<Presentation>& Installed() {
    static std::unique_ptr<Presentation> installed;
    return installed;
}

void Uninstall() {
    Installed().reset();
}

}  // namespace

Presentation& Presentation::None() {
    static NoPresentation none;
    return none;
}

Presentation& Presentation::Current() {
    return Installed() ? *Installed() : None();
}

void Presentation::Install(std::unique_ptr<Presentation> presentation) {
    Installed() = std::move(presentation);
    engine::SingletonRegistry::Add(&Installed(), &Uninstall);
}
