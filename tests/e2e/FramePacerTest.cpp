#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

TEST(FramePacerTest, OversleepingDoesNotSlowTheSchedule) {
    const Clock::time_point start{};
    FramePacer pacer(start);
    Clock::time_point woke = start;
    Clock::time_point due{};
    for (int frame = 1; frame <= 600; ++frame) {
        // Each frame takes 5 ms and each sleep wakes 80 µs late.
        due = pacer.Next(woke + milliseconds(5), 60);
        woke = due + microseconds(80);
    }
    // 600 frames are due ten seconds after the start, whatever the sleeps overslept.
    EXPECT_NEAR(std::chrono::duration<double>(due - start).count(), 10.0, 1e-6);
}

TEST(FramePacerTest, ALateFrameMovesTheScheduleInsteadOfRushing) {
    const Clock::time_point start{};
    FramePacer pacer(start);
    // The first frame takes 100 ms: the next is due at once, not six frames' worth in a burst.
    const Clock::time_point late = start + milliseconds(100);
    EXPECT_EQ(pacer.Next(late, 60), late);
    const Clock::time_point next = pacer.Next(late + milliseconds(1), 60);
    EXPECT_NEAR(std::chrono::duration<double>(next - late).count(), 1.0 / 60.0, 1e-6);
}

TEST(FramePacerTest, TheRateCanChangeBetweenFrames) {
    const Clock::time_point start{};
    FramePacer pacer(start);
    const Clock::time_point a = pacer.Next(start, 30);
    const Clock::time_point b = pacer.Next(a, 60);
    EXPECT_NEAR(std::chrono::duration<double>(a - start).count(), 1.0 / 30.0, 1e-6);
    EXPECT_NEAR(std::chrono::duration<double>(b - a).count(), 1.0 / 60.0, 1e-6);
}

}  // namespace
