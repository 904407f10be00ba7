/*
 * Checks the zoo's money formulas against numbers worked out by hand. Each test starts from the
 * fixture's new game, sets a few fields of the record through zoo(), and calls formulas that read
 * that same record. The ratio scales ticket and visit prices, the prices combine with visitor
 * flows into income, and that income is multiplied into rewards. The three suite names are aliases
 * of one fixture and share its set-up.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/EconomyTestSupport.h"
#include "game/core/economy/EntryGateModule_Formula.h"
#include "game/core/economy/LittleZooModule_Formula.h"
#include "game/core/economy/ParkingCenter_Formula.h"
#include "game/core/economy/PlayerDataModule_Formula.h"

namespace {

using EconomyPricesTest = EconomyFixture;
using EconomyRatioTest = EconomyFixture;
using EconomyIncomeTest = EconomyFixture;

// The rows show where rounding happens. The ticket price applies the ratio before it rounds down:
// 259871 × 3.05 would give 792606, yet 792608 is expected, because the fraction dropped at ratio 1
// still counts. The visit price scales its base part and not its level term: level 10 gives 20 +
// 50 = 70 at ratio 1 and 61 + 50 = 111 at 3.05.
TEST_F(EconomyPricesTest, WorkedPricesAtRatioOneAndThreePointZeroFive) {
    struct Case {
        int level;
        const char* entry;
        const char* visit;
    };
    struct Ratio {
        int profitLevel;
        float boostAdd;
        float expected;
        std::vector<Case> cases;
    };
    const Ratio ratios[] = {
        {0, 1.0f, 1.0f, {{1, "0", "25"}, {2, "1", "30"}, {10, "13", "70"}, {100, "259871", "16700"}}},
        // 0.05 of parking profit and a boost adding 2 on top of the base term 1.
        {1, 3.0f, 3.05f, {{1, "1", "66"}, {2, "4", "71"}, {10, "43", "111"}, {100, "792608", "49910"}}},
    };
    for (const Ratio& r : ratios) {
        zoo().parkingCenterData.parkingProfitLevel = r.profitLevel;
        zoo().buffRatioCoinInComeAdd = r.boostAdd;
        ASSERT_EQ(PlayerDataModule_Formula::PlayerRatioCoinInComeAll(), r.expected);
        for (const Case& c : r.cases) {
            SCOPED_TRACE("ratio " + std::to_string(r.expected) + " level " + std::to_string(c.level));
            EXPECT_EQ(EntryGateModule_Formula::GetEntryPrice(c.level).ToString(), c.entry);
            EXPECT_EQ(LittleZooModule_Formula::GetLittleZooPrice(1001, c.level).ToString(), c.visit);
        }
    }
}

// A level of -1 stands for the saved ticket level. The second argument is a number of levels, and
// the result is then the price that many levels higher minus the price at the start: from 10, 90
// more reach 100; from 2, 8 more reach 10.
TEST_F(EconomyPricesTest, EntryPriceOfMinusOneIsTheSavedTicketLevel) {
    zoo().entryTicketsLevel = 10;
    EXPECT_EQ(EntryGateModule_Formula::GetEntryPrice(-1), 13);
    EXPECT_EQ(EntryGateModule_Formula::GetEntryPrice(-1, 90), 259871 - 13);
    EXPECT_EQ(EntryGateModule_Formula::GetEntryPrice(2, 8), 13 - 1);
}

TEST_F(EconomyPricesTest, EntryPriceProductDoesNotOverflowAtAHugeRatio) {
    // k = 2e9 and k × pricebase (20) = 4e10, far beyond 32 bits.
    zoo().buffRatioCoinInComeMul = 2e7f;
    const BigInteger price = EntryGateModule_Formula::GetEntryPrice(100);
    // At ratio 1 the price is floor(2000 × x) = 259871; here it is floor(4e10 × x).
    EXPECT_GE(price, BigInteger(259871) * 20000000);
    // The fraction dropped at ratio 1 is unknown here, so the price can only be bracketed: from
    // 259871 × 2e7, about 5.2e12, up to one step of 2e7 above. A product wrapped to 32 bits would
    // fall far below.
    EXPECT_LT(price, BigInteger(259872) * 20000000);
}

TEST_F(EconomyPricesTest, VisitPriceAtLevelZeroHasNoLevelTerm) {
    // r = 1.05 (the default parking profit), and int(1.05f × 100) is 104.
    zoo().parkingCenterData.parkingProfitLevel = 1;
    EXPECT_EQ(LittleZooModule_Formula::GetLittleZooPrice(1001, 0), 20);   // 20 × 104 / 100
    EXPECT_EQ(LittleZooModule_Formula::GetLittleZooPrice(1002, 0), 291);  // 280 × 104 / 100
    EXPECT_EQ(LittleZooModule_Formula::GetLittleZooPrice(1001, 1, 1), 5);
}

// The level term is 5 × min(level, 100). Subtracting the base part, toll × 20 at ratio 1, leaves
// it bare.
TEST_F(EconomyPricesTest, VisitPriceLevelTermStopsAt500) {
    for (const auto& [level, term] : {std::pair{1, 5}, {99, 495}, {100, 500}, {101, 500}, {1000, 500}}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(LittleZooModule_Formula::GetLittleZooPrice(1001, level) -
                      LittleZooModule_Formula::GetLittleZooBaseTollPrice(1001, level) * 20,
                  term);
    }
}

// The additive parts are summed before the multiplier applies. Animals give 2 each plus 0.01 for
// each of their levels, 3 × 2 + 7 × 0.01 = 6.07, and parking profit gives 4 × 0.05 = 0.2.
TEST_F(EconomyRatioTest, RatioParts) {
    zoo().playerAnimal.playerAnimalsNumber = 3;
    zoo().playerAnimal.playerAllAnimalsLevel = 7;
    zoo().parkingCenterData.parkingProfitLevel = 4;
    zoo().buffRatioCoinInComeAdd = 2.0f;
    zoo().buffRatioCoinInComeMul = 1.5f;
    EXPECT_EQ(LittleZooModule_Formula::GetAllAnimalsBuff(), 6.07f);
    // Written as a float sum instead of 8.27f: EXPECT_EQ compares exactly, and a rounded sum need
    // not equal the float nearest to 8.27.
    EXPECT_EQ(PlayerDataModule_Formula::PlayerRatioCoinInComeAdd(), 6.07f + 0.2f + 2.0f);
    EXPECT_EQ(PlayerDataModule_Formula::PlayerRatioCoinInComeMul(), 1.5f);
    EXPECT_EQ(PlayerDataModule_Formula::PlayerRatioCoinInComeAll(), (6.07f + 0.2f + 2.0f) * 1.5f);
}

// Additive boosts are summed onto the base term 1 and the animals, and multiplying boosts are
// multiplied together. With both kinds twice that is (2 + 1 + 2 + 1) × (2 × 3) = 36; adding the
// multipliers instead would give 30.
TEST_F(EconomyRatioTest, RatioForAGivenSetOfBoosts) {
    zoo().playerAnimal.playerAnimalsNumber = 1;  // animals 2.0, parking profit 0
    // The saved boost totals do not enter: only the listed boosts do.
    zoo().buffRatioCoinInComeAdd = 9.0f;
    zoo().buffRatioCoinInComeMul = 9.0f;
    struct Case {
        const char* name;
        std::vector<Buff> buffs;
        float ratio;
    };
    const Case cases[] = {
        {"none", {}, 3.0f},
        {"one additive", {IncomeBuff(BuffType::RatioCoinInComeAdd, 2.0f, 10)}, 5.0f},
        {"one multiplying", {IncomeBuff(BuffType::RatioCoinInComeMul, 2.0f, 10)}, 6.0f},
        {"both kinds, twice",
         {IncomeBuff(BuffType::RatioCoinInComeAdd, 2.0f, 10),
          IncomeBuff(BuffType::RatioCoinInComeMul, 2.0f, 10),
          IncomeBuff(BuffType::RatioCoinInComeAdd, 1.0f, 10),
          IncomeBuff(BuffType::RatioCoinInComeMul, 3.0f, 10)},
         36.0f},
        {"other kinds ignored",
         {IncomeBuff(BuffType::SetVisitCDVal, 5.0f, 10), IncomeBuff(BuffType::SetEntryGateCDVal, 5.0f, 10)},
         3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayerDataModule_Formula::PlayerRatioCoinInComeAll_Calculate(c.buffs), c.ratio);
    }
}

// An enclosure earns its visit price times the smallest of three flows: arriving cars, check-in at
// the gates and its own seats. The sum runs in list order and ends at a level of 0, so 1003 adds
// nothing behind the closed 1002.
TEST_F(EconomyIncomeTest, AllZooPriceStopsAtTheFirstUnopenedEnclosure) {
    // Cars 6/min (level 1), check-in 6.1/min (gate 0 level 1); 1001 at (1,1,1) takes 4/min.
    SetEnclosures({{1001, 1, 1, 1}, {1002, 0, 0, 0}, {1003, 5, 5, 5}});
    EXPECT_EQ(PlayerDataModule_Formula::GetAllZooPrice(), 25 * 4);
    // 1001 with 2 seats at rate 4 takes 8/min: the check-in (6.1) and the cars (6) limit it to 6.
    SetEnclosures({{1001, 1, 2, 1}, {1002, 1, 1, 1}});
    // 1002: pricebase 280, timebase 4, watchbase 1: 285 × min(6, 6.1, 4).
    EXPECT_EQ(PlayerDataModule_Formula::GetAllZooPrice(), 25 * 6 + 285 * 4);
    SetEnclosures({{1001, 0, 0, 0}, {1002, 1, 1, 1}});
    EXPECT_EQ(PlayerDataModule_Formula::GetAllZooPrice(), 0);
}

// Enclosure 1001 takes 4 visitors a minute throughout, fewer than the gates or the cars let
// through, so its part stays 100 and the changes show in the tickets alone.
TEST_F(EconomyIncomeTest, LeaveEarningsAddsTheTickets) {
    SetEnclosures({{1001, 1, 1, 1}});
    zoo().entryTicketsLevel = 10;  // 13 a ticket
    // Tickets: 13 × int(min(6.1, 6) × 100) / 100 = 78.
    EXPECT_EQ(PlayerDataModule_Formula::LeaveEarnings(), 100 + 78);
    // A second gate doubles the check-in (12.2/min); the cars (6/min) still limit the tickets.
    zoo().entryGateList.push_back({1, 1});
    EXPECT_EQ(EntryGateModule_Formula::GetAllEntryChargeValMs(), 6.1f + 6.1f);
    EXPECT_EQ(PlayerDataModule_Formula::LeaveEarnings(), 100 + 78);
    zoo().parkingCenterData.parkingEnterCarSpawnLevel = 20;  // 25 cars/min: check-in limits
    EXPECT_EQ(PlayerDataModule_Formula::LeaveEarnings(), 100 + 13 * 1220 / 100);
}

// The factor is 2 plus one for each full 520 of the two levels added together: 0 + 519 stays at 2,
// 1 + 519 reaches 3, and 521 + 519 = 1040 reaches 4.
TEST_F(EconomyIncomeTest, FreeItemRewardMultipliesEvery520Levels) {
    SetEnclosures({{1001, 1, 1, 1}});
    struct Case {
        int profitLevel;
        int ticketsLevel;
        int factor;
    };
    const Case cases[] = {{0, 10, 2}, {0, 519, 2}, {1, 519, 3}, {521, 519, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profitLevel + c.ticketsLevel);
        zoo().parkingCenterData.parkingProfitLevel = c.profitLevel;
        zoo().entryTicketsLevel = c.ticketsLevel;
        EXPECT_EQ(PlayerDataModule_Formula::GetFreeItemRwdCoinQuantity(),
                  PlayerDataModule_Formula::LeaveEarnings() * c.factor);
    }
}

// The count is a draw from 15 to 19 times 1 + level / 500 in whole numbers, so 499 gives factor 1
// and 1700 gives 4.
TEST_F(EconomyIncomeTest, AdvertVisitorsGrowEvery500TicketLevels) {
    engine::Random::InitState(7);
    struct Case {
        int ticketsLevel;
        int factor;
    };
    for (const Case c : {Case{1, 1}, Case{499, 1}, Case{500, 2}, Case{1700, 4}}) {
        SCOPED_TRACE(c.ticketsLevel);
        zoo().entryTicketsLevel = c.ticketsLevel;
        std::vector<bool> seen(20, false);
        for (int i = 0; i < 200; ++i) {
            const int n = PlayerDataModule_Formula::SteameVisitorNameber();
            ASSERT_EQ(n % c.factor, 0);
            ASSERT_GE(n / c.factor, 15);
            // The bounds are asserted, not just expected, because the quotient is used next as an
            // index into the 20 slots of seen.
            ASSERT_LT(n / c.factor, 20);
            seen[static_cast<size_t>(n / c.factor)] = true;
        }
        for (int v = 15; v < 20; ++v)
            EXPECT_TRUE(seen[static_cast<size_t>(v)]) << v;
    }
}

TEST_F(EconomyIncomeTest, CarParkMinusOneIsTheSavedLevel) {
    zoo().parkingCenterData = {3, 4, 5};
    EXPECT_EQ(ParkingCenter_Formula::GetParkingProfit(-1), 15);
    EXPECT_EQ(ParkingCenter_Formula::GetParkingSpace(-1), 6 + 24);
    EXPECT_EQ(ParkingCenter_Formula::GetParkingEnterCarSpawn(-1), 10);
    EXPECT_EQ(ParkingCenter_Formula::GetParkingSpace(-1, 2), 12);
    EXPECT_EQ(ParkingCenter_Formula::ParkingSpaceExpectLevel(-1),
              ParkingCenter_Formula::ParkingSpaceExpectLevel(4));
    EXPECT_EQ(ParkingCenter_Formula::GetUpGradeEnterCarSpawnConsumption(-1),
              ParkingCenter_Formula::GetUpGradeEnterCarSpawnConsumption(5));
    EXPECT_EQ(ParkingCenter_Formula::GetUpGradeParkingProfitConsumption(-1),
              ParkingCenter_Formula::GetUpGradeParkingProfitConsumption(3));
}

// The training level maps to a level on the enclosure's curve, animallvbase + (level − 1) ×
// Dvalue, so 10101 at level 2 is 1 + 20 = 21. The cost is taken there and rounds down: 42 × 573 /
// 100 = 240.
TEST_F(EconomyIncomeTest, AnimalTrainingCost) {
    // Animal 10101: animallvbase 1, Dvalue 20; 10102: animallvbase 10.
    struct Case {
        int animalID;
        int level;
        int expect;
        const char* cost;
    };
    const Case cases[] = {
        {10101, 1, 1, "2"},     // enclosure curve 1 × int(2.1747 × 100) / 100
        {10101, 2, 21, "240"},  // 42 × int(5.7324 × 100) / 100
        {10102, 1, 10, "37"},   // the visit-price upgrade cost of level 10 without its base
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animalID * 1000 + c.level);
        zoo().playerAnimal.getPlayerAnimalCell(c.animalID).animalLevel = c.level;
        EXPECT_EQ(LittleZooModule_Formula::GetAnimalExpectLevel(c.animalID), c.expect);
        EXPECT_EQ(LittleZooModule_Formula::GetAnimalUpLevelPriceFormula(c.animalID).ToString(), c.cost);
    }
}

}  // namespace
