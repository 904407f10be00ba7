/*
 * Checks the date arithmetic, the offline time, the record lookups, the animal list and the boosts
 * that the saved game is built from. The date, animal and boost tests work on plain values and the
 * config tables, without a fixture. The others start with Launch, which builds the data hub; the
 * static PlayerData calls then work on the hub's record. The test holds that record by reference,
 * so a field it changes is what the next call sees, and moving the fixture's `now` moves the
 * clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/animalupConfig.h"
#include "game/PlayerDataTestSupport.h"
#include "game/core/save/Buff.h"
#include "game/core/save/DateTime.h"
#include "game/core/save/PlayerAnimal.h"

namespace {

using PlayerDataTest = SavedGameFixture;

TEST(DateTimeTest, TicksCountFromYearOne) {
    struct Case {
        int year, month, day, hour, minute, second;
        int64_t ticks;
        int dayOfMonth;
    };
    // A tick is a ten-millionth of a second and year one starts at 0. 1970 is 719162 days later,
    // and 719162 * 864000000000 ticks a day gives 621355968000000000. The other rows sit on a leap
    // day, just after one, and at the end of a year.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 1},
        {1970, 1, 1, 0, 0, 0, 621355968000000000, 1},
        {2000, 2, 29, 23, 59, 59, 630874655990000000, 29},
        {2024, 3, 1, 0, 0, 0, 638448480000000000, 1},
        {2023, 12, 31, 12, 0, 0, 638396208000000000, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 10000 + c.month * 100 + c.day);
        const int64_t ticks = DateTime::FromDate(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(DateTime::DayOfMonth(ticks), c.dayOfMonth);
    }
}

// The expected time is taken first and in whole seconds, so NowTicks may be later but not earlier.
// The five seconds leave room for a slow run.
TEST(DateTimeTest, NowIsTheLocalClock) {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    const int64_t expected = DateTime::FromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                local.tm_hour, local.tm_min, local.tm_sec);
    const int64_t now = DateTime::NowTicks();
    EXPECT_GE(now, expected);
    EXPECT_LT(now, expected + 5 * DateTime::TicksPerSecond);
}

// The result is the whole seconds since log-out less 120, and not below 0. One tick short of 301 s
// counts as 300, which leaves 180.
TEST_F(PlayerDataTest, OfflineSecondsBeyondTheAllowance) {
    struct Case {
        const char* name;
        int64_t sinceLogoutTicks;
        double offline;
    };
    const int64_t s = DateTime::TicksPerSecond;
    const Case cases[] = {
        {"100 s", 100 * s, 0.0},
        {"exactly the allowance", 120 * s, 0.0},
        {"one second beyond", 121 * s, 1.0},
        {"300 s", 300 * s, 180.0},
        {"fractions are dropped", 300 * s + s - 1, 180.0},
        {"a day", 86400 * s, 86280.0},
        {"clock set back", -500 * s, 0.0},
    };
    PlayerData& record = Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock stays at kNow and the log-out moves instead, so a negative distance puts the
        // log-out in the future.
        record.playerZoo.lastLogoutTime = now - c.sinceLogoutTicks;
        EXPECT_EQ(PlayerData::GetOfflineSecond(), c.offline);
    }
}

// Log-out times at the ends of the range, with the clock at either end too: no wrap-around.
TEST_F(PlayerDataTest, OfflineSecondsAtTheClockLimitsDoNotOverflow) {
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    const double allowance = 120.0;
    // The longest time a tick count can express, in whole seconds. From kMin to kNow is more than
    // int64_t holds, so the difference has to stop at kMax before the allowance is taken off.
    const double most = static_cast<double>(kMax / DateTime::TicksPerSecond);
    struct Case {
        const char* name;
        int64_t now, logout;
        double offline;
    };
    const Case cases[] = {
        {"log-out at the start of time", kNow, kMin, most - allowance},
        {"log-out at the end of time", kNow, kMax, 0.0},
        {"both at the start", kMin, kMin, 0.0},
        {"now at the end, log-out at the start", kMax, kMin, most - allowance},
        {"now at the start, log-out at the end", kMin, kMax, 0.0},
    };
    PlayerData& record = Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        now = c.now;
        record.playerZoo.lastLogoutTime = c.logout;
        EXPECT_EQ(PlayerData::GetOfflineSecond(), c.offline);
    }
}

TEST_F(PlayerDataTest, LogoutStampsTheHubRecordWithNow) {
    PlayerData& record = Launch();
    // The 7 odd ticks show that the stamp is the exact clock value, not one rounded to a second.
    now += 42 * DateTime::TicksPerSecond + 7;
    PlayerData::Logout();
    EXPECT_EQ(record.playerZoo.lastLogoutTime, now);
    EXPECT_EQ(PlayerData::GetOfflineSecond(), 0.0);
}

// Duplicates are resolved differently: an enclosure ID finds its last entry, a gate ID its first.
TEST_F(PlayerDataTest, EnclosureAndGateLookups) {
    PlayerData& record = Launch();
    auto& zoos = record.playerZoo.littleZooModuleDatas;
    // 1001 (open), 1002, 1003, 1004, 1005, then a second 1002 that is open.
    zoos.push_back(LittleZooModuleData{1002, 3, 1, 1});
    record.playerZoo.entryGateList.push_back(EntryGateData{4, 2});
    record.playerZoo.entryGateList.push_back(EntryGateData{4, 7});

    EXPECT_EQ(PlayerData::GetLittleZooIDIndexOfDataIdx(1001), 0);
    EXPECT_EQ(PlayerData::GetLittleZooIDIndexOfDataIdx(1002), 5);
    // Comparing addresses shows that the caller gets the element inside the record, so changes
    // made through it are saved with it.
    EXPECT_EQ(&PlayerData::GetLittleZooModuleData(1002), &zoos[5]);
    // 99 is neither result, so the checks prove that idx is written on success and set to -1 on
    // failure.
    int idx = 99;
    EXPECT_TRUE(PlayerData::GetOpenedLittleZooIDIndexOfData(1002, idx));
    EXPECT_EQ(idx, 5);
    EXPECT_FALSE(PlayerData::GetOpenedLittleZooIDIndexOfData(1003, idx));
    EXPECT_EQ(idx, -1);
    EXPECT_EQ(PlayerData::GetEntryGateIDIndexOfDataIdx(4).level, 2);
    // The closed 1002 at index 1 still counts here, although a later entry with the same ID is
    // open.
    EXPECT_EQ(PlayerData::GetFirstUnopenLittleZooID(), 1002);

    // Caught by hand rather than with EXPECT_THROW because the message, which ends in the missing
    // ID, is compared too.
    try {
        PlayerData::GetLittleZooModuleData(1999);
        ADD_FAILURE() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "动物栏ID在用户数据中没找到1999");
    }
    try {
        PlayerData::GetEntryGateIDIndexOfDataIdx(6);
        ADD_FAILURE() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "售票口ID在用户数据中没找到6");
    }

    // A ticket level above 0 is what makes an enclosure open; with none left at 0 the search
    // answers -1.
    for (LittleZooModuleData& data : zoos)
        data.littleZooTicketsLevel = 2;
    EXPECT_EQ(PlayerData::GetFirstUnopenLittleZooID(), -1);
}

TEST_F(PlayerDataTest, LoadReturnsTheHubRecordWithoutReading) {
    PlayerData& record = Launch();
    // This text could not be parsed, so getting the same record back shows that the store was not
    // consulted.
    engine::PlayerPrefs::SetString(PlayerData::PrefsKey, "not read again");
    EXPECT_EQ(PlayerData::Load(), &record);
    GlobalDataManager::GetInstance()->Init();
    EXPECT_EQ(GlobalDataManager::GetInstance()->playerData.get(), &record);
}

// animalID and littleAnimalList are parallel: index i in both belongs to row i of the table.
TEST(PlayerAnimalTest, StartsWithEveryAnimalOfTheTableUnowned) {
    PlayerAnimal animals;
    const auto& rows = Config::animalupConfig::getInstace().AllData;
    ASSERT_EQ(animals.animalID.size(), static_cast<size_t>(rows.Count()));
    ASSERT_EQ(animals.littleAnimalList.size(), animals.animalID.size());
    EXPECT_EQ(animals.animalID.front(), rows.KeyAt(0));
    EXPECT_EQ(animals.animalID.back(), rows.KeyAt(rows.Count() - 1));
    EXPECT_EQ(animals.playerAnimalsNumber, 0);
    for (const LittleAnimal& a : animals.littleAnimalList) {
        EXPECT_EQ(a.animalState, AnimalState::NoneOwn);
        EXPECT_EQ(a.animalLevel, 0);
    }
}

// Opening an animal gives it level 1, so two level-ups end at 3, and the total over all animals
// follows. Opening it again changes neither its entity nor the count.
TEST(PlayerAnimalTest, OwningAndLevellingAnAnimal) {
    PlayerAnimal animals;
    const int id = std::stoi(animals.animalID[7]);
    animals.SetPlayerAnimalDataAlreadyOpen(id, 31);
    animals.SetPlayerAnimalDataAlreadyOpen(id, 99);  // already owned: unchanged
    EXPECT_EQ(animals.getPlayerAnimalCell(id).animalState, AnimalState::AlreadyOpen);
    EXPECT_EQ(animals.getPlayerAnimalCell(id).animalEntityID, 31);
    EXPECT_EQ(animals.GetAnimalEntityID(id), 31);
    EXPECT_EQ(animals.playerAnimalsNumber, 1);

    animals.SetPlayerAnimalLevelData(id);
    animals.SetPlayerAnimalLevelData(id);
    EXPECT_EQ(animals.getPlayerAnimalCell(animals.animalID[7]).animalLevel, 3);
    EXPECT_EQ(animals.playerAllAnimalsLevel, 3);

    animals.SetPlayerAnimalDataStayOpen(id);
    EXPECT_EQ(animals.littleAnimalList[7].animalState, AnimalState::StayOpen);
    EXPECT_THROW(animals.getPlayerAnimalCell(4242), std::out_of_range);
}

TEST(BuffTest, InitTakesTheBoostRow) {
    Buff fromRow;
    fromRow.Init(14);
    EXPECT_EQ(fromRow.buffID, 14);
    EXPECT_EQ(fromRow.buffType, BuffType::RatioCoinInComeMul);
    EXPECT_EQ(fromRow.buffVal, 2.0f);
    EXPECT_TRUE(fromRow.couldCombine);
    EXPECT_EQ(fromRow.CD.org, 3600.0);
    EXPECT_EQ(fromRow.CD.cd, 3600.0);

    // A second argument replaces the row's duration, while the type still comes from the row.
    Buff left;
    left.Init(1, 12.5);
    EXPECT_EQ(left.buffType, BuffType::RatioCoinInComeAdd);
    EXPECT_EQ(left.CD.org, 12.5);
    EXPECT_THROW(left.Init(999), std::runtime_error);
}

// Tick takes milliseconds and the countdown holds seconds: 400 + 600 uses up 1.0, and a boost with
// nothing left is no longer valid. The first 400 does not count because Run came later.
TEST(BuffTest, CountsDownOnlyOnceItsCountdownRuns) {
    Buff b;
    b.Init(1, 1.0);
    b.Tick(400);
    EXPECT_EQ(b.CD.cd, 1.0);
    b.CD.Run();
    b.Tick(400);
    EXPECT_TRUE(b.IsVaild());
    b.Tick(600);
    EXPECT_FALSE(b.IsVaild());
}

}  // namespace
