/*
 * Drives the boost module through the message bus with a clock the tests move themselves. A test
 * sends messages, drains the bus so the module handles them, and ticks the module in milliseconds;
 * it then looks at the module's working list and at the totals and boost list in the player's
 * record. Two kinds of time matter: ticks wear boosts down during play, while now and
 * lastLogoutTime decide how much time away is charged on load or resume.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/messages/BroadcastNum.h"
#include "framework/messages/GameMessageDefine.h"
#include "game/EconomyTestSupport.h"
#include "game/ModuleBusSupport.h"
#include "game/core/save/DateTime.h"
#include "game/core/save/PlayerData.h"
#include "game/modules/BuffModule.h"

namespace {

using Id = GameMessageDefine;
using Strings = std::vector<std::string>;
constexpr int64_t kSecond = DateTime::TicksPerSecond;

// The boost module on a new game whose tutorial is over, driven through the bus.
class BuffModuleTest : public EconomyFixture {
  protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        bus = std::make_unique<BusLog>();
        // Logged lines read as the message number plus the boost number where there is one: "10044
        // 14" announces boost 14, "10094" opens the offline page.
        bus->describe = [](Message* msg) {
            if (auto* n = dynamic_cast<BroadcastNum*>(msg))
                return fmt::format("{} {}", msg->messageID, n->currNum);
            return fmt::format("{}", msg->messageID);
        };
        bus->Listen({Id::AddBuffSucceed, Id::UIMessage_OpenOfflinePage});
        zoo().isGuide = false;
        // Equal to the current time, so loading the zoo finds no time away unless a test calls
        // AwayFor first.
        zoo().lastLogoutTime = now;
        module = std::make_unique<BuffModule>(6);
        module->Init();
    }
    void TearDown() override {
        module->Release();
        module.reset();
        bus.reset();
        EconomyFixture::TearDown();
    }

    void LoadZoo() {
        MessageManager::GetInstance()->Send(Id::LoadZooSceneFinished);
        bus->Drain();
    }
    static void AddBuff(int id) { BroadcastNum::Send(Id::AddBuff, id, 0.0f, BigInteger(0)); }
    void Resume() {
        MessageManager::GetInstance()->Send(Id::CalcOffline);
        bus->Drain();
    }
    // The game went away `seconds` ago and comes back now.
    void AwayFor(int64_t seconds) {
        zoo().lastLogoutTime = now;
        now += seconds * kSecond;
    }
    static Buff Saved(int id, double left) {
        Buff b;
        b.Init(id, left);
        return b;
    }

    std::unique_ptr<BusLog> bus;
    std::unique_ptr<BuffModule> module;
};

TEST_F(BuffModuleTest, SameIncomeBoostTwiceBecomesOneLongerBoost) {
    LoadZoo();
    AddBuff(14);
    AddBuff(14);
    bus->Drain();
    EXPECT_EQ(bus->Take(), (Strings{"10044 14", "10044 14"}));
    ASSERT_EQ(module->buffs.size(), 1u);
    // The two equal adds share one entry of 2 x 3600 s; the tick of 1500 ms then leaves 7198.5 s.
    EXPECT_DOUBLE_EQ(module->buffs[0].CD.org, 7200.0);
    module->Tick(1500);
    EXPECT_DOUBLE_EQ(module->buffs[0].CD.cd, 7198.5);
    EXPECT_FLOAT_EQ(zoo().buffRatioCoinInComeMul, 2.0f);
    ASSERT_EQ(zoo().buffList.size(), 1u);
    EXPECT_DOUBLE_EQ(zoo().buffList[0].CD.cd, 7198.5);
}

TEST_F(BuffModuleTest, ExpiredBoostComesBackWhenExtended) {
    LoadZoo();
    AddBuff(13);  // multiplier 2 for 300 s
    bus->Drain();
    module->Tick(300'000);
    EXPECT_FLOAT_EQ(zoo().buffRatioCoinInComeMul, 1.0f);
    EXPECT_TRUE(zoo().buffList.empty());
    AddBuff(13);
    bus->Drain();
    ASSERT_EQ(module->buffs.size(), 1u);
    EXPECT_DOUBLE_EQ(module->buffs[0].CD.org, 600.0);
    // Its countdown was stopped when it ran out and starts again on this tick.
    module->Tick(1000);
    // 600 s in all less the 300 s already used. The tick that restarts the countdown takes nothing
    // off, so the first second is missing only after the next one.
    EXPECT_DOUBLE_EQ(module->buffs[0].CD.cd, 300.0);
    module->Tick(1000);
    EXPECT_DOUBLE_EQ(module->buffs[0].CD.cd, 299.0);
    EXPECT_FLOAT_EQ(zoo().buffRatioCoinInComeMul, 2.0f);
}

TEST_F(BuffModuleTest, DifferentValuesOrTypesDoNotCombine) {
    LoadZoo();
    for (int id : {1, 3, 13, 1})  // +2, +5, x2, +2
        AddBuff(id);
    bus->Drain();
    EXPECT_EQ(module->buffs.size(), 3u);
    module->Tick(0);
    // The additive values sum to 2 + 5 = 7, without the neutral 1 that stands when no boost runs.
    // The second boost 1 only joins the first, hence three entries for four adds.
    EXPECT_FLOAT_EQ(zoo().buffRatioCoinInComeAdd, 7.0f);
    EXPECT_FLOAT_EQ(zoo().buffRatioCoinInComeMul, 2.0f);
}

// Every written total while boosts run and after they end, counted in seconds of game ticks.
TEST_F(BuffModuleTest, TotalsFollowTheRunningBoosts) {
    LoadZoo();
    AddBuff(1);  // +2 for 30 s
    bus->Drain();
    module->Tick(29'000);
    EXPECT_FLOAT_EQ(zoo().buffRatioCoinInComeAdd, 2.0f);
    module->Tick(500);
    EXPECT_FLOAT_EQ(zoo().buffRatioCoinInComeAdd, 2.0f);
    // 29 + 0.5 + 0.5 s reaches the 30 s exactly, and at that point the total is already back to
    // the neutral 1.
    module->Tick(500);
    EXPECT_FLOAT_EQ(zoo().buffRatioCoinInComeAdd, 1.0f);
    EXPECT_TRUE(zoo().buffList.empty());
    EXPECT_EQ(module->buffs.size(), 1u);  // inert, not dropped
}

TEST_F(BuffModuleTest, ShortestTimeOfEachKindWinsAndNoneGivesMinusOne) {
    LoadZoo();
    Buff slow = Saved(10, 20.0);  // visit time
    // Lasts longer but has the weaker value: 0.2 wins while both run, 0.5 takes over after 10 s,
    // and after 20 s none is left and the total reads -1.
    slow.buffVal = 0.5f;
    module->buffs.push_back(slow);
    module->buffs.push_back(Saved(10, 10.0));  // 0.2
    module->buffs.push_back(Saved(12, 10.0));  // entry gate 0.2
    module->Tick(0);                           // first tick starts the loaded countdowns
    EXPECT_FLOAT_EQ(zoo().buffVisitCDVal, 0.2f);
    EXPECT_FLOAT_EQ(zoo().buffEntryGateCDVal, 0.2f);
    EXPECT_FLOAT_EQ(zoo().buffExitEntryCDVal, -1.0f);
    module->Tick(10'000);
    EXPECT_FLOAT_EQ(zoo().buffVisitCDVal, 0.5f);
    EXPECT_FLOAT_EQ(zoo().buffEntryGateCDVal, -1.0f);
    module->Tick(10'000);
    EXPECT_FLOAT_EQ(zoo().buffVisitCDVal, -1.0f);
    EXPECT_FLOAT_EQ(zoo().buffRatioCoinInComeAdd, 1.0f);
    EXPECT_FLOAT_EQ(zoo().buffRatioCoinInComeMul, 1.0f);
}

TEST_F(BuffModuleTest, UnknownBoostIsRefusedBeforeAnythingIsAnnounced) {
    LoadZoo();
    AddBuff(99);
    // The throw comes out of Drain because that is where the request is handled; neither an
    // announcement nor an entry may be left behind.
    EXPECT_THROW(bus->Drain(), std::runtime_error);
    EXPECT_TRUE(bus->Take().empty());
    EXPECT_TRUE(module->buffs.empty());
}

TEST_F(BuffModuleTest, UnknownBoostTypeInTheWorkingListStopsTheTick) {
    LoadZoo();
    Buff odd = Saved(1, 10.0);
    odd.buffType = static_cast<BuffType>(9);
    module->buffs.push_back(odd);
    try {
        module->Tick(0);
        // Without this the test would pass when Tick throws nothing.
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "没有这个buff类型9");
    }
}

TEST_F(BuffModuleTest, NothingCountsBeforeTheZooHasLoaded) {
    AddBuff(1);
    bus->Drain();
    module->Tick(60'000);
    EXPECT_DOUBLE_EQ(module->buffs[0].CD.cd, 30.0);
    EXPECT_FLOAT_EQ(zoo().buffRatioCoinInComeAdd, 1.0f);
    AwayFor(600);
    Resume();
    // Only the announcement of the add; the resume after 600 s away opened no offline page.
    EXPECT_EQ(bus->Take(), Strings{"10044 1"});
}

TEST_F(BuffModuleTest, LoadingAfterTimeAwayShortensTheSavedBoostsAndOffersTheEarnings) {
    zoo().buffList = {Saved(14, 100.0), Saved(13, 1000.0), Saved(10, 30.0)};
    AwayFor(300);  // 180 s beyond the allowance
    LoadZoo();
    EXPECT_TRUE(zoo().isLoadingShowOffline);
    // Of 300 s away 180 are charged. Boost 14 had 100 s left and is used up, so it counts for 100
    // s; boost 13 counts for all 180 and keeps 1000 - 180 = 820. The visit-time boost 10 had only
    // 30 s and appears in neither list.
    ASSERT_EQ(zoo().offlineBuffList.size(), 2u);
    EXPECT_EQ(zoo().offlineBuffList[0].buffID, 14);
    EXPECT_DOUBLE_EQ(zoo().offlineBuffList[0].CD.org, 100.0);
    EXPECT_EQ(zoo().offlineBuffList[1].buffID, 13);
    EXPECT_DOUBLE_EQ(zoo().offlineBuffList[1].CD.org, 180.0);
    ASSERT_EQ(zoo().buffList.size(), 1u);
    EXPECT_EQ(zoo().buffList[0].buffID, 13);
    EXPECT_DOUBLE_EQ(zoo().buffList[0].CD.cd, 820.0);
    ASSERT_EQ(module->buffs.size(), 1u);
    // The offline page still sees the whole time away.
    EXPECT_DOUBLE_EQ(PlayerData::GetOfflineSecond(), 180.0);
}

TEST_F(BuffModuleTest, ResumingAfterTimeAwayOpensTheOfflinePage) {
    zoo().buffList = {Saved(14, 100.0)};
    LoadZoo();
    EXPECT_FALSE(zoo().isLoadingShowOffline);
    now += 10 * kSecond;
    AwayFor(300);
    Resume();
    EXPECT_EQ(bus->Take(), Strings{"10094"});
    ASSERT_EQ(zoo().offlineBuffList.size(), 1u);
    EXPECT_DOUBLE_EQ(zoo().offlineBuffList[0].CD.org, 100.0);
    EXPECT_TRUE(zoo().buffList.empty());
    EXPECT_TRUE(module->buffs.empty());
}

// A resume computes the offline time at most once per 6 s of wall time.
TEST_F(BuffModuleTest, ResumesCloserThanSixSecondsAreNotCounted) {
    struct Case {
        int64_t ticksSinceLast;
        bool counted;
    };
    const Case cases[] = {{5 * kSecond, false}, {6 * kSecond - 1, false}, {6 * kSecond, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticksSinceLast);
        module->calcOffineTick = now;
        module->isLoadScene = true;
        // More than 500 s away is well past the 120 s allowance in every row, so only the gap
        // since the last computation decides. The longest refused gap is one clock tick short of 6
        // s.
        zoo().lastLogoutTime = now - 500 * kSecond;
        now += c.ticksSinceLast;
        Resume();
        EXPECT_EQ(bus->Take(), c.counted ? Strings{"10094"} : Strings{});
    }
}

TEST_F(BuffModuleTest, ZooLoadedAgainWithoutGoingAwayFindsNoOfflineTime) {
    zoo().buffList = {Saved(14, 3600.0)};
    AwayFor(1000);
    LoadZoo();
    ASSERT_TRUE(zoo().isLoadingShowOffline);
    zoo().isLoadingShowOffline = false;
    ASSERT_EQ(zoo().buffList.size(), 1u);
    // 1000 s away less the 120 s allowance charges 880 s: 3600 - 880 = 2720.
    EXPECT_DOUBLE_EQ(zoo().buffList[0].CD.cd, 2720.0);

    // The clock moves without a new logout time; these 1800 s must not be taken for time away, so
    // the 2720 s stay.
    now += 1800 * kSecond;  // half an hour of play, then the zoo is built again
    LoadZoo();
    EXPECT_FALSE(zoo().isLoadingShowOffline);
    ASSERT_EQ(module->buffs.size(), 1u);
    EXPECT_DOUBLE_EQ(module->buffs[0].CD.cd, 2720.0);

    // A real absence after that is counted again.
    AwayFor(400);
    Resume();
    EXPECT_EQ(bus->Take(), Strings{"10094"});
    // 400 - 120 = 280 s are charged, and 2720 - 280 = 2440.
    EXPECT_DOUBLE_EQ(module->buffs[0].CD.cd, 2440.0);
}

TEST_F(BuffModuleTest, DuringTheTutorialNothingIsComputedAndTheSavedBoostsGo) {
    zoo().isGuide = true;
    zoo().buffList = {Saved(14, 100.0)};
    AwayFor(1000);
    LoadZoo();
    EXPECT_FALSE(zoo().isLoadingShowOffline);
    EXPECT_TRUE(module->buffs.empty());
    module->Tick(16);
    // With nothing in the working list, the record's list is empty too once a tick has run.
    EXPECT_TRUE(zoo().buffList.empty());
}

}  // namespace
