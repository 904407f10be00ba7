// The gesture recognisers: taps, drags and pinches from fingers, the mouse's left button read as a
// finger, and the wheel standing in for a pinch.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/input/DragRecognizer.h"
#include "engine/input/Gesture.h"
#include "engine/input/Input.h"
#include "engine/input/PinchRecognizer.h"
#include "engine/input/TapRecognizer.h"
#include "engine/scene/Screen.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Records every gesture message it gets.
class GestureLog : public ScriptBehaviour,
                   public ITapGestureHandler,
                   public IDragGestureHandler,
                   public IPinchGestureHandler {
  public:
    // The handlers store copies, so each entry keeps the values the gesture had when its message
    // came, whatever happens to the referenced object later.
    void OnTap(TapGesture& g) override { taps.push_back(g); }
    void OnDrag(DragGesture& g) override { drags.push_back(g); }
    void OnPinch(PinchGesture& g) override { pinches.push_back(g); }

    // Plain numbers let a whole sequence be matched in one expectation: 1 is the start, 2 a frame
    // in progress, 4 the end.
    std::vector<int> DragStates() const {
        std::vector<int> out;
        for (const auto& d : drags)
            out.push_back(static_cast<int>(d.state));
        return out;
    }
    // Only the in-progress messages are summed. The result equals the full distance from the press
    // only if the first of them also carries the movement made before the drag was recognised.
    Vector2 DragMoved() const {
        Vector2 sum;
        for (const auto& d : drags)
            if (d.state == GestureRecognitionState::InProgress) sum += d.deltaMove;
        return sum;
    }
    // Signed sum over all phases: spreading adds and closing subtracts, so opening by 30 and
    // closing by 10 gives 20.
    float PinchOpened() const {
        float sum = 0.0f;
        for (const auto& p : pinches)
            sum += p.delta;
        return sum;
    }

    std::vector<TapGesture> taps;
    std::vector<DragGesture> drags;
    std::vector<PinchGesture> pinches;
};

// A drag recogniser whose start the test decides.
class GatedDrag : public DragRecognizer {
  public:
    bool allow = true;
    int asked = 0;
    // The count goes up before the gate is read, so refused attempts are counted too. With allow
    // false the base class is not consulted at all.
    bool CanBegin(const DragGesture& g, const std::vector<Touch>& t) override {
        ++asked;
        return allow && DragRecognizer::CanBegin(g, t);
    }
};

// The log and the three recognisers sit on one object, so a recogniser's messages reach the log
// unless a test gives it another target.
class GestureTest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        // The base set-up destroys the existing world, so it has to run before the object is
        // created.
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("Gestures");
        log = go->AddComponent<GestureLog>();
        tap = go->AddComponent<TapRecognizer>();
        drag = go->AddComponent<GatedDrag>();
        pinch = go->AddComponent<PinchRecognizer>();
        // One frame without input lets the new components start before a test queues its first
        // touch.
        Frames(1);
    }
    // The finger goes down at `from`, moves through `path` one point a frame, then lifts.
    void Stroke(int finger, Vector2 from, const std::vector<Vector2>& path) {
        Input::QueueTouch(finger, TouchPhase::Began, from);
        Frames(1);
        for (Vector2 p : path) {
            Input::QueueTouch(finger, TouchPhase::Moved, p);
            Frames(1);
        }
        // The lift is reported at the last point reached, or at the press when the path is empty,
        // so it adds no movement of its own. A path of n points takes n + 2 frames.
        Input::QueueTouch(finger, TouchPhase::Ended, path.empty() ? from : path.back());
        Frames(1);
    }

    GestureLog* log = nullptr;
    TapRecognizer* tap = nullptr;
    GatedDrag* drag = nullptr;
    PinchRecognizer* pinch = nullptr;
};

TEST_F(GestureTest, TheLeftMouseButtonIsAlsoAFinger) {
    Input::QueueMouseMove({100, 200});
    Input::QueueMouseButton(1, true);  // the right button is no finger
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    Input::QueueMouseButton(0, true);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, Input::kMouseFingerId);
    EXPECT_TRUE(t.fromMouse);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, Vector2(100, 200));
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // Two moves queued for one frame arrive as one: the position is the last, and the delta runs
    // from the previous frame's position, (140, 180) - (100, 200) = (40, -20).
    Input::QueueMouseMove({130, 190});
    Input::QueueMouseMove({140, 180});
    Frames(1);
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, Vector2(140, 180));
    EXPECT_EQ(t.deltaPosition, Vector2(40, -20));
    // A move and a release in the same frame give a single touch whose phase is Ended but whose
    // position includes the move. The lifted finger is still listed for that frame and is gone in
    // the next.
    Input::QueueMouseMove({150, 180});
    Input::QueueMouseButton(0, false);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(150, 180));
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    Input::QueueMouseMove({10, 10});
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0) << "moving without the button is no finger";
}

