/*
 * Tests the ad and analytics services, both of which keep static state. An ad has to be
 * initialised and loaded before it can be shown, and its callback reports on a later frame whether
 * it was watched, so those tests step time with Frames(). Analytics works at once through files in
 * a temporary directory.
 */
#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>

#include "EngineTestSupport.h"
#include "TempDir.h"
#include "engine/services/AdsService.h"
#include "engine/services/AnalyticsService.h"

using namespace engine;

namespace {

class ServicesTest : public enginetest::EngineTest {};

TEST_F(ServicesTest, RewardedVideoIsReadyAfterLoadingAndCompletesOnceOnALaterFrame) {
    int calls = 0;
    bool gotCompleted = false;
    auto onDone = [&](bool completed, const std::string& network) {
        ++calls;
        gotCompleted = completed;
        EXPECT_EQ(network, AdsService::kNetworkName);
    };
    // This call is dropped, not queued: calls is still 0 when the real video is playing below.
    AdsService::ShowRewardedVideo(onDone);  // not initialised: nothing happens, ever
    EXPECT_FALSE(AdsService::IsRewardedVideoAvailable());
    AdsService::Initialize();
    // A repeated Initialize must do no harm.
    AdsService::Initialize();
    Frames(30);
    EXPECT_FALSE(AdsService::IsRewardedVideoAvailable());
    Frames(40);  // past one second
    ASSERT_TRUE(AdsService::IsRewardedVideoAvailable());
    AdsService::ShowRewardedVideo(onDone);
    EXPECT_TRUE(AdsService::showingRewarded());
    EXPECT_FALSE(AdsService::IsRewardedVideoAvailable()) << "one video at a time";
    Frames(60 * 3);
    EXPECT_EQ(calls, 0);
    // The callback falls between 180 and 185 frames after the start; the 120 further frames below
    // show it is not repeated.
    Frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(gotCompleted);
    Frames(120);
    EXPECT_EQ(calls, 1);
}

TEST_F(ServicesTest, ClosingEarlyCountsAsNotWatchedAndAfterTheEndAsWatched) {
    // Without auto finish a video stays open until Close(), even after its end.
    AdsService::SetAutoFinish(false);
    AdsService::Initialize();
    Frames(70);
    std::vector<bool> results;
    auto cb = [&](bool completed, const std::string&) { results.push_back(completed); };
    AdsService::ShowRewardedVideo(cb);
    Frames(60);
    AdsService::Close();
    Frames(1);
    // The next video has to load again, so the test waits as long as after Initialize.
    Frames(70);
    AdsService::ShowRewardedVideo(cb);
    // Runs past the end of the video, so this Close() counts as watched, unlike the one after 60
    // frames.
    Frames(60 * 4);
    EXPECT_TRUE(AdsService::isShowing()) << "waits for the player";
    AdsService::Close();
    Frames(1);
    EXPECT_THAT(results, ::testing::ElementsAre(false, true));
}

TEST_F(ServicesTest, AnalyticsEventsAreAppendedAsJsonLines) {
    const testsupport::TempDir dir("zoo-analytics");
    std::string file = dir.File("analytics.jsonl");
    AnalyticsService::Open(file);
    AnalyticsService::Event("design", "UIMain:clicked:TouristButton");
    AnalyticsService::Event("named", "start_loading",
                            {{"time_to_launch", 1.5f}, {"id", 1001}, {"where", "zoo"}});
    // The file is read without closing the service, so each event must be written out as it is
    // logged.
    std::ifstream in(file);
    std::string l1, l2;
    std::getline(in, l1);
    std::getline(in, l2);
    EXPECT_EQ(nlohmann::json::parse(l1)["event"], "UIMain:clicked:TouristButton");
    auto j = nlohmann::json::parse(l2);
    EXPECT_EQ(j["service"], "named");
    EXPECT_FLOAT_EQ(j["params"]["time_to_launch"].get<float>(), 1.5f);
    EXPECT_EQ(j["params"]["id"], 1001);
    EXPECT_EQ(j["params"]["where"], "zoo");
    EXPECT_EQ(AnalyticsService::eventCount(), 2);
}

TEST_F(ServicesTest, RemoteConfigurationFromAFile) {
    const testsupport::TempDir dir("zoo-remote-config");
    std::string file = dir.File("remote-config.json");
    // A missing file leaves the service not ready, and lookups return the caller's fallback.
    EXPECT_FALSE(AnalyticsService::LoadRemoteConfig(file + ".missing"));
    EXPECT_FALSE(AnalyticsService::remoteConfigReady());
    EXPECT_EQ(AnalyticsService::GetRemoteValue("actual_version", "0.1.0"), "0.1.0");
    std::ofstream(file) << "{\"actual_version\": \"1.2.10\", \"n\": 3}";
    ASSERT_TRUE(AnalyticsService::LoadRemoteConfig(file));
    EXPECT_TRUE(AnalyticsService::remoteConfigReady());
    EXPECT_EQ(AnalyticsService::GetRemoteValue("actual_version", "0.1.0"), "1.2.10");
    // Values are returned as text, so the JSON number 3 becomes "3".
    EXPECT_EQ(AnalyticsService::GetRemoteValue("n", ""), "3");
    EXPECT_EQ(AnalyticsService::GetRemoteValue("absent", "d"), "d");
    std::ofstream(file) << "not json";
    // A failed load also withdraws the ready state that the good file had set.
    EXPECT_FALSE(AnalyticsService::LoadRemoteConfig(file));
    EXPECT_FALSE(AnalyticsService::remoteConfigReady());
}

}  // namespace
