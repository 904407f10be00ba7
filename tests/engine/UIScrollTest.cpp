/*
 * Drives a ScrollRect with simulated mouse input and checks where its content ends up. The fixture
 * builds a 400-high view onto a 1000-high list with a button in it, so the content's y runs from 0
 * at the top to 600 at the bottom, and the normalized position is 1 - y / 600. At scale 1, pixels
 * and canvas units match. Input is queued and takes effect in the frame that follows, so the tests
 * run frames between steps.
 */
#include <gmock/gmock.h>

#include "UITestSupport.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UITestDriver.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Records drag events.
class DragLog : public ScriptBehaviour,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
  public:
    // Event names go to the shared log that Take() reads, so their order can be checked; the
    // pointer positions are kept here separately.
    std::vector<Vector2> drags;
    void OnBeginDrag(PointerEventData&) override {
        enginetest::Events().push_back(gameObject()->name() + ".Begin");
    }
    void OnDrag(PointerEventData& e) override {
        drags.push_back(e.position);
        enginetest::Events().push_back(gameObject()->name() + ".Drag");
    }
    void OnEndDrag(PointerEventData&) override {
        enginetest::Events().push_back(gameObject()->name() + ".End");
    }
};

class UIScrollTest : public uitest::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        Screen::SetSize(720, 1280);
        MakeEventSystem();
        canvas_ = MakeCanvas("Canvas");
        // A 400 × 400 view in the middle of the screen (y 440..840) onto a 1000-high list.
        view_ = MakeImage("View", canvas_->transform(), {0, 0}, {400, 400});
        scroll_ = view_->gameObject()->AddComponent<ScrollRect>();
        GameObject* content =
            MakeRect("Content", view_->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
        scroll_->set_content(static_cast<RectTransform*>(content->transform()));
        scroll_->set_horizontal(false);
        // Clamping and no inertia make the content follow the pointer exactly and stop with it, so
        // tests can compare plain distances; one test turns elasticity and inertia on.
        scroll_->set_movementType(ScrollRect::MovementType::Clamped);
        scroll_->set_inertia(false);
        row_ = MakeRect("Row", content->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {0, 100})
                   ->AddComponent<Image>();
        button_ = row_->gameObject()->AddComponent<Button>();
        button_->onClick().AddListener([this] { ++clicks_; });
        Frames(1);
    }
    // Presses at (360, fromY), then moves in steps of `step` pixels to toY, then lets go.
    void Drag(float fromY, float toY, float step = 50) {
        UITestDriver::MoveTo({360, fromY});
        Input::QueueMouseButton(0, true);
        Frames(1);
        float dir = toY > fromY ? 1.0f : -1.0f;
        // The first step is 10 px, where the drag begins, so that stretch does not move the
        // content: Drag(500, 600) visits 510 and 560, then the move after the loop reaches 600,
        // for a scroll of 90.
        for (float y = fromY + dir * 10; dir * (toY - y) >= 0; y += dir * step) {
            UITestDriver::MoveTo({360, y});
            Frames(1);
        }
        UITestDriver::MoveTo({360, toY});
        Frames(1);
        UITestDriver::Release();
        Frames(1);
    }
    float ContentY() const { return scroll_->content()->anchoredPosition().y; }

    Canvas* canvas_ = nullptr;
    Image* view_ = nullptr;
    ScrollRect* scroll_ = nullptr;
    Image* row_ = nullptr;
    Button* button_ = nullptr;
    int clicks_ = 0;
};

TEST_F(UIScrollTest, DraggingMovesTheContentWithThePointerWithinItsEnds) {
    EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1.0f) << "starts at the top";
    std::vector<Vector2> reported;
    scroll_->onValueChanged().AddListener([&](Vector2 v) { reported.push_back(v); });
    Drag(500, 600);  // from where the drag starts (10 px on) to the end: 90 px up
    EXPECT_NEAR(ContentY(), 90, 1e-3f);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 1.0f - 90.0f / 600.0f, 1e-4f);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back().y, 1.0f - 90.0f / 600.0f, 1e-4f);
    // Unclamped, this would come to 90 + 740 = 830, beyond the end at 600.
    Drag(450, 1200);  // far past the bottom end of the list: clamped
    EXPECT_NEAR(ContentY(), 600, 1e-3f);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0.0f, 1e-4f);
    // Counted from 790, where this drag starts, the pointer goes 340 down.
    Drag(800, 450);
    EXPECT_NEAR(ContentY(), 600 - 340, 1e-3f);
    scroll_->set_verticalNormalizedPosition(1.0f);
    EXPECT_NEAR(ContentY(), 0, 1e-3f);
}

TEST_F(UIScrollTest, ADragThatStartsOnAButtonIsNoClick) {
    Vector2 onRow = *UITestDriver::ScreenCenter(row_->gameObject());
    Drag(onRow.y, onRow.y + 100);
    EXPECT_EQ(clicks_, 0);
    EXPECT_FALSE(button_->isPointerDown()) << "the button was told the press ended";
    // A click without moving still works.
    ASSERT_TRUE(UITestDriver::Click(row_->gameObject()));
    Frames(2);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(UIScrollTest, DragEventsGoToTheHandlerFoundAtThePressOncePastTheThreshold) {
    auto* log = view_->gameObject()->AddComponent<DragLog>();
    UITestDriver::MoveTo({360, 500});
    Input::QueueMouseButton(0, true);
    Frames(1);
    UITestDriver::MoveTo({360, 505});  // within 10 px: no drag yet
    Frames(1);
    EXPECT_TRUE(Take().empty());
    // Passing the threshold gives Begin and Drag in the same frame, and the next move gives the
    // second Drag.
    UITestDriver::MoveTo({360, 520});
    Frames(1);
    UITestDriver::MoveTo({360, 1200});  // off the view: the drag goes on
    Frames(1);
    UITestDriver::Release();
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("View.Begin", "View.Drag", "View.Drag", "View.End"));
    EXPECT_EQ(log->drags.back(), Vector2(360, 1200));
}

TEST_F(UIScrollTest, ElasticContentSpringsBackAndInertiaGlides) {
    scroll_->set_movementType(ScrollRect::MovementType::Elastic);
    Drag(700, 500);  // pulled 190 px past the top
    EXPECT_LT(ContentY(), 0);
    EXPECT_GT(ContentY(), -190) << "pulled past the end it gives less than the pointer moved";
    Frames(60);
    EXPECT_NEAR(ContentY(), 0, 0.5f);

    scroll_->set_inertia(true);
    // Moves of 30 to 40 px a frame leave the content with speed at the release; the 300 frames
    // further on are enough for it to stop completely, at exactly zero.
    Drag(450, 650, 40);
    float afterRelease = ContentY();
    Frames(10);
    EXPECT_GT(ContentY(), afterRelease) << "the content glides on after a quick drag";
    Frames(300);
    EXPECT_EQ(scroll_->velocity(), Vector2::zero());
}

TEST_F(UIScrollTest, TheWheelScrollsTheListUnderThePointer) {
    UITestDriver::MoveTo({360, 640});
    Frames(1);
    Input::QueueScroll({0, -30});  // towards the user: further down the list
    Frames(1);
    EXPECT_NEAR(ContentY(), 30, 1e-3f);
    // 30 - 100 would be -70, past the start of the list.
    Input::QueueScroll({0, 100});
    Frames(1);
    EXPECT_NEAR(ContentY(), 0, 1e-3f) << "clamped at the top";
}

}  // namespace
