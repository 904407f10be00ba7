/*
 * Checks one-shot timers by running engine frames of a fixed length and comparing which actions
 * ran, and in which frame. Actions made by the fixture append "name@frame" to one shared list, so
 * a single comparison covers order, timing and repeats. The cases cover cancelling, time scale, a
 * throwing action and an engine reset, each by setting timers first and then advancing frames.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "EngineTestSupport.h"
#include "engine/core/Time.h"
#include "engine/tween/Timer.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// An eighth of a second is exact in binary, so four frames add up to exactly 0.5 s and the
// expected frame numbers don't hang on rounding.
constexpr double kDt = 0.125;

class TimerTest : public enginetest::EngineTest {
  protected:
    // The action keeps its own copy of the name but reaches the list through the fixture, and it
    // reads the frame number when it runs, not when it is made.
    std::function<void()> Mark(const std::string& name) {
        return [this, name] { fired.push_back(name + "@" + std::to_string(Time::frameCount())); };
    }
    std::vector<std::string> fired;
};

TEST_F(TimerTest, FiresOnceInTheFirstFrameItsDelayHasPassed) {
    Timer t = Timer::Once(0.5f, Mark("a"));
    EXPECT_TRUE(t.isPending());
    Frames(3, kDt);
    EXPECT_TRUE(fired.empty());
    Frames(1, kDt);
    EXPECT_THAT(fired, ElementsAre("a@4"));
    Frames(10, kDt);
    EXPECT_THAT(fired, ElementsAre("a@4"));
    EXPECT_FALSE(t.isPending());
    EXPECT_EQ(Timer::pendingCount(), 0);
}

TEST_F(TimerTest, SetDuringAFrameItCountsFromThatFrame) {
    auto* rec = GameObject::Create("Page")->AddComponent<enginetest::Recorder>();
    rec->onUpdate = [this](enginetest::Recorder& r) {
        if (Time::frameCount() == 2) Timer::Once(0.25f, Mark("late"));
        if (Time::frameCount() == 2) Timer::Once(0.0f, Mark("now"));
        (void)r;
    };
    Frames(6, kDt);
    // Frame 2's game time is 0.25 s; 0.25 s later is frame 4. A zero delay runs in the same frame.
    EXPECT_THAT(fired, ElementsAre("now@2", "late@4"));
}

TEST_F(TimerTest, DisposeCancelsButDroppingTheHandleDoesNot) {
    Timer cancelled = Timer::Once(0.25f, Mark("cancelled"));
    Timer::Once(0.25f, Mark("kept"));  // handle dropped at once
    Frames(1, kDt);
    cancelled.Dispose();
    EXPECT_FALSE(cancelled.isPending());
    Frames(4, kDt);
    EXPECT_THAT(fired, ElementsAre("kept@2"));
    cancelled.Dispose();  // again: harmless
    Timer empty;
    empty.Dispose();
    EXPECT_FALSE(empty.isPending());
}

TEST_F(TimerTest, GameTimeByDefaultRealTimeOnRequest) {
    struct Case {
        float timeScale;
        bool unscaled;
        int expectedFrame;  // 0: not within 16 frames (2 s of real time)
    };
    // At scale 0.5 a frame adds 0.0625 s of game time, so 0.5 s takes 8 frames; unscaled it stays
    // at 4.
    const std::vector<Case> cases = {
        {1.0f, false, 4}, {0.5f, false, 8}, {0.5f, true, 4}, {0.0f, false, 0}, {0.0f, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("timeScale " + std::to_string(c.timeScale) + (c.unscaled ? " unscaled" : " scaled"));
        // Expected frames count from the start of each case, so the frame count has to begin again
        // here.
        Engine::Reset();
        fired.clear();
        Time::set_timeScale(c.timeScale);
        Timer::Once(0.5f, Mark("t"), c.unscaled);
        Frames(16, kDt);
        if (c.expectedFrame == 0) {
            EXPECT_TRUE(fired.empty());
        } else {
            EXPECT_THAT(fired, ElementsAre("t@" + std::to_string(c.expectedFrame)));
        }
    }
}

TEST_F(TimerTest, AThrowingActionIsReportedAndTheOthersStillRun) {
    Timer::Once(0.125f, [] { throw std::runtime_error("bad"); });
    Timer::Once(0.125f, Mark("after"));
    Frames(1, kDt);
    EXPECT_EQ(CountLogs(LogType::Exception), 1);
    EXPECT_THAT(fired, ElementsAre("after@1"));
}

TEST_F(TimerTest, ResetDropsWaitingTimers) {
    Timer t = Timer::Once(0.125f, Mark("t"));
    Engine::Reset();
    EXPECT_FALSE(t.isPending());
    Frames(4, kDt);
    EXPECT_TRUE(fired.empty());
}

}  // namespace
