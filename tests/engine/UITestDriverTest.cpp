/*
 * Checks the test driver itself: pressing, holding and releasing, finding widgets by path,
 * tapping, clicking and the Escape key. The driver's calls queue input, and a following frame
 * turns it into events and button states; a full click or tap is given two frames. The fixture
 * supplies one button, Hold, that also logs its pointer events.
 */
#include <gmock/gmock.h>

#include "UITestSupport.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UITestDriver.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

class UITestDriverTest : public uitest::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        // No screen size is set here, yet the pixel positions in the tests count on 540 × 960,
        // where Hold covers x 195 to 345 and y 292.5 to 367.5.
        MakeEventSystem();
        canvas_ = MakeCanvas("Canvas");
        GameObject* panel =
            MakeRect("Panel", canvas_->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        Image* img = MakeImage("Hold", panel->transform(), {0, -200}, {200, 100});
        img->gameObject()->AddComponent<uitest::PointerLog>();
        button_ = img->gameObject()->AddComponent<Button>();
        Frames(1);
    }
    Canvas* canvas_ = nullptr;
    Button* button_ = nullptr;
};

TEST_F(UITestDriverTest, APressIsHeldUntilReleased) {
    ASSERT_TRUE(UITestDriver::Press(canvas_->gameObject(), "Panel/Hold"));
    Frames(1);
    // Down is reported before Enter when the pointer's arrival and the press fall in the same
    // frame.
    EXPECT_THAT(Take(), ElementsAre("Hold.Down", "Hold.Enter"));
    Frames(30);
    EXPECT_TRUE(button_->isPointerDown());
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Take().empty());
    UITestDriver::Release();
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("Hold.Up", "Hold.Click"));
    EXPECT_FALSE(button_->isPointerDown());
}

TEST_F(UITestDriverTest, WidgetsAreFoundByPathAndMissingOnesQueueNothing) {
    EXPECT_EQ(UITestDriver::Find(canvas_->gameObject(), "Panel/Hold"), button_->gameObject());
    // Without a root the path starts at a root object's name; an empty path, as below, gives the
    // root itself.
    EXPECT_EQ(UITestDriver::Find(nullptr, "Canvas/Panel/Hold"), button_->gameObject());
    EXPECT_EQ(UITestDriver::Find(canvas_->gameObject(), ""), canvas_->gameObject());
    EXPECT_EQ(UITestDriver::Find(canvas_->gameObject(), "Panel/Nope"), nullptr);
    EXPECT_FALSE(UITestDriver::Click(canvas_->gameObject(), "Panel/Nope"));
    GameObject* plain = GameObject::Create("NotUI");
    EXPECT_FALSE(UITestDriver::Click(plain)) << "no rectangle on screen";
    // Two frames would bring out a press and a release if a failed Click had queued them.
    Frames(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(Input::GetMouseButton(0));
    // 540 × 960 shows the 720 × 1280 canvas at 0.75: the widget is 200 below the centre.
    EXPECT_EQ(*UITestDriver::ScreenCenter(button_->gameObject()), Vector2(270, 480 - 150));
    EXPECT_EQ(UITestDriver::WhatIsAt({270, 480 - 150}), button_->gameObject());
    // The stretched panel covers this point too, but has no graphic for a ray to hit.
    EXPECT_EQ(UITestDriver::WhatIsAt({270, 480}), nullptr);
}

TEST_F(UITestDriverTest, EscapeIsTheBackKeyForOneFrame) {
    UITestDriver::PressEscape();
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(UITestDriverTest, TapsUseAFingerAndClickAtUsesTheMouse) {
    int clicks = 0;
    button_->onClick().AddListener([&] { ++clicks; });
    UITestDriver::TapAt({270, 330});
    Frames(2);
    EXPECT_EQ(clicks, 1);
    UITestDriver::ClickAt({270, 330});
    Frames(2);
    EXPECT_EQ(clicks, 2);
    UITestDriver::ClickAt({10, 10});
    Frames(2);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
