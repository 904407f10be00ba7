/*
 * Checks how the start-up compares the game's version with the one in the remote configuration and
 * which state it goes to afterwards. IsRemoteNewer answers yes, no or, for text it cannot parse,
 * nothing; FinishCheck turns that answer into a transition, and ChangeState then returns its
 * target. The tests call these steps directly, without running the start-up machine.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TempDir.h"
#include "engine/services/AnalyticsService.h"
#include "game/core/boot/StateServerForGame.h"

namespace {

struct VersionCase {
    const char* remote;
    const char* local;
    bool update;
};

class BootVersionCompare : public testing::TestWithParam<VersionCase> {};

TEST_P(BootVersionCompare, DecidesWhetherToUpdate) {
    const VersionCase& c = GetParam();
    std::optional<bool> newer = StateServerForGame::IsRemoteNewer(c.remote, c.local);
    // Reading an empty optional is undefined, so the test has to stop here when no answer came
    // back.
    ASSERT_TRUE(newer.has_value());
    EXPECT_EQ(*newer, c.update);
}

// Parts compare as numbers from the left: 1.10.0 beats 1.9.5 because 10 > 9, although as text it
// would sort lower. Equal versions are no update, and a fourth part is accepted.
INSTANTIATE_TEST_SUITE_P(Table, BootVersionCompare,
                         testing::Values(VersionCase{"1.2.10", "1.2.9", true},
                                         VersionCase{"1.10.0", "1.9.5", true},
                                         VersionCase{"1.2.3", "1.2.3", false},
                                         VersionCase{"0.9.9", "1.0.0", false},
                                         VersionCase{"2.0.0.7", "1.9.9", true}));

TEST(BootVersionCheck, AMalformedRemoteVersionMeansNoUpdate) {
    // Too few parts, a part that is not a number, empty text and an empty middle part; each is
    // refused on either side of the comparison.
    for (const char* bad : {"1.2", "1.x.3", "", "1..3"}) {
        EXPECT_FALSE(StateServerForGame::IsRemoteNewer(bad, "1.0.0").has_value()) << bad;
        EXPECT_FALSE(StateServerForGame::IsRemoteNewer("1.0.0", bad).has_value()) << bad;
        StateServerForGame state(nullptr);
        state.localVersion = "1.0.0";
        EXPECT_TRUE(state.FinishCheck(bad)) << bad;
        EXPECT_FALSE(state.IsNeedToUpdate()) << bad;
        EXPECT_EQ(state.ChangeState(), StateServerForGame::kAdMediationStateId) << bad;
    }
}

// Only a broken version of the game itself stops the check.
TEST(BootVersionCheck, AnUnparsableLocalVersionEndsTheCheckWithoutAnswer) {
    StateServerForGame state(nullptr);
    state.localVersion = "dev";
    EXPECT_FALSE(state.FinishCheck("1.0.0"));
    EXPECT_FALSE(state.isToStateLoadOrg);
    EXPECT_TRUE(state.convertConds.empty());
}

TEST(BootVersionCheck, RemoteVersionComesFromTheRemoteConfigOnlyWhenReady) {
    engine::AnalyticsService::Reset();
    EXPECT_EQ(StateServerForGame::RemoteVersion("1.0.0"), "1.0.0");
    StateServerForGame notReady(nullptr);
    notReady.localVersion = "1.0.0";
    // With no configuration loaded, RemoteVersion returns the local version it was given, so the
    // comparison finds equal versions and the road leads to the ad state.
    ASSERT_TRUE(notReady.FinishCheck(StateServerForGame::RemoteVersion(notReady.localVersion)));
    EXPECT_FALSE(notReady.IsNeedToUpdate());
    EXPECT_EQ(notReady.ChangeState(), StateServerForGame::kAdMediationStateId);

    const testsupport::TempDir dir("zoo-boot-remote");
    const std::string file = dir.File("boot_remote.json");
    std::ofstream(file) << R"({"actual_version":"1.0.1"})";
    ASSERT_TRUE(engine::AnalyticsService::LoadRemoteConfig(file));
    EXPECT_EQ(StateServerForGame::RemoteVersion("1.0.0"), "1.0.1");
    // The loaded configuration outlives the test and would otherwise reach later ones in the same
    // process.
    engine::AnalyticsService::Reset();
}

TEST(BootVersionCheck, FinishedCheckRegistersTheTargetState) {
    struct Case {
        const char* remote;
        int target;
    };
    for (Case c : {Case{"1.0.1", StateServerForGame::kUpdateStateId},
                   Case{"1.0.0", StateServerForGame::kAdMediationStateId}}) {
        StateServerForGame state(nullptr);
        state.localVersion = "1.0.0";
        ASSERT_TRUE(state.FinishCheck(c.remote));
        EXPECT_TRUE(state.isToStateLoadOrg);
        EXPECT_EQ(state.ChangeState(), c.target) << c.remote;
    }
}

}  // namespace
