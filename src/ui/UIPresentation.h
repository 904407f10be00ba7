#pragma once
#include "game/Presentation.h"

// The screens the game asks for, on the page manager and the pages. The program installs one at
// start-up. The enclosure page is refreshed and hidden only when it is registered (it is made by
// the first tap on an enclosure). Taps go to the current building tap router, when there is one.
class UIPresentation : public Presentation {
  public:
    // Gives the game's icon paths their pictures.
    UIPresentation();

    void ShowPage(const std::string& pageName, std::any data = {}) override;
    void ClosePage(const std::string& pageName) override;
    void CloseTopPage() override;
    bool IsPageShown(const std::string& pageName) const override;
    void UseButtonSound(const std::string& path) override;

    void AddLoadingProgress(float delta) override;
    bool ShowUpdateDialog(StateShowUpdatePopup& state) override;
    bool KeepPreloadedRewardedAd(const std::string& adKey) override;
    void ShowSaveFailed(const std::string& why) override;

    void PlayCoinEffect() override;
    void PlayDelayedCoinEffect() override;
    void ShowNewAnimalPage(int resourceID) override;
    void ShowShowcasePage(int littleZooID) override;
    void RefreshAndHideEnclosurePage() override;
    bool HasAdvertTouristPage() const override { return true; }
    void ShowAdvertTouristPage(const std::string& pageData, std::function<void(int)> onClose) override;

    bool HasTutorial() const override;
    bool HasGuidePage() const override;
    int GuideProcedure() const override;
    void SetGuideProcedure(int procedure) override;
    int GuideNumber() const override;
    void GuideFollow(EntityMovable* entity) override;
    void ClickGuideDialogBox() override;
    ZooGuide* Guide() override;

    void RouteTap(const engine::TapGesture& tap) override;
    void SendEvent(const std::string& name, const EventParams& params = {}) override;
    void SendDesignEvent(const std::string& name) override;
};
