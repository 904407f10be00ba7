/*
 * Plays starts and saves of the game against memory, file and failing stores. A test puts text
 * under PrefsKey and launches; the hub then loads the record, repairs it or falls back to a new
 * game, and Save writes it back as JSON. Results are read in four places: the hub's record, the
 * stored text, the copies kept aside and the logged errors. The rule behind most cases is that a
 * text which could not be used as it stood is copied aside and stays in place until the next save.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TempDir.h"
#include "config/animalupConfig.h"
#include "engine/core/JsonUtility.h"
#include "engine/services/MemoryPrefsStore.h"
#include "game/PlayerDataTestSupport.h"
#include "game/RecordingPresentation.h"
#include "game/core/save/SaveStatus.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using nlohmann::ordered_json;

using testsupport::TempDir;

// The committed value of a key, read from the file itself rather than through the preferences.
std::string CommittedText(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    // Stays as it is when the file, the table or the row cannot be read, so a failed comparison
    // shows that nothing was found.
    std::string result = "<none>";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            // SQLITE_TRANSIENT makes SQLite take its own copy of the key.
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        // The text returned by the step belongs to the statement, so it is copied into `result`
        // before this. After a failed prepare the statement is null, which finalize accepts.
        sqlite3_finalize(stmt);
    }
    // Also needed after a failed open, which can still hand back a handle.
    sqlite3_close(db);
    return result;
}

// Counts what reaches the store, to tell a load that writes from one that does not.
class RecordingStore : public engine::MemoryPrefsStore {
  public:
    // Notes the keys before passing the changes on, so the store still behaves like a normal one.
    bool Commit(const engine::PrefsChanges& changes, const engine::PrefsReport& report) override {
        for (const auto& entry : changes.entries)
            committedKeys.push_back(entry.first);
        return MemoryPrefsStore::Commit(changes, report);
    }
    // One entry for each key in each commit, repeats included, so the size tells how many writes
    // took place.
    std::vector<std::string> committedKeys;
};

// The animal part of a new game: every animal of the table, in table order, not owned.
std::string NewAnimalsJson() {
    // ordered_json keeps the order of insertion. The result is compared as text, and the plain
    // json type would sort the keys.
    ordered_json ids = ordered_json::array();
    ordered_json cells = ordered_json::array();
    for (const auto& row : Config::animalupConfig::getInstace().AllData) {
        ids.push_back(row.first);
        cells.push_back({{"animalState", 0}, {"animalLevel", 0}, {"animalEntityID", 0}});
    }
    ordered_json animals = {{"animalID", ids},
                            {"littleAnimalList", cells},
                            {"playerAnimalsNumber", 0},
                            {"playerAllAnimalsLevel", 0}};
    return animals.dump();
}

// Uses one level for all three upgrades: 1 for the enclosure a new game has open, 0 for the closed
// ones.
std::string Enclosure(int id, int level) {
    return "{\"littleZooID\":" + std::to_string(id) + ",\"littleZooTicketsLevel\":" + std::to_string(level) +
           ",\"littleZooVisitorSeatLevel\":" + std::to_string(level) +
           ",\"littleZooEnterVisitorSpawnLevel\":" + std::to_string(level) + "}";
}

using SavedRecordTest = SavedGameFixture;

TEST_F(SavedRecordTest, FirstStartCommitsTheNewGameBeforeAnyPause) {
    TempDir dir;
    // From here on the preferences go to a real file instead of the fixture's memory store.
    ASSERT_TRUE(PlayerPrefs::OpenFile(dir.path));

    PlayerData& record = Launch();

    // The whole text is compared, so field order, spacing and number forms such as -1.0 are part
    // of the format. LastLogingDate_Day counts days from the start of year one: 2024-03-01 is day
    // 738945, and 16 days later is 738961.
    const std::string expected =
        R"({"isFirst":false,"playerZoo":{"playerAnimal":)" + NewAnimalsJson() +
        R"(,"coin":"1000","diamond":0,"star":0,"itemList":[],"lastLogoutTime":)" + std::to_string(kNow) +
        R"(,"littleZooModuleDatas":[)" + Enclosure(1001, 1) + "," + Enclosure(1002, 0) + "," +
        Enclosure(1003, 0) + "," + Enclosure(1004, 0) + "," + Enclosure(1005, 0) +
        R"(],"exitGateLevel":1,"entryTicketsLevel":1,"littleGameLevel":1,"allZooNumber":1,)"
        R"("localeId":"de-DE","isMusic":true,"isSound":true,"isGuide":true,)"
        R"("buffExitEntryCDVal":-1.0,"buffVisitCDVal":-1.0,"buffEntryGateCDVal":-1.0,)"
        R"("buffRatioCoinInComeAdd":1.0,"buffRatioCoinInComeMul":1.0,"isShowAnimalCultivate":false,)"
        R"("buffList":[],"offlineBuffList":[],"numEntryGate":1,"entryGateList":[{"entryID":0,"level":1}],)"
        R"("parkingCenterData":{"parkingProfitLevel":1,"parkingSpaceLevel":1,"parkingEnterCarSpawnLevel":1},)"
        R"("playerNumberOfVideosWatched":{"playerLockOfflineAdsVideoCount":0,)"
        R"("playerLockGainDoubleAdsVideoCount":0,"playerLockVisitorNumberAdsVideoCount":0,)"
        R"("playerLockVisitorExpediteAdsVideoCount":0,"playerLockEntryExpediteAdsVideoCount":0,)"
        R"("playerLockFreeMoneyAdsVideoCount":0,"playerFreeItemAdsVideoCount":0},)"
        R"("LastLogingDate_Day":738961,"isLoadingShowOffline":false},"playerLittleGame":{},)"
        R"("isConsent":false})";
    // Read from the file because Stored would also show a value that is not committed yet.
    EXPECT_EQ(CommittedText(dir.path / PlayerPrefs::kFileName, PlayerData::PrefsKey), expected);
    // The file already says false while this run sees true, so the flag marks just the run that
    // created the record.
    EXPECT_TRUE(record.isFirst);
    EXPECT_EQ(record.playerZoo.coin, "1000");
    EXPECT_EQ(record.playerZoo.littleZooModuleDatas.size(), 5u);
    EXPECT_TRUE(errors.empty());
    // The file is closed here because `dir` goes out of scope at the end of this body, before
    // TearDown runs.
    PlayerPrefs::Close();
}

TEST_F(SavedRecordTest, SecondStartReadsTheRecordAndWritesNothing) {
    // The test keeps its own pointer so that it can look at the commits after handing the store
    // over.
    auto store = std::make_shared<RecordingStore>();
    ASSERT_TRUE(PlayerPrefs::UseStore(store));
    Launch();
    ASSERT_EQ(store->committedKeys, std::vector<std::string>{PlayerData::PrefsKey});
    const std::string first = Stored();

    // An hour passes between the starts, so a load that stamped the log-out time or saved again
    // would show up below.
    now += 3600 * DateTime::TicksPerSecond;
    PlayerData& second = Launch();

    EXPECT_FALSE(second.isFirst);
    EXPECT_EQ(second.playerZoo.lastLogoutTime, kNow);
    EXPECT_EQ(store->committedKeys.size(), 1u);
    EXPECT_EQ(Stored(), first);
    EXPECT_TRUE(KeptAsideKeys().empty());
}

// Fills the fields directly instead of through Init, so the values need not match a table row. The
// remaining time is set after DoubleCD, which lets it differ from the full duration.
Buff MakeBuff(int id, double org, double cd, BuffType type, float val, bool combine) {
    Buff b;
    b.buffID = id;
    b.CD = DoubleCD(org);
    b.CD.cd = cd;
    b.buffType = type;
    b.buffVal = val;
    b.couldCombine = combine;
    return b;
}

TEST_F(SavedRecordTest, SaveThenLoadKeepsEveryStoredFieldAndDropsMemoryOnlyOnes) {
    // The fields below get values that differ from those of a new game. Otherwise a field lost on
    // the way would be filled with its default and pass unnoticed.
    PlayerData& original = Launch();
    PlayerZoo& zoo = original.playerZoo;
    zoo.playerAnimal.SetPlayerAnimalDataAlreadyOpen(std::stoi(zoo.playerAnimal.animalID[3]), 77);
    zoo.playerAnimal.SetPlayerAnimalLevelData(std::stoi(zoo.playerAnimal.animalID[3]));
    // Thirty digits are far beyond a 64-bit integer; the amount has to survive as text.
    zoo.coin = "123456789012345678901234567890";
    zoo.diamond = 12;
    zoo.star = 3;
    // The repeated 500 checks that the list keeps duplicates and their order.
    zoo.itemList = {500, 3004, 500};
    zoo.lastLogoutTime = kNow - 1;
    zoo.littleZooModuleDatas[1].littleZooTicketsLevel = 4;
    zoo.littleZooModuleDatas[1].littleZooVisitorSeatLevel = 5;
    zoo.littleZooModuleDatas[1].littleZooEnterVisitorSpawnLevel = 6;
    zoo.exitGateLevel = 2;
    zoo.entryTicketsLevel = 31;
    zoo.littleGameLevel = 4;
    zoo.allZooNumber = 7;
    zoo.localeId = "pt-BR";
    zoo.isMusic = false;
    zoo.isSound = false;
    zoo.isGuide = false;
    // 0.3, 0.1 and 0.7 have no exact binary form, so these check that a float comes back bit for
    // bit.
    zoo.buffExitEntryCDVal = 0.3f;
    zoo.buffVisitCDVal = 0.1f;
    zoo.buffEntryGateCDVal = 0.7f;
    zoo.buffRatioCoinInComeAdd = 2.5f;
    zoo.buffRatioCoinInComeMul = 4.0f;
    zoo.isShowAnimalCultivate = true;
    zoo.buffList = {MakeBuff(14, 7200.0, 7199.983, BuffType::RatioCoinInComeMul, 2.0f, true),
                    MakeBuff(2, 30.0, 0.1, BuffType::SetVisitCDVal, 0.2f, false)};
    zoo.offlineBuffList = {MakeBuff(1, 100.0, 100.0, BuffType::RatioCoinInComeAdd, 2.0f, true)};
    zoo.numEntryGate = 2;
    zoo.entryGateList.push_back(EntryGateData{1, 9});
    zoo.parkingCenterData = ParkingCenterData{3, 4, 5};
    zoo.playerNumberOfVideosWatched.playerLockGainDoubleAdsVideoCount = 2;
    zoo.playerNumberOfVideosWatched.playerFreeItemAdsVideoCount = 5;
    zoo.LastLogingDate_Day = 31;
    zoo.isLoadingShowOffline = true;
    original.isConsent = true;

    PlayerData::Save(original);
    const std::string text = Stored();
    // Taken before Launch, which ends the hub that `original` belongs to.
    const PlayerData copy = original;
    PlayerData& loaded = Launch();

    // isFirst is written as it stands and read as whether this load created the record.
    EXPECT_EQ(text.rfind(R"({"isFirst":true,)", 0), 0u);
    EXPECT_FALSE(loaded.isFirst);
    // The load turned isFirst to false. With that one field put back, writing the record again
    // must give the identical text, which covers the fields that have no check of their own below.
    PlayerData rewritten = loaded;
    rewritten.isFirst = true;
    EXPECT_EQ(engine::JsonUtility::ToJson(rewritten), text);
    const PlayerZoo& z = loaded.playerZoo;
    EXPECT_EQ(z.coin, copy.playerZoo.coin);
    // Level 2 is 1 from opening the animal plus one level-up.
    EXPECT_EQ(z.playerAnimal.getPlayerAnimalCell(copy.playerZoo.playerAnimal.animalID[3]).animalLevel, 2);
    EXPECT_EQ(z.playerAnimal.littleAnimalList[3].animalEntityID, 77);
    EXPECT_EQ(z.playerAnimal.playerAnimalsNumber, 1);
    EXPECT_EQ(z.playerAnimal.playerAllAnimalsLevel, 2);
    EXPECT_EQ(z.itemList, copy.playerZoo.itemList);
    EXPECT_EQ(z.lastLogoutTime, kNow - 1);
    EXPECT_EQ(z.littleZooModuleDatas[1].littleZooEnterVisitorSpawnLevel, 6);
    EXPECT_EQ(z.entryTicketsLevel, 31);
    EXPECT_EQ(z.localeId, "pt-BR");
    EXPECT_FALSE(z.isMusic);
    EXPECT_EQ(z.buffVisitCDVal, 0.1f);
    EXPECT_EQ(z.buffRatioCoinInComeAdd, 2.5f);
    ASSERT_EQ(z.buffList.size(), 2u);
    EXPECT_EQ(z.buffList[0].CD.org, 7200.0);
    EXPECT_EQ(z.buffList[0].CD.cd, 7199.983);
    EXPECT_EQ(z.buffList[1].CD.cd, 0.1);
    EXPECT_EQ(z.buffList[1].buffType, BuffType::SetVisitCDVal);
    EXPECT_EQ(z.buffList[1].buffVal, 0.2f);
    EXPECT_FALSE(z.buffList[1].couldCombine);
    // Saved boosts come back stopped: the boost module starts them.
    EXPECT_FALSE(z.buffList[0].isRunning);
    EXPECT_FALSE(z.buffList[0].CD.isRunning);
    ASSERT_EQ(z.offlineBuffList.size(), 1u);
    EXPECT_EQ(z.offlineBuffList[0].CD.org, 100.0);
    EXPECT_EQ(z.numEntryGate, 2);
    ASSERT_EQ(z.entryGateList.size(), 2u);
    EXPECT_EQ(z.entryGateList[1].level, 9);
    EXPECT_EQ(z.parkingCenterData.parkingEnterCarSpawnLevel, 5);
    EXPECT_EQ(z.playerNumberOfVideosWatched.playerFreeItemAdsVideoCount, 5);
    EXPECT_EQ(z.LastLogingDate_Day, 31);
    EXPECT_TRUE(z.isLoadingShowOffline);
    EXPECT_TRUE(loaded.isConsent) << "the privacy choice is saved";
    EXPECT_FALSE(z.BuildShowTransform);
    // The names are searched for in the whole text, so they may not appear at any depth.
    for (const char* memoryOnly : {"BuildShowTransform", "coinBigInt"})
        EXPECT_EQ(text.find(memoryOnly), std::string::npos) << memoryOnly;
    EXPECT_TRUE(KeptAsideKeys().empty());
}

TEST_F(SavedRecordTest, MemoryOnlyNamesInTheTextAreIgnored) {
    Launch();
    // Starts from a genuine new-game text, so the added names are all that could upset the load.
    ordered_json stored = ordered_json::parse(Stored());
    stored["playerZoo"]["BuildShowTransform"] = {{"instanceID", 5}};
    stored["playerZoo"]["coinBigInt"] = "99";
    stored["isFirst"] = true;
    PlayerData& loaded = LaunchWith(stored.dump());
    EXPECT_FALSE(loaded.isConsent);
    // The stored true is not taken over: a record that was read is not a first start.
    EXPECT_FALSE(loaded.isFirst);
    EXPECT_EQ(loaded.playerZoo.coin, "1000");
}

// Texts that yield no usable record: a new game runs in memory, and the text is kept aside.
TEST_F(SavedRecordTest, UnusableTextIsKeptAsideAndANewGameIsPlayed) {
    struct Case {
        const char* name;
        std::string text;
    };
    // The first text is cut off and the second is no object. The last three are valid objects
    // whose playerZoo is absent or is not an object, which leaves nothing to repair.
    const std::vector<Case> cases = {
        {"not JSON", "{\"playerZoo\":{\"coin\":\"5"},
        {"not an object", "[1,2,3]"},
        {"no zoo part", R"({"isFirst":false,"playerLittleGame":{}})"},
        {"zoo part null", R"({"playerZoo":null})"},
        {"zoo part a number", R"({"playerZoo":5})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the text and copies of the previous case, so KeptAside can find just this one's.
        PlayerPrefs::DeleteAll();
        errors.clear();
        PlayerData& record = LaunchWith(c.text);

        // A new game is played, yet this is no first start, because something was stored.
        EXPECT_FALSE(record.isFirst);
        EXPECT_EQ(record.playerZoo.coin, "1000");
        EXPECT_TRUE(record.playerZoo.isGuide);
        EXPECT_EQ(record.playerZoo.entryGateList.size(), 1u);
        EXPECT_EQ(record.playerZoo.littleZooModuleDatas.size(), 5u);
        EXPECT_EQ(KeptAside(), c.text);
        // The stored text stays until the next save replaces it.
        EXPECT_EQ(Stored(), c.text);
        ASSERT_EQ(errors.size(), 1u);
        // The error names the key prefix of the copy and quotes the text, so the game can be
        // recovered from the log as well.
        EXPECT_NE(errors[0].find(PlayerData::UnreadableKeyPrefix), std::string::npos);
        EXPECT_NE(errors[0].find(c.text), std::string::npos);

        // The save replaces the stored text; the copy has to outlive it.
        PlayerData::Save(record);
        EXPECT_EQ(Stored(), engine::JsonUtility::ToJson(record));
        EXPECT_EQ(KeptAside(), c.text);
    }
}

// A stored record with one part changed; `edit` changes the parsed first-start record.
struct RepairCase {
    const char* name;
    // Gets just the playerZoo object of the parsed text, not the whole record.
    std::function<void(ordered_json& zoo)> edit;
    // An ASSERT inside leaves this function alone, so the remaining checks of the case and the
    // later cases still run.
    std::function<void(const PlayerZoo& zoo)> check;
    // Whether the load had to change something, and so must leave a copy and log one error.
    bool keptAside;
};

TEST_F(SavedRecordTest, StoredRecordsAreRepairedToTheNearestValidState) {
    // Several edits also set an unrelated field, such as coin, star or diamond, to show that a
    // repair leaves the rest of the record alone. A coin text that is not plain digits becomes
    // "0": "12a", an empty text, "1e30" and "-500" all end there.
    const std::vector<RepairCase> cases = {
        {"valid record is left alone", [](ordered_json&) {},
         [](const PlayerZoo& z) { EXPECT_EQ(z.coin, "1000"); }, false},
        {"empty gate list gets the first gate",
         [](ordered_json& z) {
             z["entryGateList"] = ordered_json::array();
             z["coin"] = "42";
         },
         [](const PlayerZoo& z) {
             ASSERT_EQ(z.entryGateList.size(), 1u);
             EXPECT_EQ(z.entryGateList[0].entryID, 0);
             EXPECT_EQ(z.entryGateList[0].level, 1);
             EXPECT_EQ(z.numEntryGate, 1);
             EXPECT_EQ(z.coin, "42");
         },
         true},
        {"missing lists get the defaults",
         [](ordered_json& z) {
             // Absent lists are treated like empty ones, and an absent parking part gets its
             // starting levels.
             z.erase("entryGateList");
             z.erase("littleZooModuleDatas");
             z.erase("parkingCenterData");
             z["star"] = 4;
         },
         [](const PlayerZoo& z) {
             EXPECT_EQ(z.entryGateList.size(), 1u);
             EXPECT_EQ(z.littleZooModuleDatas.size(), 5u);
             EXPECT_EQ(z.parkingCenterData.parkingSpaceLevel, 1);
             EXPECT_EQ(z.star, 4);
         },
         true},
        {"empty enclosure list gets the first groups",
         [](ordered_json& z) {
             // The defaults are the same five enclosures as in a new game, with 1001 open and the
             // others at level 0.
             z["littleZooModuleDatas"] = ordered_json::array();
             z["diamond"] = 9;
         },
         [](const PlayerZoo& z) {
             ASSERT_EQ(z.littleZooModuleDatas.size(), 5u);
             EXPECT_EQ(z.littleZooModuleDatas[0].littleZooID, 1001);
             EXPECT_EQ(z.littleZooModuleDatas[0].littleZooVisitorSeatLevel, 1);
             EXPECT_EQ(z.littleZooModuleDatas[4].littleZooID, 1005);
             EXPECT_EQ(z.littleZooModuleDatas[4].littleZooTicketsLevel, 0);
             EXPECT_EQ(z.diamond, 9);
         },
         true},
        {"coin not decimal", [](ordered_json& z) { z["coin"] = "12a"; },
         [](const PlayerZoo& z) { EXPECT_EQ(z.coin, "0"); }, true},
        {"coin empty", [](ordered_json& z) { z["coin"] = ""; },
         [](const PlayerZoo& z) { EXPECT_EQ(z.coin, "0"); }, true},
        {"coin in exponent form", [](ordered_json& z) { z["coin"] = "1e30"; },
         [](const PlayerZoo& z) { EXPECT_EQ(z.coin, "0"); }, true},
        {"coin negative", [](ordered_json& z) { z["coin"] = "-500"; },
         [](const PlayerZoo& z) { EXPECT_EQ(z.coin, "0"); }, true},
        {"numEntryGate above the gates",
         [](ordered_json& z) {
             // The count is brought into the range from 1 to the number of gates: 3 with two gates
             // becomes 2, and 0 becomes 1.
             z["numEntryGate"] = 3;
             z["entryGateList"].push_back({{"entryID", 1}, {"level", 2}});
         },
         [](const PlayerZoo& z) {
             EXPECT_EQ(z.numEntryGate, 2);
             EXPECT_EQ(z.entryGateList.size(), 2u);
         },
         true},
        {"numEntryGate zero", [](ordered_json& z) { z["numEntryGate"] = 0; },
         [](const PlayerZoo& z) { EXPECT_EQ(z.numEntryGate, 1); }, true},
        {"unknown gate dropped",
         [](ordered_json& z) {
             // Unknown gates have to go before the count is checked. Gate 99 is dropped, one gate
             // is left, and the 2 becomes 1; in the other order the count would stay at 2.
             z["numEntryGate"] = 2;
             z["entryGateList"].push_back({{"entryID", 99}, {"level", 2}});
         },
         [](const PlayerZoo& z) {
             ASSERT_EQ(z.entryGateList.size(), 1u);
             EXPECT_EQ(z.entryGateList[0].entryID, 0);
             EXPECT_EQ(z.numEntryGate, 1);
         },
         true},
        {"only unknown gates: the first gate",
         [](ordered_json& z) {
             // Dropping the unknown gate empties the list, which must then be treated like one
             // stored empty. The level 3 is not carried over to the default gate.
             z["entryGateList"] = {{{"entryID", -4}, {"level", 3}}};
         },
         [](const PlayerZoo& z) {
             ASSERT_EQ(z.entryGateList.size(), 1u);
             EXPECT_EQ(z.entryGateList[0].entryID, 0);
             EXPECT_EQ(z.entryGateList[0].level, 1);
         },
         true},
        {"unknown enclosure dropped",
         [](ordered_json& z) {
             // Placed between 1001 and 1002, so the check can see that the gap closes and 1002 is
             // back at index 1.
             z["littleZooModuleDatas"].insert(z["littleZooModuleDatas"].begin() + 1,
                                              {{"littleZooID", 4242},
                                               {"littleZooTicketsLevel", 3},
                                               {"littleZooVisitorSeatLevel", 3},
                                               {"littleZooEnterVisitorSpawnLevel", 3}});
         },
         [](const PlayerZoo& z) {
             ASSERT_EQ(z.littleZooModuleDatas.size(), 5u);
             EXPECT_EQ(z.littleZooModuleDatas[1].littleZooID, 1002);
         },
         true},
        {"animal lists shorter than the table",
         [](ordered_json& z) {
             auto& animals = z["playerAnimal"];
             // The two IDs are copied out before the list they come from is replaced.
             animals["animalID"] = {animals["animalID"][0], animals["animalID"][1]};
             // One cell for two IDs: it stays with the first animal, and the second gets an
             // unowned cell like the rest of the table.
             animals["littleAnimalList"] = {{{"animalState", 2}, {"animalLevel", 3}, {"animalEntityID", 8}}};
         },
         [](const PlayerZoo& z) {
             const auto& rows = Config::animalupConfig::getInstace().AllData;
             ASSERT_EQ(z.playerAnimal.animalID.size(), static_cast<size_t>(rows.Count()));
             ASSERT_EQ(z.playerAnimal.littleAnimalList.size(), static_cast<size_t>(rows.Count()));
             for (int i = 0; i < rows.Count(); ++i)
                 EXPECT_EQ(z.playerAnimal.animalID[static_cast<size_t>(i)], rows.KeyAt(i));
             EXPECT_EQ(z.playerAnimal.littleAnimalList[0].animalLevel, 3);
             EXPECT_EQ(z.playerAnimal.littleAnimalList[1].animalState, AnimalState::NoneOwn);
             EXPECT_EQ(z.playerAnimal.littleAnimalList[99].animalLevel, 0);
         },
         true},
        {"negative levels",
         [](ordered_json& z) {
             // Each kind of level is made negative once: in the zoo itself, an enclosure, a gate,
             // the parking part and an animal. Each becomes 0, while neighbours such as
             // littleZooTicketsLevel keep their 1.
             z["exitGateLevel"] = -1;
             z["entryTicketsLevel"] = -7;
             z["littleZooModuleDatas"][0]["littleZooVisitorSeatLevel"] = -2;
             z["entryGateList"][0]["level"] = -3;
             z["parkingCenterData"]["parkingSpaceLevel"] = -4;
             z["playerAnimal"]["littleAnimalList"][5]["animalLevel"] = -5;
         },
         [](const PlayerZoo& z) {
             EXPECT_EQ(z.exitGateLevel, 0);
             EXPECT_EQ(z.entryTicketsLevel, 0);
             EXPECT_EQ(z.littleZooModuleDatas[0].littleZooVisitorSeatLevel, 0);
             EXPECT_EQ(z.littleZooModuleDatas[0].littleZooTicketsLevel, 1);
             EXPECT_EQ(z.entryGateList[0].level, 0);
             EXPECT_EQ(z.parkingCenterData.parkingSpaceLevel, 0);
             EXPECT_EQ(z.parkingCenterData.parkingProfitLevel, 1);
             EXPECT_EQ(z.playerAnimal.littleAnimalList[5].animalLevel, 0);
         },
         true},
    };

    // The store is empty here, so this writes the new-game text that the cases start from.
    Launch();
    const ordered_json firstStart = ordered_json::parse(Stored());
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        errors.clear();
        // A fresh copy for each case, so edits do not add up.
        ordered_json stored = firstStart;
        c.edit(stored["playerZoo"]);
        const std::string text = stored.dump();

        PlayerData& record = LaunchWith(text);

        EXPECT_FALSE(record.isFirst);
        c.check(record.playerZoo);
        // The repair happens in memory; the stored text is the same as before until a save.
        EXPECT_EQ(Stored(), text);
        if (c.keptAside) {
            EXPECT_EQ(KeptAside(), text);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("repaired"), std::string::npos) << errors[0];
        } else {
            EXPECT_TRUE(KeptAsideKeys().empty());
            EXPECT_TRUE(errors.empty());
        }
    }
}

// A store that refuses commits while `failing` (a full disk, as the file system would report it).
class FailingStore : public engine::MemoryPrefsStore {
  public:
    // Refused commits are counted too. A refusal reports its reason and leaves the stored values
    // as they were.
    bool Commit(const engine::PrefsChanges& changes, const engine::PrefsReport& report) override {
        ++commits;
        if (failing) {
            report("database or disk is full");
            return false;
        }
        return MemoryPrefsStore::Commit(changes, report);
    }
    bool failing = false;
    int commits = 0;
};

TEST_F(SavedRecordTest, AFailedSaveIsRetriedReportedAndWrittenOnceTheStoreTakesIt) {
    auto store = std::make_shared<FailingStore>();
    ASSERT_TRUE(PlayerPrefs::UseStore(store));
    // Installed before the save that fails, so that its message to the player is written down
    // here.
    const RecordingPresentation& screens = RecordingPresentation::Install();
    // How often the player was told a save failed.
    auto shown = [&] {
        // Counts afresh at each call, by the prefix that ShowSaveFailed puts in front of the
        // reason.
        return std::count_if(screens.calls.begin(), screens.calls.end(),
                             [](const std::string& call) { return call.rfind("save failed: ", 0) == 0; });
    };
    PlayerData& record = Launch();
    const std::string firstSave = Stored();
    // The later checks of everFailed mean something only if no failure is recorded yet.
    ASSERT_FALSE(SaveStatus::everFailed());

    // Switched on after the first save, so the store holds a good record that the refused one must
    // not damage. The count restarts because Launch has already committed once.
    store->failing = true;
    store->commits = 0;
    record.playerZoo.coin = "4242";
    PlayerData::Save(record);

    // One Save tries kSaveAttempts times. Each try leaves an entry in prefsErrors, but the player
    // is told once for the whole save.
    EXPECT_EQ(store->commits, PlayerData::kSaveAttempts);
    EXPECT_TRUE(SaveStatus::everFailed());
    EXPECT_TRUE(SaveStatus::lastFailed());
    EXPECT_EQ(shown(), 1);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("the game could not be saved"), std::string::npos) << errors.back();
    EXPECT_EQ(prefsErrors.size(), static_cast<size_t>(PlayerData::kSaveAttempts));
    EXPECT_NE(prefsErrors.front().find("disk is full"), std::string::npos);
    // These errors were expected; left in the list they would fail TearDown.
    prefsErrors.clear();
    // The store still holds the last save; the game keeps the new one in memory.
    engine::PrefsMap committed;
    // Asks the store itself, since the preferences may already hold the new value.
    store->LoadAll(committed, [](const std::string&) {});
    EXPECT_EQ(std::get<std::string>(committed.at(PlayerData::PrefsKey)), firstSave);

    store->failing = false;
    PlayerData::Save(record);
    store->LoadAll(committed, [](const std::string&) {});
    EXPECT_NE(std::get<std::string>(committed.at(PlayerData::PrefsKey)).find("\"coin\":\"4242\""),
              std::string::npos);
    // lastFailed follows the latest save, while everFailed stays set once a save has failed.
    EXPECT_FALSE(SaveStatus::lastFailed());
    // The run still ends with a failure code: one save was lost for a while.
    EXPECT_TRUE(SaveStatus::everFailed());
    EXPECT_EQ(shown(), 1);
}

// Another program holding the file's write lock: each attempt waits for it, then the save is
// reported; once the lock is gone the next save writes the file.
TEST_F(SavedRecordTest, ASaveRefusedByALockedFileIsReportedAndDoneLater) {
    TempDir dir;
    ASSERT_TRUE(PlayerPrefs::OpenFile(dir.path));
    PlayerData& record = Launch();
    const fs::path file = dir.path / PlayerPrefs::kFileName;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // A second connection plays the other program. BEGIN EXCLUSIVE keeps the write lock until the
    // COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    record.playerZoo.coin = "777";
    PlayerData::Save(record);
    EXPECT_TRUE(SaveStatus::lastFailed());
    EXPECT_FALSE(prefsErrors.empty());
    prefsErrors.clear();

    // The lock has to go before the file is read, because an exclusive lock can keep readers out
    // as well.
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The refused save left the first record whole: still the 1000 coins of the new game.
    EXPECT_EQ(ordered_json::parse(CommittedText(file, PlayerData::PrefsKey))["playerZoo"]["coin"], "1000");
    PlayerData::Save(record);
    EXPECT_FALSE(SaveStatus::lastFailed());
    EXPECT_EQ(ordered_json::parse(CommittedText(file, PlayerData::PrefsKey))["playerZoo"]["coin"], "777");
    PlayerPrefs::Close();
}

// Every text found unusable gets a key of its own; the newest few stay, none is written over.
TEST_F(SavedRecordTest, KeptAsideCopiesAreNeverOverwrittenAndTheOldestGo) {
    // Three more than are kept, so that the limit is passed and copies have to go.
    const size_t runs = PlayerData::kKeptAsideCopies + 3;
    for (size_t i = 0; i < runs; ++i) {
        // An array is valid JSON but not a record, so each start keeps its text aside. The number
        // tells the copies apart.
        LaunchWith("[" + std::to_string(i) + "]");
        // The number of copies grows by one with each start until it reaches the limit, then stays
        // there.
        ASSERT_EQ(KeptAsideKeys().size(), std::min(i + 1, PlayerData::kKeptAsideCopies));
    }
    std::vector<std::string> texts;
    for (const std::string& key : KeptAsideKeys()) {
        EXPECT_TRUE(key.starts_with(PlayerData::UnreadableKeyPrefix)) << key;
        texts.push_back(PlayerPrefs::GetString(key));
    }
    // Sorted so that the comparison is about which texts are left, not the order of their keys.
    std::sort(texts.begin(), texts.end());
    std::vector<std::string> newest;
    // Starts at 3, so "[0]", "[1]" and "[2]" are the ones that must be gone.
    for (size_t i = runs - PlayerData::kKeptAsideCopies; i < runs; ++i)
        newest.push_back("[" + std::to_string(i) + "]");
    EXPECT_EQ(texts, newest);
}

// A stored value of another kind is somebody's game: kept aside, and the new game in memory does
// not replace it before the next save.
TEST_F(SavedRecordTest, AValueOfAnotherKindIsKeptAsideNotReplaced) {
    // Stores a number where the record's text belongs.
    PlayerPrefs::SetInt(PlayerData::PrefsKey, 31337);
    PlayerData& record = Launch();
    EXPECT_FALSE(record.isFirst);
    EXPECT_EQ(record.playerZoo.coin, "1000");
    // The copy is text, so the number is kept in its decimal form, while the original below stays
    // an integer.
    EXPECT_EQ(KeptAside(), "31337");
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerData::PrefsKey), 31337);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not text"), std::string::npos) << errors[0];
}

}  // namespace