TEST_F(GestureTest, TapsAreShortPressesThatStayPut) {
    struct Case {
        const char* what;
        std::vector<Vector2> path;
        bool secondFinger;
        size_t taps;
    };
    // The wobble strays at most about 6.4 pixels from the press and still taps, while 20 pixels is
    // too far. Straying 30 pixels and returning gives no tap either, so comparing only the press
    // and lift positions would not be enough.
    const std::vector<Case> cases = {
        {"press and lift", {}, false, 1},
        {"held a while", {{300, 400}, {300, 400}, {300, 400}}, false, 1},
        {"a wobble within the tolerance", {{305, 404}, {302, 398}}, false, 1},
        {"moved away", {{305, 400}, {320, 400}}, false, 0},
        {"moved away and back", {{330, 400}, {300, 400}}, false, 0},
        {"a second finger joined", {{300, 400}}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same recogniser serves all the cases, so each one also shows that the stroke before
        // it, tapped or rejected, left nothing behind.
        log->taps.clear();
        if (c.secondFinger) {
            // Neither finger moves here, so only the second finger's arrival can rule the tap out.
            Input::QueueTouch(1, TouchPhase::Began, {300, 400});
            Frames(1);
            Input::QueueTouch(2, TouchPhase::Began, {100, 100});
            Frames(1);
            Input::QueueTouch(2, TouchPhase::Ended, {100, 100});
            Input::QueueTouch(1, TouchPhase::Ended, {300, 400});
            Frames(2);
        } else {
            Stroke(1, {300, 400}, c.path);
        }
        ASSERT_EQ(log->taps.size(), c.taps);
        // Cases that expect no tap leave the list empty, and indexing it would be out of bounds.
        if (c.taps) {
            EXPECT_EQ(log->taps[0].state, GestureRecognitionState::Ended);
            EXPECT_EQ(log->taps[0].startPosition, Vector2(300, 400));
        }
    }
    // The mouse taps like a finger.
    log->taps.clear();
    // The move is queued ahead of the press so that the finger goes down at (50, 60).
    Input::QueueMouseMove({50, 60});
    Input::QueueMouseButton(0, true);
    Frames(1);
    Input::QueueMouseButton(0, false);
    Frames(1);
    ASSERT_EQ(log->taps.size(), 1u);
    EXPECT_EQ(log->taps[0].position, Vector2(50, 60));
}

TEST_F(GestureTest, ADragFollowsTheFingerFromWhereItWentDown) {
    const std::vector<Vector2> path = {{104, 100}, {112, 97}, {130, 90}, {130, 90}, {160, 50}};
    // The first point is 4 pixels away and reports nothing. The second, about 12.4 away, brings
    // the start and the first in-progress message in one frame. The x deltas are then 12, 18, 0
    // and 30, which sum to 60, and the y deltas -3, -7, 0 and -40, which sum to -50.
    Stroke(1, {100, 100}, path);
    EXPECT_TRUE(log->taps.empty());
    // Started once past the tolerance (the third point), in progress every frame, ended at the lift.
    EXPECT_THAT(log->DragStates(), ElementsAre(1, 2, 2, 2, 2, 4));
    EXPECT_EQ(log->drags.back().startPosition, Vector2(100, 100));
    EXPECT_EQ(log->DragMoved(), Vector2(60, -50)) << "every pixel from the press on";
    EXPECT_EQ(log->drags[3].deltaMove, Vector2(0, 0)) << "a frame without movement still reports";
    EXPECT_EQ(log->drags.back().totalMove, Vector2(60, -50));

    // Moving within the tolerance is no drag; the same with the mouse.
    log->drags.clear();
    // The farthest point is about 6.7 pixels from the press.
    Stroke(1, {100, 100}, {{104, 100}, {106, 103}});
    EXPECT_TRUE(log->drags.empty());
    Input::QueueMouseMove({200, 200});
    Input::QueueMouseButton(0, true);
    Frames(1);
    for (float x : {210.0f, 230.0f, 250.0f}) {
        Input::QueueMouseMove({x, 200});
        Frames(1);
    }
    Input::QueueMouseButton(0, false);
    Frames(1);
    // The sum is 250 - 200 whichever of the mouse moves passes the tolerance first, because the
    // distance covered until then is included.
    EXPECT_EQ(log->DragMoved(), Vector2(50, 0));
    EXPECT_EQ(log->drags.back().state, GestureRecognitionState::Ended);
}

TEST_F(GestureTest, ARefusedDragStaysRefusedUntilTheFingersLift) {
    drag->allow = false;
    // The first point is already 20 pixels away, so the question is put and refused there. The
    // points at 40 and 100 pixels do not raise it again.
    Stroke(1, {100, 100}, {{120, 100}, {140, 100}, {200, 100}});
    EXPECT_EQ(drag->asked, 1) << "asked once, when the finger had moved far enough";
    EXPECT_TRUE(log->drags.empty());
    drag->allow = true;
    // The lift that ended the first stroke cleared the refusal, so a new press is asked afresh and
    // its movement counts from its own start.
    Stroke(1, {100, 100}, {{120, 100}, {140, 100}});
    EXPECT_EQ(log->DragMoved(), Vector2(40, 0));
}

TEST_F(GestureTest, ASecondFingerEndsTheDragAndPinches) {
    Input::QueueTouch(1, TouchPhase::Began, {100, 100});
    Frames(1);
    // Moving 30 pixels starts the drag, so the second finger interrupts one that is already
    // running.
    Input::QueueTouch(1, TouchPhase::Moved, {100, 130});
    Frames(1);
    ASSERT_THAT(log->DragStates(), ElementsAre(1, 2));
    Input::QueueTouch(2, TouchPhase::Began, {100, 200});
    Frames(1);
    EXPECT_THAT(log->DragStates(), ElementsAre(1, 2, 4));
    // The gap is 70; the fingers spread to 100 and then close to 90.
    Input::QueueTouch(1, TouchPhase::Moved, {100, 120});
    Frames(1);
    // The gap goes 70, 80, 100, 90, which makes the update deltas 10, 20 and -10.
    Input::QueueTouch(1, TouchPhase::Moved, {100, 100});
    Frames(1);
    Input::QueueTouch(2, TouchPhase::Moved, {100, 190});
    Frames(1);
    Input::QueueTouch(2, TouchPhase::Ended, {100, 190});
    Frames(1);
    std::vector<int> phases;
    for (const auto& p : log->pinches)
        phases.push_back(static_cast<int>(p.phase));
    // The pinch phases are numbered differently from the drag states: the end is 3 here and 4
    // there. Lifting one finger is enough to end the pinch, though the other is still down.
    EXPECT_THAT(phases, ElementsAre(1, 2, 2, 2, 3));
    EXPECT_FLOAT_EQ(log->PinchOpened(), 20.0f);
    EXPECT_FLOAT_EQ(log->pinches[1].delta, 10.0f) << "the first update counts from the fingers' start";
    EXPECT_FLOAT_EQ(log->pinches[3].delta, -10.0f);
    EXPECT_EQ(log->DragStates().size(), 3u) << "no drag during the pinch";
}

TEST_F(GestureTest, TheWheelPinchesByItsStep) {
    // A wheel turn has no lasting contact, so start, update and end all come within one frame. The
    // negative step checks that the sign carries through: -2 gives a delta of -2 * wheelPixels.
    for (float steps : {1.0f, -2.0f}) {
        log->pinches.clear();
        Input::QueueScroll({0, steps});
        Frames(1);
        ASSERT_EQ(log->pinches.size(), 3u);
        EXPECT_EQ(log->pinches[0].phase, ContinuousGesturePhase::Started);
        EXPECT_EQ(log->pinches[1].phase, ContinuousGesturePhase::Updated);
        EXPECT_FLOAT_EQ(log->pinches[1].delta, steps * pinch->wheelPixels);
        EXPECT_EQ(log->pinches[2].phase, ContinuousGesturePhase::Ended);
    }
    log->pinches.clear();
    Frames(1);
    EXPECT_TRUE(log->pinches.empty()) << "a still wheel is no pinch";
    // 96 pixels on a 96 dpi screen are one inch.
    Screen::set_dpi(96.0f);
    EXPECT_FLOAT_EQ(GestureRecognizer::PixelsToCentimetres(96.0f), 2.54f);
}

TEST_F(GestureTest, MessagesGoToTheTargetObject) {
    GameObject* other = GameObject::Create("Other");
    auto* otherLog = other->AddComponent<GestureLog>();
    otherLog->set_enabled(false);  // messages reach switched-off handlers, as messages by name do
    // Only the drag recogniser is redirected; the other two keep sending to their own object.
    drag->set_target(other);
    // One 50-pixel move yields both the start and an in-progress message, so the whole distance
    // shows in the sum. It also rules out a tap, which would have gone to the first log.
    Stroke(1, {100, 100}, {{100, 150}});
    EXPECT_TRUE(log->drags.empty());
    EXPECT_EQ(otherLog->DragMoved(), Vector2(0, 50));
    EXPECT_EQ(log->taps.size(), 0u);
}

}  // namespace
