/*
 * Checks the gold paid for time spent away. Most tests set the last logout time and a list of
 * boosts on the fixture's zoo and then ask for the payment, which takes a per-second rate at ratio
 * 1, stretches it over the boosted intervals and empties the list. Because the list is used up, it
 * has to be set again before each call that should see boosts. The last two tests run the sorting
 * and the summing on their own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/EconomyTestSupport.h"
#include "game/core/economy/PlayerDataModule_Formula.h"
#include "game/core/save/DateTime.h"

namespace {

// One open enclosure and ticket level 100: 1,559,326 gold a minute at ratio 1, so one second at
// ratio 1 is floor(1559326 / 60) = 25988.
class EconomyOfflineTest : public EconomyFixture {
  protected:
    static constexpr long kRate = 25988;

    void SetUp() override {
        EconomyFixture::SetUp();
        SetEnclosures({{1001, 1, 1, 1}});
        zoo().entryTicketsLevel = 100;
    }

    // The first 120 seconds away are not paid, so they are added on top: AwayFor(1000) puts the
    // logout 1120 seconds back. The cast makes the sum 64-bit before it is multiplied into ticks.
    void AwayFor(int seconds) {
        zoo().lastLogoutTime = now - (120 + static_cast<int64_t>(seconds)) * DateTime::TicksPerSecond;
    }

    static std::vector<int> Ids(const std::vector<Buff>& buffs) {
        std::vector<int> ids;
        for (const Buff& b : buffs)
            ids.push_back(b.buffID);
        return ids;
    }
};

TEST_F(EconomyOfflineTest, EarningsWithNoneOneAndTwoBoosts) {
    // kRate is derived from this figure, so if the estimate changes the test stops here and not in
    // every row below.
    ASSERT_EQ(PlayerDataModule_Formula::LeaveEarnings(), 1559326);
    struct Case {
        const char* name;
        std::vector<Buff> boosts;
        // The payment expressed as seconds at ratio 1: 300 seconds at ratio 3 count as 900.
        long secondsAtRatioOne;
    };
    // Boosts start together and overlap. An interval ends when the shortest one left runs out, and
    // its ratio is one plus the additions, times the multipliers.
    const Case cases[] = {
        {"no boost: the whole time at ratio 1", {}, 1000},
        // 300 s at 1 + 2, then 700 s at 1.
        {"one boost", {IncomeBuff(BuffType::RatioCoinInComeAdd, 2.0f, 300)}, 900 + 700},
        // Sorted to 200 s (add 2) then 600 s (times 2): 200 s at 2 × 3, 400 s at 2, 400 s at 1.
        {"two boosts, given longest first",
         {IncomeBuff(BuffType::RatioCoinInComeMul, 2.0f, 600),
          IncomeBuff(BuffType::RatioCoinInComeAdd, 2.0f, 200)},
         1200 + 800 + 400},
        {"a boost that ran the whole time", {IncomeBuff(BuffType::RatioCoinInComeMul, 3.0f, 1000)}, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AwayFor(1000);
        zoo().offlineBuffList = c.boosts;
        EXPECT_EQ(PlayerDataModule_Formula::OnGetCalculateOfflineSecondCoin(),
                  BigInteger(c.secondsAtRatioOne) * kRate);
        EXPECT_TRUE(zoo().offlineBuffList.empty());
    }
}

TEST_F(EconomyOfflineTest, WithoutBoostsItIsAboutTheMinuteRateTimesTheMinutes) {
    AwayFor(3600);
    const BigInteger earned = PlayerDataModule_Formula::OnGetCalculateOfflineSecondCoin();
    const BigInteger exact = BigInteger(1559326) * 3600 / 60;
    EXPECT_LE(earned, exact);
    // The rate is rounded down once per second of play, losing less than 1 gold each time. Here
    // 25988 × 3600 = 93556800 against an exact 93559560, which is 2760 short.
    EXPECT_GT(earned, exact - BigInteger(3600));
}

TEST_F(EconomyOfflineTest, TheListIsUsedUpSoASecondCallPaysAtRatioOne) {
    AwayFor(1000);
    zoo().offlineBuffList = {IncomeBuff(BuffType::RatioCoinInComeAdd, 2.0f, 300)};
    EXPECT_EQ(PlayerDataModule_Formula::OnGetCalculateOfflineSecondCoin(), BigInteger(1600) * kRate);
    // The first call leaves the logout time alone, so the same 1000 seconds are counted again, now
    // without the boost.
    EXPECT_EQ(PlayerDataModule_Formula::OnGetCalculateOfflineSecondCoin(), BigInteger(1000) * kRate);
}

TEST_F(EconomyOfflineTest, WithinTheAllowanceNothingIsEarned) {
    zoo().lastLogoutTime = now - 100 * DateTime::TicksPerSecond;
    // 100 seconds lie inside the 120 that are not paid, and the result is 0, not a negative
    // amount.
    EXPECT_EQ(PlayerDataModule_Formula::OnGetCalculateOfflineSecondCoin(), 0);
}

TEST_F(EconomyOfflineTest, ARunningBoostDoesNotChangeTheRateAtRatioOne) {
    // The estimate is taken at the current ratio; the rate takes it out again.
    zoo().buffRatioCoinInComeMul = 4.0f;
    AwayFor(1000);
    const BigInteger boosted = PlayerDataModule_Formula::OnGetCalculateOfflineSecondCoin();
    // 240 is 60 seconds times the ratio of 4. The division is rounded down before multiplying by
    // the time, so the order matters for an exact match.
    EXPECT_EQ(PlayerDataModule_Formula::LeaveEarnings() / 240 * 1000, boosted);
    EXPECT_GT(boosted, BigInteger(1000) * kRate * 99 / 100);
    EXPECT_LT(boosted, BigInteger(1000) * kRate * 101 / 100);
}

// Cutting the ratio 0.5 to a whole number before multiplying by 60 would divide by zero; it has to
// give 30. Ratios of zero or less are treated as 1, giving 60.
TEST_F(EconomyOfflineTest, AnIncomeRatioBelowOneHasNoZeroDivisor) {
    struct Case {
        const char* name;
        float mul;
        float divisor;  // the ratio the rate is divided by, times 60
    };
    const Case cases[] = {
        {"half", 0.5f, 30.0f},
        {"zero counts as one", 0.0f, 60.0f},
        {"negative counts as one", -2.0f, 60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zoo().buffRatioCoinInComeMul = c.mul;
        AwayFor(1000);
        const BigInteger perMinute = PlayerDataModule_Formula::LeaveEarnings();
        BigInteger earned;
        ASSERT_NO_THROW(earned = PlayerDataModule_Formula::OnGetCalculateOfflineSecondCoin());
        EXPECT_EQ(earned, BigInteger(1000) * (perMinute / static_cast<long>(c.divisor)));
    }
}

TEST_F(EconomyOfflineTest, BoostsSortByDurationKeepingTiesInOrder) {
    std::vector<Buff> buffs = {
        IncomeBuff(BuffType::RatioCoinInComeAdd, 1, 5, 1), IncomeBuff(BuffType::RatioCoinInComeAdd, 1, 3, 2),
        IncomeBuff(BuffType::RatioCoinInComeAdd, 1, 5, 3), IncomeBuff(BuffType::RatioCoinInComeAdd, 1, 1, 4),
        IncomeBuff(BuffType::RatioCoinInComeAdd, 1, 3, 5),
    };
    std::vector<Buff>& sorted = PlayerDataModule_Formula::OnGetBuffCoefficient(buffs);
    // The sort works in place and returns the same list, not a copy.
    EXPECT_EQ(&sorted, &buffs);
    // Durations 1, 3, 3, 5, 5: of each equal pair the one given first stays first, so 2 precedes 5
    // and 1 precedes 3.
    EXPECT_EQ(Ids(buffs), (std::vector<int>{4, 2, 5, 1, 3}));
}

TEST_F(EconomyOfflineTest, OnCalculateCoinSumsTheBoostedIntervals) {
    std::vector<Buff> buffs = {IncomeBuff(BuffType::RatioCoinInComeAdd, 1.0f, 10, 1),
                               IncomeBuff(BuffType::RatioCoinInComeAdd, 0.5f, 25, 2)};
    // 10 s at 1 + 1 + 0.5, then 15 s at 1 + 0.5, at 7 gold a second.
    EXPECT_EQ(PlayerDataModule_Formula::OnCalculateCoin(BigInteger(7), buffs, 0.0), (25 + 22) * 7);
    EXPECT_TRUE(buffs.empty());
}

}  // namespace
