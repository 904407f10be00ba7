// Held presses: nothing before the interval, then a press every frame (or one per hold), and a
// release for letting go and for leaving the button.
#include <gmock/gmock.h>

#include "PageTestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/UITestDriver.h"
#include "ui/RepeatButton.h"

using namespace pagetest;

namespace {

// Exact in binary, so no frame falls on the half second itself.
constexpr double kFrame = 0.03125;

class RepeatButtonTest : public PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        page = Show<PanelPage>();
        for (const char* path : {"Content/HoldButton", "Content/OnceButton"}) {
            RepeatButton* b = page->Child(path)->GetComponent<RepeatButton>();
            b->onPress.AddListener([this] { presses.push_back(engine::Time::frameCount()); });
            b->onRelease.AddListener([this] { ++releases; });
        }
    }
    RepeatButton* Button(const char* path) const { return page->Child(path)->GetComponent<RepeatButton>(); }
    // Holds the widget for `seconds` of frames, then lets go.
    void Hold(const char* path, double seconds) {
        ASSERT_TRUE(engine::UITestDriver::Press(page->sceneObject.get(), path));
        Frames(1, kFrame);  // the press arrives
        ASSERT_TRUE(Button(path)->isPointerDown);
        downFrame = engine::Time::frameCount();
        Frames(static_cast<int>(seconds / kFrame + 0.5), kFrame);
        engine::UITestDriver::Release();
        Frames(1, kFrame);
    }

    PanelPage* page = nullptr;
    std::vector<int> presses;
    int releases = 0;
    int downFrame = 0;
};

TEST_F(RepeatButtonTest, TheTemplateSetsTheFieldsAndTheDefaultsAreHalfASecondEveryFrame) {
    EXPECT_FALSE(Button("Content/HoldButton")->invokeOnce);
    EXPECT_EQ(Button("Content/HoldButton")->interval, 0.5f);
    EXPECT_TRUE(Button("Content/OnceButton")->invokeOnce);
}

TEST_F(RepeatButtonTest, AShortHoldFiresNothingALongOneFiresEveryFrameAfterTheInterval) {
    Hold("Content/HoldButton", 0.4);
    EXPECT_TRUE(presses.empty());
    EXPECT_EQ(releases, 1);

    Hold("Content/HoldButton", 1.0);
    // More than 0.5 s after the down frame: frames down+17 .. down+32; in the up frame the release
    // comes before the frame's update.
    ASSERT_EQ(presses.size(), 16u);
    EXPECT_EQ(presses.front(), downFrame + 17);
    for (size_t i = 1; i < presses.size(); ++i)
        EXPECT_EQ(presses[i], presses[i - 1] + 1) << "one press in every frame";
    EXPECT_EQ(releases, 2);
    EXPECT_FALSE(Button("Content/HoldButton")->isPointerDown);
    EXPECT_FALSE(Button("Content/HoldButton")->hadInvoke);
}

TEST_F(RepeatButtonTest, InvokeOnceFiresOncePerHold) {
    Hold("Content/OnceButton", 1.0);
    EXPECT_EQ(presses.size(), 1u);
    Hold("Content/OnceButton", 1.0);
    EXPECT_EQ(presses.size(), 2u) << "a new hold fires again";
    EXPECT_EQ(releases, 2);
}

TEST_F(RepeatButtonTest, LeavingTheButtonThenLiftingTheFingerReleasesTwice) {
    ASSERT_TRUE(engine::UITestDriver::Press(page->sceneObject.get(), "Content/HoldButton"));
    Frames(2, kFrame);
    engine::UITestDriver::MoveTo({5, 5});
    Frames(1, kFrame);
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(Button("Content/HoldButton")->isPointerDown);
    Frames(20, kFrame);
    EXPECT_TRUE(presses.empty()) << "no longer held";
    engine::UITestDriver::Release();
    Frames(1, kFrame);
    EXPECT_EQ(releases, 2);
}

}  // namespace
