/*
 * Checks single tweens: the value they give at a chosen time, when they start and complete, and
 * how they are stopped. Tests make a tween, advance whole frames and compare the animated object
 * or variable with numbers that follow from the easing curve. A tween plays on without its handle,
 * which serves to configure, query or kill it. The cases also cover destroyed targets, loops, time
 * scale, throwing callbacks and settings that come too late.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "EngineTestSupport.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

constexpr double kDt = 0.125;  // exact in binary, so times add up exactly

// A component with a colour, as images and texts have.
class Tint : public ScriptBehaviour {
  public:
    Color color() const { return color_; }
    void set_color(Color c) {
        color_ = c;
        ++writes;
    }
    // Counts the calls of the setter, which lets a test see that a fade has really been writing.
    int writes = 0;

  private:
    Color color_{1.0f, 0.5f, 0.25f, 0.0f};
};

class TweenTest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        obj = GameObject::Create("Obj");
        tr = obj->transform();
    }
    // Rounds to whole frames, so times should be multiples of the frame length; 0.375 s is 3
    // frames.
    void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5), kDt); }

    GameObject* obj = nullptr;
    Transform* tr = nullptr;
};

TEST_F(TweenTest, EachEaseGivesItsCurveAtChosenTimes) {
    struct Case {
        Ease ease;
        double time;
        float expected;  // of a move from x = 0 to x = 100 over 1 s
    };
    // With t as the share of time passed, InSine is 1 - cos(90° * t), so at 0.5 it gives 1 -
    // 0.70711 = 0.29289. OutQuad is 1 - (1 - t)², so at 0.25 it gives 1 - 0.5625 = 0.4375. The
    // last row runs past the end, where the value stays at the target and does not overshoot.
    const std::vector<Case> cases = {
        {Ease::Linear, 0.25, 25.0f},      {Ease::Linear, 0.5, 50.0f},
        {Ease::Linear, 0.75, 75.0f},      {Ease::InSine, 0.25, 7.61205f},
        {Ease::InSine, 0.5, 29.28932f},   {Ease::InSine, 0.75, 61.73166f},
        {Ease::OutSine, 0.25, 38.26834f}, {Ease::OutSine, 0.5, 70.71068f},
        {Ease::OutSine, 0.75, 92.38795f}, {Ease::InOutSine, 0.25, 14.64466f},
        {Ease::InOutSine, 0.5, 50.0f},    {Ease::InOutSine, 0.75, 85.35534f},
        {Ease::OutQuad, 0.25, 43.75f},    {Ease::OutQuad, 0.5, 75.0f},
        {Ease::OutQuad, 0.75, 93.75f},    {Ease::OutQuad, 1.0, 100.0f},
        {Ease::InSine, 1.0, 100.0f},      {Ease::InOutSine, 1.25, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.time));
        // A fresh object for each case starts at x = 0 again; tweens of earlier cases that are
        // still running move other objects.
        Transform* t = GameObject::Create("Mover")->transform();
        Tween::LocalMove(t, {100.0f, 0.0f, 0.0f}, 1.0f).SetEase(c.ease);
        Seconds(c.time);
        EXPECT_NEAR(t->localPosition().x, c.expected, 1e-3f);
    }
}

TEST_F(TweenTest, WithoutAnEaseItDeceleratesLikeOutQuad) {
    Tween::LocalMove(tr, {100.0f, 0.0f, 0.0f}, 1.0f);
    Seconds(0.5);
    EXPECT_NEAR(tr->localPosition().x, 75.0f, 1e-3f);
}

TEST_F(TweenTest, ReadsItsStartWhenItPlaysAndWaitsForItsDelay) {
    tr->set_position({0, 0, 0});
    int completed = 0;
    Tween::Move(tr, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] {
        ++completed;
    });
    Seconds(0.375);
    EXPECT_EQ(tr->position().x, 0.0f);
    tr->set_position({2.0f, 0.0f, 0.0f});  // moved by someone else before the tween starts
    Seconds(0.125);                        // 0.5 s: starts from x = 2
    EXPECT_NEAR(tr->position().x, 2.0f, 1e-4f);
    Seconds(0.5);
    // Halfway from the changed start: 2 + (10 - 2) / 2 = 6. A start read when the tween was made
    // would give 5.
    EXPECT_NEAR(tr->position().x, 6.0f, 1e-4f);
    EXPECT_EQ(completed, 0);
    // The delay comes on top of the duration, so the end is at 1.5 s.
    Seconds(0.5);
    EXPECT_NEAR(tr->position().x, 10.0f, 1e-4f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, MadeDuringAFrameItStartsThereAndAdvancesFromTheNextFrame) {
    auto* rec = obj->AddComponent<enginetest::Recorder>();
    Tween made;
    rec->onUpdate = [&](enginetest::Recorder& r) {
        // Update runs in each frame, and without this check a second tween would be made in frame
        // 2.
        if (made) return;
        made = Tween::LocalMove(r.transform(), {8.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    };
    Frames(1, kDt);  // made in this frame's Update
    EXPECT_TRUE(made.IsActive());
    // The frame that makes the tween does not advance it. The next one covers an eighth of the
    // second, and so 1 of 8 units.
    EXPECT_NEAR(tr->localPosition().x, 0.0f, 1e-5f);
    Frames(1, kDt);
    EXPECT_NEAR(tr->localPosition().x, 1.0f, 1e-5f);
}

TEST_F(TweenTest, OnCompleteRunsOnceInTheFrameThatReachesTheEnd) {
    int updates = 0;
    int completed = 0;
    Tween t = Tween::Scale(tr, 2.0f, 0.5f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completed; });
    Frames(3, kDt);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(t.IsActive());
    Frames(1, kDt);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsActive());
    // Compared exactly: the last frame lands on the target value itself.
    EXPECT_TRUE(tr->localScale() == Vector3(2.0f, 2.0f, 2.0f));
    Frames(5, kDt);
    EXPECT_EQ(completed, 1);
    // The update callback also runs in the frame that completes, so 0.5 s gives 4 calls, and there
    // are none in the five frames after.
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(TweenManager::activeCount(), 0);
}

TEST_F(TweenTest, CompletionCanChainTheNextTween) {
    tr->set_localScale({0, 0, 0});
    // Runs while the manager is processing tweens, so starting a new one from inside a completion
    // has to work. The new tween reads its start then, at 1.15.
    Tween::Scale(tr, {1.15f, 1.15f, 1.0f}, 0.25f).SetEase(Ease::InOutSine).OnComplete([this] {
        Tween::Scale(tr, {1.0f, 1.0f, 1.0f}, 0.25f).SetEase(Ease::InOutSine);
    });
    Seconds(0.25);
    EXPECT_TRUE(tr->localScale() == Vector3(1.15f, 1.15f, 1.0f));
    // The second tween needs two frames; the third is slack, so the check doesn't depend on the
    // exact frame in which it begins.
    Seconds(0.375);
    EXPECT_TRUE(tr->localScale() == Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(TweenTest, KillByHandleOrTargetWithAndWithoutCompleting) {
    struct Case {
        const char* name;
        bool byTarget;
        bool complete;
        float expectedX;
        int expectedCompletions;
    };
    const std::vector<Case> cases = {
        {"handle", false, false, 50.0f, 0},
        {"handle, complete", false, true, 100.0f, 1},
        {"target", true, false, 50.0f, 0},
        {"target, complete", true, true, 100.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = GameObject::Create("Mover")->transform();
        Transform* other = GameObject::Create("Other")->transform();
        int completed = 0;
        // Two tweens share one target and a third has another. Killing by handle must leave the
        // scale tween alone, while killing by target takes both and leaves the third running to
        // its end.
        Tween move =
            Tween::LocalMove(t, {100.0f, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
        Tween scale = Tween::Scale(t, 3.0f, 1.0f).SetEase(Ease::Linear);
        Tween untouched = Tween::Scale(other, 3.0f, 1.0f).SetEase(Ease::Linear);
        Seconds(0.5);
        if (c.byTarget) {
            EXPECT_EQ(TweenManager::Kill(t, c.complete), 2);
            EXPECT_FALSE(scale.IsActive());
        } else {
            move.Kill(c.complete);
            EXPECT_TRUE(scale.IsActive());
        }
        EXPECT_FALSE(move.IsActive());
        // Killing at 0.5 s freezes the value at 50; completing jumps to 100 and runs the callback.
        EXPECT_NEAR(t->localPosition().x, c.expectedX, 1e-4f);
        // Long enough for a tween that had survived the kill to move on and show up in the next
        // check.
        Seconds(1.0);
        EXPECT_NEAR(t->localPosition().x, c.expectedX, 1e-4f);
        EXPECT_EQ(completed, c.expectedCompletions);
        EXPECT_TRUE(other->localScale() == Vector3(3.0f, 3.0f, 3.0f));
        move.Kill(true);  // killing again changes nothing
        EXPECT_EQ(completed, c.expectedCompletions);
    }
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedStopsSilently) {
    int completed = 0;
    Tween move = Tween::Move(tr, {10.0f, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    auto* tint = GameObject::Create("Label")->AddComponent<Tint>();
    Tween fade = Tween::Fade(tint, 1.0f, 1.0f).OnComplete([&] { ++completed; });
    Seconds(0.25);
    int writes = tint->writes;
    EXPECT_GT(writes, 0);
    Object::Destroy(obj);
    // Destroys only the component and leaves its object alive. The fade is tied to the component,
    // so this must stop it just as losing the whole object stops the move.
    Object::Destroy(tint);
    // Longer than the 0.75 s both tweens had left, so a completion that still ran would be
    // counted.
    Seconds(1.5);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(TweenManager::activeCount(), 0);
    EXPECT_EQ(CountLogs(LogType::Exception), 0);
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

TEST_F(TweenTest, FadeMovesOnlyTheAlpha) {
    auto* tint = obj->AddComponent<Tint>();
    Tween::Fade(tint, 1.0f, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5);
    // The fade reads the current colour at each write and replaces only the alpha, so a new colour
    // set in between is kept.
    tint->set_color({0.0f, 1.0f, 0.0f, tint->color().a});  // a colour change meanwhile survives
    Seconds(0.5);
    EXPECT_EQ(tint->color(), Color(0.0f, 1.0f, 0.0f, 1.0f));

    Color c{0.2f, 0.2f, 0.2f, 1.0f};
    // This form reads and writes through functions, with no object as its target. The variable
    // they refer to must outlive the tween.
    Tween::Fade(
        nullptr, [&] { return c; }, [&](Color v) { c = v; }, 0.0f, 0.5f)
        .SetEase(Ease::Linear);
    Seconds(0.25);
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(c.r, 0.2f);
}

TEST_F(TweenTest, ScaledTimeByDefaultUnscaledOnRequest) {
    struct Case {
        float timeScale;
        bool unscaled;
        float expected;  // after 0.5 s of real time, of 0 -> 100 over 1 s
    };
    // At scale 0.5 the half second of real time is 0.25 s of game time, so the value reaches 25.
    // In the row with scale 0 the result is 0 and not the initial -1: the start value is written
    // even though time stands still.
    const std::vector<Case> cases = {
        {1.0f, false, 50.0f}, {0.5f, false, 25.0f}, {0.5f, true, 50.0f},
        {0.0f, false, 0.0f},  {0.0f, true, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("timeScale " + std::to_string(c.timeScale) + (c.unscaled ? " unscaled" : " scaled"));
        Time::set_timeScale(c.timeScale);
        float v = -1.0f;
        Tween::Float(0.0f, 100.0f, 1.0f, [&](float x) { v = x; }).SetEase(Ease::Linear).SetUpdate(c.unscaled);
        Seconds(0.5);
        EXPECT_NEAR(v, c.expected, 1e-3f);
        // The setter holds a reference to a variable of this loop pass, so the tween has to be
        // gone before the pass ends.
        TweenManager::KillAll();
    }
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        int loops;
        LoopType type;
        Ease ease;
        double time;
        float expected;  // of 0 -> 1 over 0.5 s a pass
        bool active;
    };
    // A pass lasts 0.5 s. At 0.625 s a Yoyo is a quarter into its second pass and has come back
    // from 1 to 0.75. For InSine at 0.75 s the way back is half done, which gives the curve's
    // value at 0.5. A count of -1 never ends: 10.25 s is 20 passes and a half.
    const std::vector<Case> cases = {
        {3, LoopType::Yoyo, Ease::Linear, 0.25, 0.5f, true},
        {3, LoopType::Yoyo, Ease::Linear, 0.625, 0.75f, true},  // on the way back
        {3, LoopType::Yoyo, Ease::Linear, 1.0, 0.0f, true},
        {3, LoopType::Yoyo, Ease::Linear, 1.5, 1.0f, false},      // an odd count ends at the end
        {2, LoopType::Yoyo, Ease::Linear, 1.0, 0.0f, false},      // an even count ends at the start
        {2, LoopType::Yoyo, Ease::InSine, 0.75, 0.29289f, true},  // the way back is the curve reversed
        {2, LoopType::Restart, Ease::Linear, 0.625, 0.25f, true},
        {2, LoopType::Restart, Ease::Linear, 1.0, 1.0f, false},
        {-1, LoopType::Restart, Ease::Linear, 10.25, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("loops " + std::to_string(c.loops) + " at " + std::to_string(c.time));
        float v = -1.0f;
        int completed = 0;
        Tween t = Tween::Float(0.0f, 1.0f, 0.5f, [&](float x) { v = x; })
                      .SetEase(c.ease)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++completed; });
        Seconds(c.time);
        EXPECT_NEAR(v, c.expected, 1e-4f);
        EXPECT_EQ(t.IsActive(), c.active);
        // Completion belongs to the whole run, not to a pass, so a tween still looping has not
        // called it.
        EXPECT_EQ(completed, c.active ? 0 : 1);
        TweenManager::KillAll();
    }
}

TEST_F(TweenTest, RotateAndRelativeMove) {
    Tween::Rotate(tr, {0.0f, 90.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    tr->set_localPosition({10.0f, 20.0f, 0.0f});
    // Relative means the vector is added to the position at the start: y runs from 20 to 170 and
    // passes 95 halfway. Both tweens work on one transform without disturbing each other, as one
    // turns it and the other moves it.
    Tween::LocalMove(tr, {0.0f, 150.0f, 0.0f}, 1.0f).SetRelative().SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(tr->eulerAngles().y, 45.0f, 1e-2f);
    EXPECT_TRUE(tr->localPosition() == Vector3(10.0f, 95.0f, 0.0f));
    Seconds(0.5);
    EXPECT_NEAR(tr->eulerAngles().y, 90.0f, 1e-2f);
    EXPECT_TRUE(tr->localPosition() == Vector3(10.0f, 170.0f, 0.0f));
}

TEST_F(TweenTest, AThrowingCallbackIsReportedAndOtherTweensGoOn) {
    // Throws at 0.25 s, while the scale tween is only halfway, so the check below shows that later
    // frames still advance it.
    Tween::Float(0, 1, 0.25f, [](float) {}).OnComplete([] { throw std::runtime_error("boom"); });
    Tween::Scale(tr, 2.0f, 0.5f);
    Seconds(0.5);
    EXPECT_EQ(CountLogs(LogType::Exception), 1);
    EXPECT_TRUE(tr->localScale() == Vector3(2.0f, 2.0f, 2.0f));
}

TEST_F(TweenTest, TimingIsFixedOnceItPlaysAndResetDropsEverything) {
    float v = 0.0f;
    Tween t = Tween::Float(0.0f, 1.0f, 1.0f, [&](float x) { v = x; }).SetEase(Ease::Linear);
    Seconds(0.25);
    // Each of the two settings is refused with its own warning. The value of 0.5 at 0.5 s shows
    // that the new delay did not take hold.
    t.SetDelay(5.0f).SetLoops(3);
    EXPECT_EQ(CountLogs(LogType::Warning), 2);
    Seconds(0.25);
    EXPECT_NEAR(v, 0.5f, 1e-5f);

    Engine::Reset();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(TweenManager::activeCount(), 0);
    Tween empty = Tween::Move(nullptr, {}, 1.0f);  // nothing to move: an empty handle
    EXPECT_FALSE(empty);
    // Setters and Kill can be chained on an empty handle and do nothing, so callers need not check
    // for a null target first.
    empty.SetEase(Ease::Linear).Kill(true);
}

}  // namespace
