#pragma once
// A tutorial that records what the zoo's hooks do to it, installed as the registered tutorial page
// for one test.
#include <vector>

#include "game/RecordingPresentation.h"
#include "game/core/loop/ZooGuide.h"

class FakeZooGuide : public ZooGuide {
  public:
    // Installs a recording presentation whose tutorial page is this one while `registered`.
    FakeZooGuide() : screens(RecordingPresentation::Install()) {
        screens.guide = [this]() -> ZooGuide* { return registered ? this : nullptr; };
    }
    ~FakeZooGuide() override { screens.guide = nullptr; }

    int procedure() const override { return step; }
    void set_procedure(int s) override { step = s; }
    int number() const override { return followedNumber; }
    void set_number(int n) override { followedNumber = n; }
    void set_entity(EntityMovable* e) override { followed.push_back(e); }
    // Advances the way the page does at the steps the hooks reach.
    void OnClickDialogBoxButton() override {
        ++clicks;
        stepsClicked.push_back(step);
    }
    void ShowAgain() override {
        ++shows;
        stepsShown.push_back(step);
    }

    RecordingPresentation& screens;
    bool registered = true;
    int step = 0;
    int followedNumber = 0;
    int clicks = 0;
    int shows = 0;
    std::vector<int> stepsClicked;
    std::vector<int> stepsShown;
    std::vector<EntityMovable*> followed;
};
