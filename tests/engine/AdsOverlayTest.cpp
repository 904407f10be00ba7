// The overlay of a playing ad: shown over everything with its kind and the seconds left, hidden
// again when the ad ends, and its close button ends the ad like the player closing it.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/services/AdsOverlay.h"
#include "engine/services/AdsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestDriver.h"

using namespace engine;

namespace {

class AdsOverlayTest : public uitest::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        Screen::SetSize(540, 960);
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        AdsService::Initialize();
        Frames(70);  // an ad is ready after a second
    }
    // Gives one answer for an overlay that doesn't exist yet and for one that exists but is
    // inactive, so the tests need not care which of the two it is.
    static std::string Shown() {
        GameObject* root = AdsOverlay::current();
        if (root == nullptr || !root->activeInHierarchy()) return "<hidden>";
        return UITestDriver::Find(root, "Panel/Caption")->GetComponent<Text>()->text();
    }
};

TEST_F(AdsOverlayTest, AnAdShowsItsKindAndTheSecondsLeftUntilItEnds) {
    EXPECT_EQ(Shown(), "<hidden>");
    bool done = false;
    AdsService::ShowInterstitial([&done] { done = true; });
    Frames(1);
    EXPECT_EQ(Shown(), "AD\n3");
    // Together with the frame above this makes 61 frames with the ad up, enough for the count to
    // drop from 3 to 2; at 186 frames the ad has ended and its callback has run.
    Frames(60);
    EXPECT_EQ(Shown(), "AD\n2");
    Frames(125);
    EXPECT_EQ(Shown(), "<hidden>");
    EXPECT_TRUE(done);

    Frames(70);
    AdsService::ShowRewardedVideo([](bool, const std::string&) {});
    Frames(1);
    EXPECT_EQ(Shown(), "▶ VIDEO AD\n3");
    EXPECT_EQ(AdsOverlay::current()->GetComponent<Canvas>()->sortingOrder(), AdsOverlay::kSortingOrder);
}

TEST_F(AdsOverlayTest, TheCloseButtonEndsTheAdAndAnEarlyCloseIsNotWatched) {
    // Without auto-finish the end of the ad has to come from the click on Close and not from its
    // own countdown.
    AdsService::SetAutoFinish(false);
    // A list rather than a flag, because it also shows how often the callback ran: exactly one
    // entry, false, is expected.
    std::vector<bool> results;
    AdsService::ShowRewardedVideo(
        [&results](bool completed, const std::string&) { results.push_back(completed); });
    Frames(30);
    ASSERT_TRUE(UITestDriver::Click(AdsOverlay::current(), "Close"));
    Frames(3);
    EXPECT_FALSE(AdsService::isShowing());
    EXPECT_EQ(Shown(), "<hidden>");
    EXPECT_THAT(results, ::testing::ElementsAre(false));
}

TEST_F(AdsOverlayTest, WhileAnAdPlaysNothingBelowItTakesThePointer) {
    Canvas* below = MakeCanvas("Game", 10);
    GameObject* button = GameObject::Create("Button", below->transform());
    auto* rt = button->AddComponent<RectTransform>();
    rt->set_sizeDelta({400, 400});
    button->AddComponent<Image>();
    int clicks = 0;
    button->AddComponent<Button>()->onClick().AddListener([&clicks] { ++clicks; });
    Frames(1);
    // Proves that the button can be reached before the ad plays; otherwise an unchanged count
    // later on would say nothing about the overlay.
    ASSERT_TRUE(UITestDriver::Click(button));
    Frames(3);
    ASSERT_EQ(clicks, 1);

    AdsService::ShowInterstitial();
    Frames(1);
    // Click returns true here although the button never gets the click, so its result can't tell
    // who took the pointer. The click count decides.
    ASSERT_TRUE(UITestDriver::Click(button));
    Frames(3);
    EXPECT_EQ(clicks, 1) << "the overlay covers the button";
}

}  // namespace
