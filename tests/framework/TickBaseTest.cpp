/*
 * Runs short sequences of Run, Stop and Pause on a tick object, then checks the resulting gate
 * through both queries and through whether a 16 ms tick is counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/TickBase.h"

namespace {

struct CountingTick : TickBase {
    void Tick(int deltaTimeMS) override {
        // The test calls Tick directly whatever the state, so this check is what keeps a stopped
        // or paused object from counting.
        if (CouldRun()) total += deltaTimeMS;
    }
    int total = 0;
};

struct GateCase {
    std::string name;
    std::string ops;  // R = Run, S = Stop, P = Pause
    bool couldRun;
};

class TickBaseGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(TickBaseGate, RunStopAndPauseToggle) {
    const GateCase& c = GetParam();
    CountingTick t;
    for (char op : c.ops) {
        if (op == 'R') t.Run();
        if (op == 'S') t.Stop();
        if (op == 'P') t.Pause();
    }
    EXPECT_EQ(t.CouldRun(), c.couldRun);
    EXPECT_EQ(t.IsRunning(), c.couldRun);
    t.Tick(16);
    EXPECT_EQ(t.total, c.couldRun ? 16 : 0);
}

// Pause flips a flag of its own that Stop leaves alone. In "RPSR" the second Run therefore still
// finds the object paused, while "RPP" flips twice and runs again.
INSTANTIATE_TEST_SUITE_P(
    Cases, TickBaseGate,
    ::testing::Values(GateCase{"NewObject", "", false}, GateCase{"Run", "R", true},
                      GateCase{"RunStop", "RS", false}, GateCase{"RunPause", "RP", false},
                      GateCase{"PauseTwiceResumes", "RPP", true}, GateCase{"PauseThrice", "RPPP", false},
                      GateCase{"PausedBeforeRun", "PR", false}, GateCase{"StopKeepsPause", "RPSR", false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
