/*
 * Drives the engine's input layer one frame at a time and compares what the getters report with
 * what was queued. The tests queue raw events through the static Input functions, run a frame, and
 * then read buttons, keys, touches, pointer or scroll. Input state carries over from frame to
 * frame within a test, so the order of queue, frame and read calls is part of what is checked. One
 * test instead covers the conversion between key codes and their names.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "EngineTestSupport.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

class InputTest : public enginetest::EngineTest {
  protected:
    void Frame() { Frames(1); }
};

struct Flags {
    bool down, held, up;
    friend bool operator==(const Flags&, const Flags&) = default;
    friend std::ostream& operator<<(std::ostream& o, const Flags& f) {
        return o << "down " << f.down << " held " << f.held << " up " << f.up;
    }
};

// Per frame: what is queued before it (+1 press, -1 release, +2 press and release together,
// 0 nothing) and what the frame reads.
struct Step {
    int queued;
    Flags expected;
};
// Rows run in sequence against one button or key, so an expectation depends on the rows before it.
// The press at index 0 reads down and held, the next two rows held alone, and the release at index
// 3 up alone. The pair queued at index 5 is spread over two frames: down and held there, up at
// index 6.
const std::vector<Step> kPressScript = {
    {+1, {true, true, false}},  {0, {false, true, false}},  {0, {false, true, false}},
    {-1, {false, false, true}}, {0, {false, false, false}}, {+2, {true, true, false}},
    {0, {false, false, true}},  // a quick click still shows both edges
    {0, {false, false, false}},
};

TEST_F(InputTest, MouseButtonEdgesLastExactlyOneFrame) {
    for (size_t i = 0; i < kPressScript.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const Step& s = kPressScript[i];
        // For 2 both conditions hold, so the press enters the queue before the release. Swapping
        // these two lines would describe a button that ends up held.
        if (s.queued == 1 || s.queued == 2) Input::QueueMouseButton(0, true);
        if (s.queued == -1 || s.queued == 2) Input::QueueMouseButton(0, false);
        Frame();
        EXPECT_EQ((Flags{Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)}),
                  s.expected);
        EXPECT_FALSE(Input::GetMouseButton(1));
    }
    // An index far from the ones used here reads as not pressed instead of throwing.
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, KeysIncludingTheBackKeyFollowTheSameEdges) {
    for (size_t i = 0; i < kPressScript.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const Step& s = kPressScript[i];
        if (s.queued == 1 || s.queued == 2) Input::QueueKey(KeyCode::Escape, true);
        if (s.queued == 1) Input::QueueKey(KeyCode::Escape, true);  // key repeat while held: no new edge
        if (s.queued == -1 || s.queued == 2) Input::QueueKey(KeyCode::Escape, false);
        Frame();
        EXPECT_EQ((Flags{Input::GetKeyDown(KeyCode::Escape), Input::GetKey(KeyCode::Escape),
                         Input::GetKeyUp(KeyCode::Escape)}),
                  s.expected);
        EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    }
}

// The first press is seen in frame 3, and Frames(3) covers frames 3 to 5. The release and new
// press queued next cannot share a frame, because the key is still held: the release takes frame 6
// and the new down edge comes in frame 7.
TEST_F(InputTest, GameCodeSeesThisFramesInputInUpdate) {
    auto* rec = GameObject::Create("Page")->AddComponent<enginetest::Recorder>();
    std::vector<int> backPressedIn;
    rec->onUpdate = [&](enginetest::Recorder&) {
        if (Input::GetKeyDown(KeyCode::Escape)) backPressedIn.push_back(Time::frameCount());
    };
    Frames(2);
    Input::QueueKey(KeyCode::Escape, true);
    Frames(3);
    Input::QueueKey(KeyCode::Escape, false);
    Input::QueueKey(KeyCode::Escape, true);
    Frames(3);
    EXPECT_EQ(backPressedIn, (std::vector<int>{3, 7}));
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
    struct Expect {
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    Input::QueueTouch(0, TouchPhase::Began, {10, 10});
    Input::QueueTouch(0, TouchPhase::Moved, {11, 10});  // moving in the frame it went down: still Began
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // Each step pairs what to queue with the touch expected one frame later. The delta is measured
    // from the previous frame's position, not from the previous event: two moves ending at (16,
    // 12) after (11, 10) give (5, 2), and ending at (20, 12) then gives (4, 0).
    std::vector<std::pair<std::function<void()>, Expect>> steps = {
        {[] {}, {TouchPhase::Stationary, {11, 10}, {0, 0}}},
        {[] {
             Input::QueueTouch(0, TouchPhase::Moved, {14, 11});
             Input::QueueTouch(0, TouchPhase::Moved, {16, 12});
         },
         {TouchPhase::Moved, {16, 12}, {5, 2}}},
        {[] {
             Input::QueueTouch(0, TouchPhase::Ended, {20, 12});
         },
         {TouchPhase::Ended, {20, 12}, {4, 0}}},
    };
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetTouch(0).position == Vector2(11, 10));
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        steps[i].first();
        Frame();
        // The assertion stops the test before GetTouch(0), which throws when there is no touch.
        ASSERT_EQ(Input::touchCount(), 1);
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_EQ(t.phase, steps[i].second.phase);
        EXPECT_TRUE(t.position == steps[i].second.position);
        EXPECT_TRUE(t.deltaPosition == steps[i].second.delta);
    }
    // An ended touch is reported for one frame and is gone in the next.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, SeveralFingersKeepTheirOrderAndATapShowsBothEnds) {
    // Ids 3 and 5 differ from the indexes 0 and 1, so a mix-up of finger id and list position
    // would show.
    Input::QueueTouch(3, TouchPhase::Began, {1, 1});
    Input::QueueTouch(5, TouchPhase::Began, {2, 2});
    Input::QueueTouch(5, TouchPhase::Ended, {2, 2});  // a tap within one frame
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 5);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    Input::QueueTouch(3, TouchPhase::Canceled, {1, 1});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);  // the tap's end, a frame after its start
    Input::QueueTouch(9, TouchPhase::Moved, {0, 0});         // unknown finger: ignored
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, PointerPositionStaysAndScrollIsPerFrame) {
    Input::QueueMouseMove({100, 40});
    Input::QueueScroll({0, 1});
    // Scroll events queued before the same frame add up, 1 + 2 = 3, while the pointer keeps its
    // last position.
    Input::QueueScroll({0, 2});
    Frame();
    EXPECT_TRUE(Input::mousePosition() == Vector3(100, 40, 0));
    EXPECT_TRUE(Input::mouseScrollDelta() == Vector2(0, 3));
    Frame();
    EXPECT_TRUE(Input::mousePosition() == Vector3(100, 40, 0));
    EXPECT_TRUE(Input::mouseScrollDelta() == Vector2(0, 0));
}

TEST_F(InputTest, KeyNamesRoundTripForScripts) {
    // Relies on the key codes running without gaps from 0 up to Count.
    for (int i = 0; i < static_cast<int>(KeyCode::Count); ++i) {
        auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(ParseKeyCode(KeyCodeName(key)), key) << KeyCodeName(key);
    }
    EXPECT_EQ(ParseKeyCode("escape"), KeyCode::Escape);
    EXPECT_EQ(ParseKeyCode("Alpha7"), KeyCode::Alpha7);
    EXPECT_EQ(ParseKeyCode("NoSuchKey"), std::nullopt);
}

TEST_F(InputTest, ResetForgetsHeldButtonsAndQueuedEvents) {
    Input::QueueMouseButton(0, true);
    Frame();
    // This key is still waiting in the queue when Reset runs, whereas the mouse button has already
    // been taken in by a frame. The frame after Reset would apply the key if the queue had
    // survived.
    Input::QueueKey(KeyCode::Space, true);
    Engine::Reset();
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

}  // namespace
