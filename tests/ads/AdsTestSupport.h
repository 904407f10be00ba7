/*
 * Provides the fixture that the ads tests build on. SetUp clears what an earlier test left,
 * installs the clock, log hook, text table and coin listener, and creates the AdsManager last.
 * Nothing moves by itself afterwards: a test steps the engine with Frames, delivers messages with
 * DrainBus, and brings a video to readiness or to its end with ReadyVideo and FinishVideo.
 * TearDown removes what refers to the fixture and fails the test if an error was logged.
 */
#pragma once
// A headless world with the ads stand-in, a fresh bus, preferences and data hub, a fixed clock,
// and a record of every coin change sent to the player-data module.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/localization/StringTableCollection.h"
#include "engine/scene/GameObject.h"
#include "engine/services/AdsService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/PlayerPrefs.h"
#include "framework/MessageManager.h"
#include "framework/Subscriptions.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/SetValueOfPlayerData.h"
#include "game/core/loop/GameRun.h"
#include "game/core/save/DateTime.h"

class AdsFixture : public ::testing::Test {
  protected:
    // 2024-03-17 10:00:00 local.
    static inline const int64_t kNow = DateTime::FromDate(2024, 3, 17, 10, 0, 0);

    void SetUp() override {
        ForgetGameRun();
        engine::PlayerPrefs::UseMemoryStore();
        engine::AnalyticsService::Open("");
        now = kNow;
        // The source captures this, so TearDown has to replace it before the fixture is gone; the
        // log hook is bound in the same way.
        DateTime::SetNowSource([this] { return now; });
        engine::Debug::SetEchoToStderr(false);
        hook_ = engine::Debug::AddLogHook(
            [this](const std::string& text, const std::string&, engine::LogType type) {
                // Plain lines and errors are kept apart; other log types, such as warnings, are
                // not recorded.
                if (type == engine::LogType::Log) logLines.push_back(text);
                if (type == engine::LogType::Error || type == engine::LogType::Exception)
                    errors.push_back(text);
            });
        std::vector<engine::StringTableCollection> collections;
        collections.push_back(
            engine::StringTableCollection::FromCsv("LocalizationTable",
                                                   "key,en\nUi_Text_26,\"Watch AD {0,plural,one{# time} "
                                                   "other{# times}} to get reward ({1}/{2})\"\n"));
        engine::LocalizationSettings::Initialize(std::move(collections));
        // The locale can be looked up only after Initialize has received the table, whose "en"
        // column is its single language.
        engine::LocalizationSettings::SetSelectedLocale(
            engine::LocalizationSettings::AvailableLocales().FindExact("en"));
        subscriptions_.Listen(
            this, Subscriptions::On<&AdsFixture::OnCoins>(GameMessageDefine::SetCoinOfPlayerData));
        // Created after the hook and the listener, so whatever it logs or sends from its first
        // moment is recorded.
        ads = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
    }

    void TearDown() override {
        // Runs while the log hook is still in place, so errors raised during the release also fail
        // the test.
        ForgetGameRun();
        engine::Debug::RemoveLogHook(hook_);
        engine::Debug::SetEchoToStderr(true);
        engine::PlayerPrefs::UseMemoryStore();
        DateTime::SetNowSource({});
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    void OnCoins(Message* m) {
        // The cast relies on this message id being sent with a SetValueOfPlayerData. The amount is
        // expected in bigIntDeltaVal, with the plain delta and the channel left at 0.
        auto* set = static_cast<SetValueOfPlayerData*>(m);
        EXPECT_EQ(set->deltaVal, 0);
        EXPECT_EQ(set->channelID, 0);
        coins.push_back(set->bigIntDeltaVal.ToString());
    }
    // Delivers the queued messages.
    static void DrainBus() { MessageManager::GetInstance()->Tick(); }

    static void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i)
            engine::Engine::Get().Step(dt);
    }
    // The stand-in has a video ready about a second after it starts.
    static void ReadyVideo() {
        engine::AdsService::Initialize();
        Frames(12);
        // ASSERT leaves only this helper; the calling test is marked as failed but runs on.
        ASSERT_TRUE(engine::AdsService::IsRewardedVideoAvailable());
    }
    // Lets a showing video play to its end, or closes it early.
    static void FinishVideo(bool watched) {
        ASSERT_TRUE(engine::AdsService::showingRewarded());
        if (watched) {
            // 40 frames of 0.1 s give the video 4 s to reach its end. The other branch closes it
            // after 0.5 s and allows two frames for the result to arrive.
            Frames(40);
        } else {
            Frames(5);
            engine::AdsService::Close();
            Frames(2);
        }
        ASSERT_FALSE(engine::AdsService::isShowing());
    }

    // Analytics events that report a rewarded video watched (one per service).
    static int RewardEvents() {
        std::istringstream lines(engine::AnalyticsService::LastEvents(1000));
        int n = 0;
        // The match includes the closing quote and the full name, so an event named
        // RewardedAdReceived is not counted.
        for (std::string line; std::getline(lines, line);)
            n += line.find("\"event\":\"RewardReceived\"") != std::string::npos;
        return n;
    }

    int64_t now = kNow;
    AdsManager* ads = nullptr;
    std::vector<std::string> coins;
    std::vector<std::string> logLines;
    std::vector<std::string> errors;

  private:
    int hook_ = 0;
    Subscriptions subscriptions_;
};
