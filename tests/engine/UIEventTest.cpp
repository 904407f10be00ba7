/*
 * Checks which pointer events reach which objects, and in what order, when scripted mouse and
 * finger input runs through the event system. A test queues input with UITestDriver or Input, runs
 * frames so that it is processed, and compares the log drained by Take with the expected sequence.
 * The PointerLog handlers share that log, so a Take in the middle of a test splits the events by
 * frame. SetUp gives each test the same scene: two separate images on one scaled canvas.
 */
#include <gmock/gmock.h>

#include "UITestSupport.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UITestDriver.h"

using namespace engine;
using ::testing::ElementsAre;
using uitest::PointerLog;

namespace {

class UIEventTest : public uitest::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        Screen::SetSize(540, 960);  // canvas scale 0.75
        es_ = MakeEventSystem();
        canvas_ = MakeCanvas("Canvas");
        // A: left half of the middle, B: right half; each an image with a logging handler.
        a_ = MakeImage("A", canvas_->transform(), {-150, 0}, {200, 200});
        // At scale 0.75 a 200 unit image is 150 pixels wide, so A covers x from 82.5 to 232.5 and
        // B from 307.5 to 457.5, both with y from 405 to 555. The screen centre at x 270 lies in
        // the gap.
        b_ = MakeImage("B", canvas_->transform(), {150, 0}, {200, 200});
        aLog_ = a_->gameObject()->AddComponent<PointerLog>();
        bLog_ = b_->gameObject()->AddComponent<PointerLog>();
        // Whatever this first frame logs is dropped by the Take after it, so a test starts with an
        // empty log.
        Frames(1);
        Take();
    }
    EventSystem* es_ = nullptr;
    Canvas* canvas_ = nullptr;
    Image *a_ = nullptr, *b_ = nullptr;
    PointerLog *aLog_ = nullptr, *bLog_ = nullptr;
};

TEST_F(UIEventTest, AClickGoesDownAndUpOnTheSameObject) {
    ASSERT_TRUE(UITestDriver::Click(a_->gameObject()));
    // Click has only queued the input so far. This frame handles the press and the next one the
    // release; Down comes ahead of Enter because the left press is handled before the hover
    // change.
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("A.Down", "A.Enter"));
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("A.Up", "A.Click"));
    const PointerEventData& e = aLog_->last;
    EXPECT_EQ(e.pointerId, -1);
    EXPECT_EQ(e.button, PointerEventData::InputButton::Left);
    // A sits 150 units left of the middle, which is 150 × 0.75 = 112.5 pixels, so x is 157.5.
    EXPECT_EQ(e.position, Vector2(270 - 112.5f, 480));
    EXPECT_EQ(e.pressPosition, e.position);
    EXPECT_EQ(e.pointerCurrentRaycast.gameObject.get(), a_->gameObject());
    EXPECT_EQ(e.pointerPress.get(), a_->gameObject());
    EXPECT_EQ(e.clickCount, 1);
    Frames(3);
    EXPECT_TRUE(Take().empty()) << "nothing more while the mouse rests";
}

TEST_F(UIEventTest, PressingOneObjectAndLettingGoOnAnotherIsNoClick) {
    ASSERT_TRUE(UITestDriver::Press(a_->gameObject()));
    Frames(1);
    UITestDriver::MoveTo(*UITestDriver::ScreenCenter(b_->gameObject()));
    Frames(1);
    UITestDriver::Release();
    Frames(1);
    // Up goes to the object that took the press, even with the pointer over B by then. A click
    // would need press and release to end on the same handler.
    EXPECT_THAT(Take(), ElementsAre("A.Down", "A.Enter", "A.Exit", "B.Enter", "A.Up"));
    EXPECT_EQ(aLog_->last.pointerCurrentRaycast.gameObject.get(), b_->gameObject());
}

TEST_F(UIEventTest, EventsBubbleToTheNearestHandlerAndEnterGoesUpTheChain) {
    Image* icon = MakeImage("Icon", a_->transform(), {0, 0}, {50, 50});  // no handler of its own
    ASSERT_TRUE(UITestDriver::Click(icon->gameObject()));
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("A.Down", "A.Enter", "A.Up", "A.Click"));

    // A handler on the child takes the press and click; both get enter and exit.
    icon->gameObject()->AddComponent<PointerLog>();
    // This point is left of A's edge at 82.5, so the pointer leaves both objects. Icon gets an
    // Exit although its handler was added after the pointer had entered.
    UITestDriver::MoveTo({10, 10});
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("Icon.Exit", "A.Exit"));
    ASSERT_TRUE(UITestDriver::Click(icon->gameObject()));
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("Icon.Down", "Icon.Enter", "A.Enter", "Icon.Up", "Icon.Click"));
    // Moving from the child to its parent only leaves the child.
    UITestDriver::MoveTo(*UITestDriver::ScreenCenter(a_->gameObject()) + Vector2(60, 0));
    // 60 pixels right of the centre is outside the icon, whose half width is 25 × 0.75 = 18.75,
    // but still inside A, whose half width is 75. A therefore gets neither an Exit nor a second
    // Enter.
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("Icon.Exit"));
}

