#pragma once
// A presentation for tests: it writes down what the game asked of the screens, one line per call,
// and answers the tutorial's questions with values the test sets.
#include <fmt/format.h>

#include <any>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/Gesture.h"
#include "game/Presentation.h"

class RecordingPresentation : public Presentation {
  public:
    // Installs a fresh one for the rest of the run and returns it.
    static RecordingPresentation& Install() {
        auto presentation = std::make_unique<RecordingPresentation>();
        RecordingPresentation& installed = *presentation;
        Presentation::Install(std::move(presentation));
        return installed;
    }

    std::vector<std::string> calls;
    // Where the lines go: `calls` unless the test hands its own log.
    std::vector<std::string>* sink = nullptr;

    // The tutorial page's state as the test sets it.
    bool hasTutorial = false;
    bool hasGuidePage = false;
    int guideProcedure = 0;
    int guideNumber = 0;
    std::vector<EntityMovable*> followed;
    int dialogClicks = 0;
    // The tutorial page the zoo's entities reach, when the test has one.
    std::function<ZooGuide*()> guide;
    // The taps routed to the building tap router.
    std::vector<engine::Vector2> taps;
    // The offer page's close listener, while the page is open.
    bool hasAdvertTouristPage = true;
    std::vector<std::string> advertTouristPages;
    std::function<void(int)> advertTouristPageClose;
    // What the update dialog does when asked for; by default it cannot be shown.
    std::function<bool(StateShowUpdatePopup&)> updateDialog;

    std::vector<std::string>& Out() { return sink != nullptr ? *sink : calls; }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }

    void ShowPage(const std::string& pageName, std::any) override { Out().push_back("show " + pageName); }
    void ClosePage(const std::string& pageName) override { Out().push_back("close " + pageName); }
    void CloseTopPage() override { Out().push_back("close top page"); }
    bool IsPageShown(const std::string&) const override { return false; }
    void UseButtonSound(const std::string& path) override { Out().push_back("button sound " + path); }
    void AddLoadingProgress(float delta) override { Out().push_back(fmt::format("loading +{}", delta)); }
    bool ShowUpdateDialog(StateShowUpdatePopup& state) override {
        Out().push_back("update dialog");
        return updateDialog && updateDialog(state);
    }
    bool KeepPreloadedRewardedAd(const std::string& adKey) override {
        Out().push_back("keep ad " + adKey);
        return true;
    }
    void ShowSaveFailed(const std::string& why) override { Out().push_back("save failed: " + why); }
    void PlayCoinEffect() override { Out().push_back("money effect"); }
    void PlayDelayedCoinEffect() override { Out().push_back("coin effect"); }
    void ShowNewAnimalPage(int resourceID) override {
        Out().push_back(fmt::format("receive page {}", resourceID));
    }
    void ShowShowcasePage(int littleZooID) override {
        Out().push_back(fmt::format("showcase {}", littleZooID));
    }
    void RefreshAndHideEnclosurePage() override { Out().push_back("zoo page refreshed and hidden"); }
    bool HasAdvertTouristPage() const override { return hasAdvertTouristPage; }
    void ShowAdvertTouristPage(const std::string& pageData, std::function<void(int)> onClose) override {
        advertTouristPages.push_back(pageData);
        advertTouristPageClose = std::move(onClose);
    }
    bool HasTutorial() const override { return hasTutorial; }
    bool HasGuidePage() const override { return hasGuidePage; }
    int GuideProcedure() const override { return guideProcedure; }
    void SetGuideProcedure(int procedure) override { guideProcedure = procedure; }
    int GuideNumber() const override { return guideNumber; }
    void GuideFollow(EntityMovable* entity) override { followed.push_back(entity); }
    void ClickGuideDialogBox() override { ++dialogClicks; }
    ZooGuide* Guide() override { return guide ? guide() : nullptr; }
    void RouteTap(const engine::TapGesture& tap) override { taps.push_back(tap.position); }
    void SendEvent(const std::string& name, const EventParams& params) override {
        std::string text = "event " + name;
        for (const auto& [key, value] : params)
            std::visit([&](const auto& v) { text += fmt::format(" {}={}", key, v); }, value);
        Out().push_back(text);
    }
    void SendDesignEvent(const std::string& name) override { Out().push_back("design event " + name); }
};
