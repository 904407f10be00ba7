/*
 * Checks which analytics service receives an event, with which parameters, and when nothing may be
 * written. Events go out through GameEventManager or AnalyticsHandler, and the tests read them
 * back from AnalyticsService as lines of JSON. The service called "design" takes events from
 * GameEventManager only once it has been started, while "named" takes them at once. The last test
 * adds the player's consent as a condition.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AnalyticsHandler.h"
#include "ads/AnalyticsInitHelper.h"
#include "ads/GameEventManager.h"
#include "engine/scene/GameObject.h"
#include "engine/services/AnalyticsService.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/loop/GameRun.h"
#include "game/core/save/PlayerData.h"

using engine::AnalyticsService;

namespace {

// Each test starts with a fresh game run and a newly opened event log, so the lists and positions
// compared below begin at its own first event.
class AnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ForgetGameRun();
        AnalyticsService::Open("");
    }
    void TearDown() override { ForgetGameRun(); }

    // "service event" for every event sent since the start, oldest first, with its parameters.
    static std::vector<nlohmann::json> Sent() {
        std::vector<nlohmann::json> out;
        std::istringstream lines(AnalyticsService::LastEvents(1000));
        // One line holds one event. Empty lines are left out because the parser throws on empty
        // text.
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // Shortens each event to its service and name, for example "design enter_game", so a whole
    // sequence can be compared at once.
    static std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const auto& e : Sent())
            out.push_back(e["service"].get<std::string>() + " " + e["event"].get<std::string>());
        return out;
    }
};

using Strings = std::vector<std::string>;

// Three entries result from two calls: one for the first call, made before Initialize, and two for
// the second.
TEST_F(AnalyticsTest, BeforeTheFirstServiceStartsEventsReachOnlyTheSecond) {
    GameEventManager::SendEvent("enter_game");
    EXPECT_EQ(Names(), (Strings{"named enter_game"}));
    AnalyticsService::Initialize();
    GameEventManager::SendEvent("enter_game");
    // Not repeated for the first service after it started.
    EXPECT_EQ(Names(), (Strings{"named enter_game", "design enter_game", "named enter_game"}));
}

TEST_F(AnalyticsTest, ParametersReachBothServicesAlike) {
    AnalyticsService::Initialize();
    GameEventManager::SendEvent("UISettings", {{"change_locale", std::string("de-DE")}, {"lvl", 3}});
    const std::vector<nlohmann::json> sent = Sent();
    // Has to stop the test on a wrong size, as the lines below index both entries.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["service"], "design");
    EXPECT_EQ(sent[1]["service"], "named");
    for (const auto& e : sent) {
        EXPECT_EQ(e["event"], "UISettings");
        EXPECT_EQ(e["params"]["change_locale"], "de-DE");
        EXPECT_EQ(e["params"]["lvl"], 3);
    }
}

// Only the handler is used here, with no Initialize from the test. The design event that triggers
// the start is not lost: it is the one event in the log.
TEST_F(AnalyticsTest, TheHandlerStartsTheFirstServiceOnFirstUse) {
    ASSERT_FALSE(AnalyticsService::isInitializeCalled());
    AnalyticsHandler::Instance().SendDesignEvent("offlinerevenue:closed");
    EXPECT_TRUE(AnalyticsService::isInitializeCalled());
    EXPECT_EQ(Names(), (Strings{"design offlinerevenue:closed"}));
}

// Four calls give eight events, the first service's ahead of the named one each time. The even
// positions 0, 2, 4 and 6 therefore hold the events whose parameters are checked below. The test
// does not start the service, so the trackers have to.
TEST_F(AnalyticsTest, FixedTrackersReportToBothServices) {
    AnalyticsHandler::TrackGuide(7);
    AnalyticsHandler::TrackGuideStarted();
    AnalyticsHandler::TrackGuideFinished();
    AnalyticsHandler::TrackRewardedAdReceived();
    EXPECT_EQ(Names(),
              (Strings{"design guide:click:7", "named TutorialGuideClicked:7", "progression TutorialGuide",
                       "named TutorialGuide_Start", "progression TutorialGuide",
                       "named TutorialGuide_Complete", "ad RewardReceived", "named RewardedAdReceived"}));
    const std::vector<nlohmann::json> sent = Sent();
    // Both guide events share the name TutorialGuide, and only the status tells the start from the
    // finish.
    EXPECT_EQ(sent[2]["params"]["status"], AnalyticsHandler::kProgressionStart);
    EXPECT_EQ(sent[4]["params"]["status"], AnalyticsHandler::kProgressionComplete);
    EXPECT_EQ(sent[6]["params"]["adType"], "RewardedVideo");
    EXPECT_EQ(sent[6]["params"]["placement"], "");
}

// The start-up's analytics component makes the saved privacy choice decide, at every event.
TEST_F(AnalyticsTest, EventsAreWrittenOnlyWhileThePlayerConsents) {
    GlobalDataManager::GetInstance()->playerData = std::make_unique<PlayerData>();
    // Valid only until the record is reset near the end of the test; the lines after that do not
    // use it.
    PlayerData& record = *GlobalDataManager::GetInstance()->playerData;
    engine::GameObject::Create("LoadingMgr")->AddComponent<AnalyticsInitHelper>();
    struct Case {
        bool consent;
        int written;
    };
    // Consent goes from off to on and off again, which shows that the choice is read at each event
    // and not stored when the component is added.
    for (const Case c : {Case{false, 0}, Case{true, 2}, Case{false, 0}}) {
        SCOPED_TRACE(c.consent);
        record.isConsent = c.consent;
        const int before = AnalyticsService::eventCount();
        GameEventManager::SendEvent("enter_game");
        EXPECT_EQ(AnalyticsService::eventCount() - before, c.written) << "both services, or neither";
        AnalyticsHandler::TrackRewardedAdReceived();
        // Counted from the same starting point as the check above, so with consent it is 2 + 2 = 4
        // after both calls, and without it still 0.
        EXPECT_EQ(AnalyticsService::eventCount() - before, 2 * c.written);
    }
    // Without a saved game there is no consent.
    GlobalDataManager::GetInstance()->playerData.reset();
    // Counted anew after the record is gone, so the events written with consent above do not
    // matter.
    const int before = AnalyticsService::eventCount();
    GameEventManager::SendEvent("enter_game");
    EXPECT_EQ(AnalyticsService::eventCount(), before);
}

}  // namespace