TEST_F(UIEventTest, ADisabledHandlerLetsTheEventGoOnToItsParent) {
    Image* icon = MakeImage("Icon", a_->transform(), {0, 0}, {50, 50});
    auto* own = icon->gameObject()->AddComponent<PointerLog>();
    own->set_enabled(false);
    ASSERT_TRUE(UITestDriver::Click(icon->gameObject()));
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("A.Down", "A.Enter", "A.Up", "A.Click"));
}

TEST_F(UIEventTest, ATapWithAFingerEndsByLeavingTheObject) {
    Vector2 at = *UITestDriver::ScreenCenter(b_->gameObject());
    UITestDriver::TapAt(at, 3);
    Frames(1);
    // A finger has no hover before it touches, and here Enter precedes Down, the reverse of the
    // left mouse button.
    EXPECT_THAT(Take(), ElementsAre("B.Enter", "B.Down"));
    EXPECT_TRUE(es_->IsPointerOverGameObject(3));
    EXPECT_FALSE(es_->IsPointerOverGameObject()) << "the mouse is elsewhere";
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("B.Up", "B.Click", "B.Exit"));
    EXPECT_EQ(bLog_->last.pointerId, 3);
    EXPECT_FALSE(es_->IsPointerOverGameObject(3)) << "a lifted finger is over nothing";
}

TEST_F(UIEventTest, IsPointerOverGameObjectFollowsTheMouse) {
    struct Case {
        const char* name;
        Vector2 at;
        bool over;
    };
    Vector2 onA = *UITestDriver::ScreenCenter(a_->gameObject());
    // The point called "between" has x 270, inside the gap from 232.5 to 307.5, so it hits neither
    // image.
    for (Case c : {Case{"on A", onA, true}, Case{"between", {270, 480}, false}, Case{"corner", {1, 1}, false},
                   Case{"on B", *UITestDriver::ScreenCenter(b_->gameObject()), true}}) {
        SCOPED_TRACE(c.name);
        UITestDriver::MoveTo(c.at);
        Frames(1);
        EXPECT_EQ(es_->IsPointerOverGameObject(), c.over);
        EXPECT_EQ(UITestDriver::WhatIsAt(c.at) != nullptr, c.over);
    }
    // The last case left the mouse on B. It does not move again, so the change shows that a
    // resting pointer is tested anew in the next frame.
    b_->set_raycastTarget(false);
    Frames(1);
    EXPECT_FALSE(es_->IsPointerOverGameObject());
}

TEST_F(UIEventTest, AnExceptionInAHandlerIsReportedAndTheRestStillHappens) {
    // The handler logs A.Down before it throws, so the entry is still expected, and the release in
    // the next frame must arrive as usual.
    aLog_->throwOnDown = true;
    ASSERT_TRUE(UITestDriver::Click(a_->gameObject()));
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("A.Down", "A.Enter", "A.Up", "A.Click"));
    EXPECT_EQ(CountLogs(LogType::Exception), 1);
}

TEST_F(UIEventTest, OtherMouseButtonsClickWithTheirOwnPointer) {
    Vector2 at = *UITestDriver::ScreenCenter(a_->gameObject());
    UITestDriver::MoveTo(at);
    // Queued directly because the driver's Click uses the left button. Enter comes before Down
    // here: the hover change is handled after the left button but before the others.
    Input::QueueMouseButton(1, true);
    Input::QueueMouseButton(1, false);
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("A.Enter", "A.Down", "A.Up", "A.Click"));
    EXPECT_EQ(aLog_->last.button, PointerEventData::InputButton::Right);
    EXPECT_EQ(aLog_->last.pointerId, -2);
}

TEST_F(UIEventTest, ObjectsDestroyedByAHandlerAreLeftAlone) {
    // A's down handler destroys A (at the end of the frame): no up, click or exit reaches it
    // afterwards, and nothing breaks.
    auto* killer = a_->gameObject()->AddComponent<Button>();
    killer->onClick().AddListener([] {});
    struct Killer : ScriptBehaviour, IPointerDownHandler {
        // Destruction waits for the end of the frame, which is why A.Enter, sent after Down in the
        // same frame, still arrives.
        void OnPointerDown(PointerEventData&) override { Object::Destroy(gameObject()); }
    };
    a_->gameObject()->AddComponent<Killer>();
    ASSERT_TRUE(UITestDriver::Click(a_->gameObject()));
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("A.Down", "A.Enter"));
    // The pointer last entered and pressed an object that is now gone. Clicking B must drop those
    // references: no A.Exit is logged and no exception is reported.
    UITestDriver::ClickAt(*UITestDriver::ScreenCenter(b_->gameObject()));
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("B.Down", "B.Enter", "B.Up", "B.Click"));
    EXPECT_EQ(CountLogs(LogType::Exception), 0);
}

TEST_F(UIEventTest, WithoutAnEventSystemNothingIsDelivered) {
    Object::Destroy(es_->gameObject());
    // Click still returns true, since it depends on A being on screen and not on somebody handling
    // the input.
    ASSERT_TRUE(UITestDriver::Click(a_->gameObject()));
    Frames(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(EventSystem::current(), nullptr);
    EXPECT_EQ(UITestDriver::WhatIsAt({100, 100}), nullptr);
}

}  // namespace
