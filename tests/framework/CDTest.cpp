/*
 * Drives an integer and a floating-point countdown through tables of tick lists and checks the
 * time left, the finished flag and the effect of a reset. A row builds a fresh countdown, starts
 * it if asked, ticks it, then passes it to a shared template that applies the chosen reset. Two
 * further tests cover pausing and replacing the start value. Ticks are whole milliseconds for both
 * kinds, but the integer one counts in milliseconds and the other in seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/DoubleCD.h"
#include "framework/IntCD.h"

namespace {

// SafeResetTwice shows that a second call changes nothing: -0.1 becomes 1.9 and stays there, where
// two plain resets of 2.0 would give 3.9.
enum class After { None, Reset, SafeReset, SafeResetTwice };

// The template lets both countdown types share the switch without a common base. The reference
// matters, since a copy would take the reset and leave the caller's countdown unchanged.
void Apply(auto& cd, After op) {
    switch (op) {
        case After::None:
            break;
        case After::Reset:
            cd.Reset();
            break;
        case After::SafeReset:
            cd.SafeReset();
            break;
        case After::SafeResetTwice:
            cd.SafeReset();
            cd.SafeReset();
            break;
    }
}

// The three vectors run in parallel. The loop indexes lefts and finished by tick without a bounds
// check, so both need at least as many entries as ticks.
struct IntCase {
    std::string name;
    int value;
    bool run;
    std::vector<int> ticks;
    std::vector<int> lefts;  // after each tick
    std::vector<bool> finished;
    After after;
    int leftAfter;
};

class IntCDTable : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntCDTable, TicksFinishAndReset) {
    const IntCase& c = GetParam();
    IntCD cd(c.value);
    EXPECT_EQ(cd.org, c.value);
    if (c.run) cd.Run();
    for (size_t i = 0; i < c.ticks.size(); ++i) {
        cd.Tick(c.ticks[i]);
        EXPECT_EQ(cd.GetLeft(), c.lefts[i]) << "after tick " << i;
        EXPECT_EQ(cd.IsFinish(), c.finished[i]) << "after tick " << i;
    }
    Apply(cd, c.after);
    EXPECT_EQ(cd.GetLeft(), c.leftAfter);
    // A reset builds on org, so neither ticks nor resets may change it.
    EXPECT_EQ(cd.org, c.value);
}

// Reset adds the start value to what is left: 100 - 120 = -20 becomes 80, and 40 becomes 140.
// SafeReset does the same once the countdown is finished, but leaves 40 alone. Counting stops at
// or below zero, so a negative remainder comes from a single tick, and a start of -5 stays -5.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntCDTable,
    ::testing::Values(
        IntCase{"OvershootCarriesIntoReset",
                100,
                true,
                {30, 30, 30, 30},
                {70, 40, 10, -20},
                {false, false, false, true},
                After::Reset,
                80},
        IntCase{
            "SafeResetAfterOvershoot", 100, true, {60, 60}, {40, -20}, {false, true}, After::SafeReset, 80},
        IntCase{"SafeResetWhileLeftDoesNothing", 100, true, {60}, {40}, {false}, After::SafeReset, 40},
        IntCase{"ResetWhileLeftAddsStart", 100, true, {60}, {40}, {false}, After::Reset, 140},
        IntCase{"FinishedBelowOneMillisecond", 2, true, {1, 1}, {1, 0}, {false, true}, After::None, 0},
        IntCase{"ExactZeroStopsCounting",
                50,
                true,
                {50, 10, 10},
                {0, 0, 0},
                {true, true, true},
                After::SafeReset,
                50},
        IntCase{"NegativeStartNeverTicks", -5, true, {10, 10}, {-5, -5}, {true, true}, After::None, -5},
        IntCase{"NotRunKeepsValue",
                100,
                false,
                {30, 30, 30},
                {100, 100, 100},
                {false, false, false},
                After::None,
                100}),
    [](const auto& info) { return info.param.name; });

struct DoubleCase {
    std::string name;
    double value;
    bool run;
    std::vector<int> ticks;
    std::vector<double> lefts;
    std::vector<bool> finished;
    After after;
    double leftAfter;
};

class DoubleCDTable : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(DoubleCDTable, TicksInMillisecondsCountsSeconds) {
    const DoubleCase& c = GetParam();
    DoubleCD cd(c.value);
    if (c.run) cd.Run();
    for (size_t i = 0; i < c.ticks.size(); ++i) {
        cd.Tick(c.ticks[i]);
        // The tolerance is needed because steps such as 0.7 seconds have no exact binary form.
        EXPECT_NEAR(cd.GetLeft(), c.lefts[i], 1e-9) << "after tick " << i;
        EXPECT_EQ(cd.IsFinish(), c.finished[i]) << "after tick " << i;
    }
    Apply(cd, c.after);
    EXPECT_NEAR(cd.GetLeft(), c.leftAfter, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleCDTable,
    ::testing::Values(
        DoubleCase{"SafeResetOnceAfterOvershoot",
                   2.0,
                   true,
                   {700, 700, 700},
                   {1.3, 0.6, -0.1},
                   {false, false, true},
                   After::SafeResetTwice,
                   1.9},
        DoubleCase{"ResetCarriesOvershoot",
                   2.0,
                   true,
                   {700, 700, 700},
                   {1.3, 0.6, -0.1},
                   {false, false, true},
                   After::Reset,
                   1.9},
        DoubleCase{
            "ExactlyZeroIsFinished", 0.5, true, {500, 100}, {0.0, 0.0}, {true, true}, After::None, 0.0},
        DoubleCase{"NotRunKeepsValue", 2.0, false, {700, 700}, {2.0, 2.0}, {false, false}, After::None, 2.0}),
    [](const auto& info) { return info.param.name; });

// Pause is a toggle. Ticks that arrive while paused are dropped, not saved up: after two ticks of
// 30 the integer countdown shows 70, not 40.
TEST(CountdownPause, PauseStopsAndSecondPauseResumes) {
    IntCD i(100);
    DoubleCD d(1.0);
    i.Run();
    d.Run();
    i.Pause();
    d.Pause();
    i.Tick(30);
    d.Tick(300);
    EXPECT_EQ(i.GetLeft(), 100);
    EXPECT_DOUBLE_EQ(d.GetLeft(), 1.0);
    i.Pause();
    d.Pause();
    i.Tick(30);
    d.Tick(300);
    EXPECT_EQ(i.GetLeft(), 70);
    EXPECT_NEAR(d.GetLeft(), 0.7, 1e-12);
}

// ResetOrg overwrites the time left instead of adding to it, so 60 becomes 500, not 560. The
// running state is kept either way, as the unstarted second countdown shows.
TEST(CountdownResetOrg, SetsBothValuesAndKeepsRunning) {
    IntCD i(100);
    i.Run();
    i.Tick(40);
    i.ResetOrg(500);
    EXPECT_EQ(i.org, 500);
    EXPECT_EQ(i.GetLeft(), 500);
    EXPECT_TRUE(i.IsRunning());
    DoubleCD d(3.0);
    d.ResetOrg(7.5);
    EXPECT_DOUBLE_EQ(d.org, 7.5);
    EXPECT_DOUBLE_EQ(d.GetLeft(), 7.5);
    EXPECT_FALSE(d.IsRunning());
}

}  // namespace
