// The saved game as the player meets it: damaged records, saves that fail, signals, a second game
// on the same data directory. Each test drives the real executable in a directory of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

using testsupport::TempDir;

// Read in binary so that damaged files and records can be compared byte for byte.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A child process that was started and not yet reaped. Each one needs a single Wait, and one that
// runs without an end needs a signal first, or Wait blocks.
struct Game {
    pid_t pid = -1;
    fs::path stderrFile;
};

// Starts the game; its stderr goes to `stderrFile`. `asUser` (if set) runs it under that uid.
Game StartGame(const std::vector<std::string>& args, const fs::path& stderrFile,
               std::optional<uid_t> asUser = {}) {
    Game g;
    g.stderrFile = stderrFile;
    g.pid = fork();
    if (g.pid == 0) {
        // Opened before the user is changed, with the test's own rights. The game can then write
        // its stderr through the inherited descriptor even where the other user couldn't create
        // the file.
        int err = ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        // The group goes first: once setuid has given up root, the process may no longer change
        // its group. The user's number serves as the group number too. 126 tells a failed switch
        // from the 127 of a failed execv.
        if (asUser && (setgid(*asUser) != 0 || setuid(*asUser) != 0)) _exit(126);
        // argv points into these copies, which must not move or change before execv.
        std::vector<std::string> copy = args;
        std::string bin = ZOO_BINARY;
        std::vector<char*> argv{bin.data()};
        for (auto& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(bin.c_str(), argv.data());
        _exit(127);
    }
    return g;
}

// The exit code, or 128 + the signal that ended it.
int Wait(const Game& g) {
    int status = 0;
    // Blocks until the child ends and reaps it, so the pid must not be used for another signal or
    // wait afterwards.
    waitpid(g.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int RunGame(const std::vector<std::string>& args, const fs::path& stderrFile) {
    return Wait(StartGame(args, stderrFile));
}

// Every stored key and its value's bytes, read from the file itself.
std::vector<std::pair<std::string, std::string>> StoredRows(const fs::path& dataDir) {
    std::vector<std::pair<std::string, std::string>> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dataDir / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        // The tests also read while a game is running and may be writing; a locked database is
        // then waited for, up to five seconds, instead of being read as having no rows.
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* st = nullptr;
        // If the table doesn't exist yet the prepare fails and the list stays empty. Callers that
        // poll for a record take this as not stored so far.
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs ORDER BY key", -1, &st, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                // Pointer and length are taken together, so zero bytes inside a value survive, as
                // in the blob 00 FF 7B. A number comes out as its text, 12345 as five characters,
                // and a value of no length gives a null pointer, hence the check below.
                const void* bytes = sqlite3_column_blob(st, 1);
                const int size = sqlite3_column_bytes(st, 1);
                rows.emplace_back(
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                    bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size))
                          : std::string());
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rows;
}

// An absent key gives nullopt and a key with an empty value gives an empty string, so the two can
// be told apart.
std::optional<std::string> Stored(const fs::path& dataDir, const std::string& key) {
    for (auto& [k, v] : StoredRows(dataDir))
        if (k == key) return v;
    return std::nullopt;
}

std::vector<std::string> KeptAside(const fs::path& dataDir) {
    std::vector<std::string> values;
    // Several records could be kept under different endings of this prefix, so all of them are
    // collected, in key order.
    for (auto& [k, v] : StoredRows(dataDir))
        if (k.starts_with("PlayerData.unreadable.")) values.push_back(v);
    return values;
}

// Writes one stored row as another program (or an older game) could have left it.
void WriteRow(const fs::path& dataDir, const std::string& key, const std::string& kind,
              const std::string& valueSql, const std::string& bytes = {}) {
    // The game may never have run here, so the directory, the file and the table are made on
    // demand. If the table is there already, the statement below leaves it alone.
    fs::create_directories(dataDir);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    // The value is spliced in as SQL, not bound, so that a case can choose its storage type: 12345
    // stores an integer, X'00FF7B' a blob, and ?3 the text bound from `bytes`. It must come from
    // the test itself.
    const std::string sql = "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, " + valueSql + ")";
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, kind.c_str(), -1, SQLITE_TRANSIENT);
    // Without ?3 in the statement there is no third parameter to bind. The explicit length keeps
    // the whole text, zero bytes included.
    if (valueSql == "?3")
        sqlite3_bind_text(st, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// Polls (no fixed sleep) until the condition holds or ten seconds pass.
bool WaitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look, as the condition may have come true during the final sleep or while the check
    // before it was running.
    return condition();
}

// A new game's stored record, made once by the game itself.
const ordered_json& FreshRecord() {
    // A static local, so the game runs once, on the first call, and later callers share the
    // result. The directory is gone by then; only the parsed record stays. ordered_json keeps the
    // fields in the order in which they were stored.
    static const ordered_json record = [] {
        TempDir d;
        RunGame({"--headless", "--frames", "1", "--data-dir", (d.path / "data").string()},
                d.path / "err.txt");
        // If the run left no record this becomes an empty object instead of an exception, and the
        // tests that read its fields fail later.
        return ordered_json::parse(Stored(d.path / "data", "PlayerData").value_or("{}"));
    }();
    return record;
}

std::string WithZoo(const std::function<void(ordered_json& zoo)>& edit) {
    // A copy, so one case's damage can't leak into the next through the shared record. The edit
    // gets a reference into this copy and changes it in place.
    ordered_json record = FreshRecord();
    edit(record["playerZoo"]);
    return record.dump();
}

// One kind of damage and what must come of it. The cases are written as positional initialisers,
// so the order of the fields matters. `text` is a function because it is built from a record that
// the game has to be run for, which then happens when the case is tried and not when the table is
// set up.
struct DamagedCase {
    const char* name;
    // What is stored: a PlayerData text, or another kind (the SQL of the value and its bytes).
    std::function<std::string()> text;
    // This fills the row's kind column, while valueSql decides what SQLite really stores. The two
    // may disagree, as in the blob case, whose kind still says string.
    std::string kind = "string";
    std::string valueSql = "?3";
    // What the game plays with, from the report of the 60-second run and the record it saved.
    std::function<void(const nlohmann::json& report, const nlohmann::json& saved)> plays;
    // What the log of that run says.
    std::vector<std::string> logSays;
    // What is kept aside: the text as stored (unless it is given here).
    std::optional<std::string> keptAside = std::nullopt;
};

const std::vector<DamagedCase>& DamagedCases() {
    using J = nlohmann::json;
    static const std::vector<DamagedCase> cases = {
        {"levels beyond the tables",
         [] {
             return WithZoo([](ordered_json& z) {
                 // All these levels lie beyond the end of their tables and must come down to the
                 // highest one there is, not back to the first: 1000000000 becomes 2000 here, and
                 // gate level 500 becomes 136.
                 z["entryTicketsLevel"] = 1000000000;
                 z["entryGateList"][0]["level"] = 500;
                 z["littleZooModuleDatas"][0]["littleZooTicketsLevel"] = 5000;
                 z["littleZooModuleDatas"][0]["littleZooVisitorSeatLevel"] = 99;
                 z["littleZooModuleDatas"][0]["littleZooEnterVisitorSpawnLevel"] = 99;
                 z["parkingCenterData"] = {{"parkingProfitLevel", 99999},
                                           {"parkingSpaceLevel", 999},
                                           {"parkingEnterCarSpawnLevel", 999}};
             });
         },
         "string",
         "?3",
         [](const J& r, const J&) {
             EXPECT_EQ(r["levels"]["ticket"], 2000);
             EXPECT_EQ(r["levels"]["gates"], J::array({136}));
             EXPECT_EQ(r["levels"]["enclosures"][0]["ticket"], 1000);
             EXPECT_EQ(r["levels"]["enclosures"][0]["seats"], 15);
             EXPECT_EQ(r["levels"]["enclosures"][0]["visitorSpawn"], 41);
             // The whole object is compared, so a field too many or too few in the report fails as
             // well.
             EXPECT_EQ(r["levels"]["carPark"], J({{"profit", 2000}, {"spaces", 58}, {"carSpawn", 163}}));
         },
         {"ticket price level 1000000000 set to 2000", "entry gate 0 level 500 set to 136",
          "enclosure 1001 ticket level 5000 set to 1000", "car park arrival level 999 set to 163"}},
        {"unknown and repeated ids",
         [] {
             return WithZoo([](ordered_json& z) {
                 z["coin"] = "5000";
                 // This count disagrees with the list, which holds three entries after the pushes
                 // below. Once the unknown and the repeated gate are dropped one is left, and the
                 // number has to follow: 3 set to 1.
                 z["numEntryGate"] = 3;
                 z["entryGateList"].push_back({{"entryID", 99}, {"level", 2}});
                 // Gate 0 is already in the list at level 1. The report must show 1 and not 7, so
                 // the first entry wins over a later one with the same id.
                 z["entryGateList"].push_back({{"entryID", 0}, {"level", 7}});
                 // An exact repeat of the second enclosure. With this one and the unknown 4242
                 // dropped, the count is back at five.
                 z["littleZooModuleDatas"].push_back(z["littleZooModuleDatas"][1]);
                 z["littleZooModuleDatas"].push_back({{"littleZooID", 4242},
                                                      {"littleZooTicketsLevel", 3},
                                                      {"littleZooVisitorSeatLevel", 3},
                                                      {"littleZooEnterVisitorSpawnLevel", 3}});
                 // Position 2 gets an id that doesn't exist, and position 3 repeats the one at
                 // position 4. The saved list must equal the new game's, so both places have to be
                 // filled with the ids they held before.
                 z["playerAnimal"]["animalID"][2] = "99999";
                 z["playerAnimal"]["animalID"][3] = z["playerAnimal"]["animalID"][4];
             });
         },
         "string",
         "?3",
         [](const J& r, const J& saved) {
             EXPECT_EQ(r["levels"]["gates"], J::array({1}));
             EXPECT_EQ(r["levels"]["enclosures"].size(), 5u);
             // At least the stored 5000: the zoo goes on earning during the 60 seconds, so the
             // exact sum isn't fixed.
             EXPECT_GE(std::stoll(r["gold"].get<std::string>()), 5000);
             EXPECT_EQ(saved["playerZoo"]["playerAnimal"]["animalID"],
                       FreshRecord()["playerZoo"]["playerAnimal"]["animalID"]);
         },
         {"unknown entry gate 99 dropped", "second entry gate 0 dropped", "second enclosure 1002 dropped",
          "unknown enclosure 4242 dropped", "unknown animal \"99999\" dropped", "numEntryGate 3 set to 1"}},
        {"bad boosts",
         [] {
             return WithZoo([](ordered_json& z) {
                 // A sound timer, used by the first two boosts so that nothing but the id 999 or
                 // the type 9 is wrong with them. The third has a good id and type, and its timer
                 // lacks `cd`.
                 const ordered_json cd = {{"org", 60.0}, {"cd", 30.0}};
                 z["buffList"] = {
                     {{"buffID", 999}, {"CD", cd}, {"buffType", 1}, {"buffVal", 2.0}, {"couldCombine", true}},
                     {{"buffID", 1}, {"CD", cd}, {"buffType", 9}, {"buffVal", 2.0}, {"couldCombine", true}},
                     {{"buffID", 1},
                      {"CD", {{"org", 60.0}}},
                      {"buffType", 1},
                      {"buffVal", 2.0},
                      {"couldCombine", true}}};
             });
         },
         "string",
         "?3",
         [](const J& r, const J& saved) {
             EXPECT_EQ(saved["playerZoo"]["buffList"], J::array());
             // 60 seconds at 60 frames make 3600, so this shows that the game played on and didn't
             // stop early over the dropped boosts.
             EXPECT_GT(r["frames"].get<int>(), 3000);
         },
         {"buffList[0] dropped: unknown boost 999", "buffList[1] dropped: boost 1 of unknown type 9",
          "playerZoo.buffList[2].CD.cd missing", "playerZoo.buffList[2] dropped"}},
        {"wrong types",
         [] {
             return WithZoo([](ordered_json& z) {
                 // The right amount in the wrong type: the coin is stored as text, so this number
                 // must not be taken over.
                 z["coin"] = 5000;
                 z["star"] = "three";
                 z["isMusic"] = "no";
                 z["itemList"] = 7;
                 z["entryTicketsLevel"] = ordered_json::array({4});
                 // The entry is dropped as no object, and then enclosure 1003 is added anew
                 // because its group is already reached. That is why five enclosures are still
                 // expected, with 1003 at the same place.
                 z["littleZooModuleDatas"][2] = "closed";
                 // The one sound value among the broken ones. It must come through as 12, which
                 // shows that a bad field costs only itself and not the record.
                 z["diamond"] = 12;
             });
         },
         "string",
         "?3",
         [](const J& r, const J& saved) {
             // Below 1000 means that the 5000 wasn't read as gold. The cases where no record can
             // be read at all expect at least 1000 instead.
             EXPECT_LT(std::stoll(r["gold"].get<std::string>()), 1000);
             EXPECT_EQ(r["stars"], 0);
             EXPECT_EQ(r["diamonds"], 12);
             EXPECT_EQ(r["levels"]["ticket"], 1);
             EXPECT_EQ(r["levels"]["enclosures"].size(), 5u);
             EXPECT_EQ(saved["playerZoo"]["isMusic"], true);
             EXPECT_EQ(saved["playerZoo"]["littleZooModuleDatas"][2]["littleZooID"], 1003);
         },
         {"playerZoo.coin: an integer where valid text belongs", "playerZoo.star: text where an integer",
          "playerZoo.itemList: an integer where a list belongs", "playerZoo.entryTicketsLevel: a list where",
          "playerZoo.littleZooModuleDatas[2] dropped", "enclosure 1003 of a reached group added"}},
        {"missing fields",
         [] {
             return WithZoo([](ordered_json& z) {
                 z.erase("parkingCenterData");
                 z.erase("star");
                 // The gate keeps its id and loses only its level. It is dropped for that, and the
                 // first gate stands in, so the report still shows one gate at level 1.
                 z["entryGateList"][0].erase("level");
                 z["diamond"] = 3;
             });
         },
         "string",
         "?3",
         [](const J& r, const J&) {
             // With the whole object gone, each of its three levels starts at 1.
             EXPECT_EQ(r["levels"]["carPark"], J({{"profit", 1}, {"spaces", 1}, {"carSpawn", 1}}));
             EXPECT_EQ(r["levels"]["gates"], J::array({1}));
             EXPECT_EQ(r["diamonds"], 3);
         },
         {"playerZoo.parkingCenterData missing", "playerZoo.star missing",
          "playerZoo.entryGateList[0].level missing", "no entry gate: the first gate is used"}},
        {"bad UTF-8 in the locale",
         [] {
             std::string text = WithZoo([](ordered_json& z) {
                 z["localeId"] = "ja@JP";
                 z["coin"] = "4321";
             });
             // The bad byte goes in after the dump, since the JSON library refuses to write text
             // that isn't UTF-8. The odd spelling with @ is a marker that is easy to find in the
             // finished text. FF never occurs in valid UTF-8, so exactly one byte has to be
             // replaced.
             text.replace(text.find("ja@JP"), 5, "ja\xff-JP");
             return text;
         },
         "string",
         "?3",
         [](const J& r, const J& saved) {
             EXPECT_GE(std::stoll(r["gold"].get<std::string>()), 4321);
             const std::string locale = saved["playerZoo"]["localeId"];
             // EF BF BD is the UTF-8 form of U+FFFD, the character put in for bad bytes. The
             // locale must be replaced as a whole and not saved with that character in it.
             EXPECT_EQ(locale.find("\xEF\xBF\xBD"), std::string::npos) << locale;
         },
         {"1 bytes that are not UTF-8 replaced", "playerZoo.localeId: text where valid text belongs"}},
        {"wrong kind: a number",
         [] { return std::string(); },
         "int",
         "12345",
         [](const J& r, const J&) { EXPECT_GE(std::stoll(r["gold"].get<std::string>()), 1000); },
         {"the stored record is not text"},
         std::string("12345")},
        {"wrong kind: a blob",
         [] { return std::string(); },
         "string",
         "X'00FF7B'",
         [](const J& r, const J&) { EXPECT_GE(std::stoll(r["gold"].get<std::string>()), 1000); },
         {"the stored record is not text"},
         std::string("\x00\xFF\x7B", 3)},
        {"not JSON",
         [] { return std::string("{\"playerZoo\":{\"coin\":\"5"); },
         "string",
         "?3",
         [](const J& r, const J&) { EXPECT_GE(std::stoll(r["gold"].get<std::string>()), 1000); },
         {"the stored text is not a record"}},
    };
    return cases;
}

// Each damaged record: the game plays 60 seconds with what can be kept, says in its log what it
// mended, keeps the text as found, and what it saves then loads without a repair.
TEST(SavedGame, DamagedRecordsArePlayedAsFarAsTheyHoldAndKeptAside) {
    for (const DamagedCase& c : DamagedCases()) {
        SCOPED_TRACE(c.name);
        TempDir d;
        const fs::path data = d.path / "data";
        // Built once and held, because the same bytes are compared with the copy kept aside after
        // the run.
        const std::string text = c.text();
        WriteRow(data, "PlayerData", c.kind, c.valueSql, text);

        ASSERT_EQ(RunGame({"--headless", "--seconds", "60", "--seed", "3", "--data-dir", data.string(),
                           "--report", (d.path / "r.json").string()},
                          d.path / "err.txt"),
                  0)
            << ReadText(d.path / "err.txt");
        const auto report = nlohmann::json::parse(ReadText(d.path / "r.json"));
        const std::optional<std::string> saved = Stored(data, "PlayerData");
        ASSERT_TRUE(saved.has_value());
        const auto savedJson = nlohmann::json::parse(*saved);
        // The record on disk has to be the one from the end of the run, so its coin equals the
        // gold in the report.
        EXPECT_EQ(savedJson["playerZoo"]["coin"], report["gold"]);
        c.plays(report, savedJson);

        const std::string log = ReadText(data / "player.log");
        for (const std::string& says : c.logSays)
            EXPECT_NE(log.find(says), std::string::npos) << says << "\n" << log.substr(0, 4000);
        EXPECT_EQ(log.find("[Exception]"), std::string::npos) << log.substr(0, 4000);
        // Compares the whole list, so exactly one copy must exist, equal to the stored bytes. The
        // number and blob cases have no text and give the expected bytes themselves.
        EXPECT_EQ(KeptAside(data), std::vector<std::string>{c.keptAside.value_or(text)});

        // A sound record: the next start mends nothing and keeps nothing more aside.
        ASSERT_EQ(RunGame({"--headless", "--frames", "2", "--data-dir", data.string()}, d.path / "err2.txt"),
                  0);
        const std::string second = ReadText(data / "player.log");
        EXPECT_EQ(second.find("kept under"), std::string::npos) << second.substr(0, 4000);
        // Still the one copy from the first run. A second would mean that the game had found fault
        // with a record it had written itself.
        EXPECT_EQ(KeptAside(data).size(), 1u);
    }
}

// The first start's record with the first animal not placed yet (the game was closed at once):
// the next start places it.
TEST(SavedGame, TheFirstAnimalIsPlacedWhenTheRecordHasNone) {
    TempDir d;
    const fs::path data = d.path / "data";
    const ordered_json& fresh = FreshRecord();
    // The test needs a starting record without an animal. If a one-frame run ever came to place
    // one, this would say so before the checks below passed for the wrong reason.
    ASSERT_EQ(fresh["playerZoo"]["playerAnimal"]["playerAnimalsNumber"], 0);
    WriteRow(data, "PlayerData", "string", "?3", fresh.dump());
    ASSERT_EQ(RunGame({"--headless", "--seconds", "10", "--data-dir", data.string()}, d.path / "err.txt"), 0);
    const auto saved = nlohmann::json::parse(Stored(data, "PlayerData").value_or("{}"));
    EXPECT_EQ(saved["playerZoo"]["playerAnimal"]["playerAnimalsNumber"], 1);
    EXPECT_EQ(saved["playerZoo"]["playerAnimal"]["littleAnimalList"][0]["animalState"], 2);
    // Having no animal yet is a normal state and not damage, so no copy may be kept.
    EXPECT_TRUE(KeptAside(data).empty());
}

// A game that runs until told to stop; ready once its record is stored.
Game StartEndless(const fs::path& data, const fs::path& dir) {
    // Neither --frames nor --seconds is passed, so the caller has to send a signal and then Wait.
    Game g = StartGame({"--headless", "--data-dir", data.string(), "--report", (dir / "r.json").string()},
                       dir / "err.txt");
    // An EXPECT, so the game is handed back even when no record shows up in time, and the caller
    // can still end it.
    EXPECT_TRUE(WaitUntil([&] { return Stored(data, "PlayerData").has_value(); }));
    return g;
}

TEST(SavedGame, HangupAndQuitSignalsEndThroughTheQuitPathAndSave) {
    for (int sig : {SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(sig);
        TempDir d;
        const fs::path data = d.path / "data";
        Game g = StartEndless(data, d.path);
        // Taken before the signal, as the quit stores its record under the same key and this one
        // would be gone.
        const std::string first = Stored(data, "PlayerData").value_or("");
        kill(g.pid, sig);
        // 0 means that the signal was handled. Left to its default action, SIGHUP (1) would give
        // 129 and SIGQUIT (3) 131.
        EXPECT_EQ(Wait(g), 0);
        const auto report = nlohmann::json::parse(ReadText(d.path / "r.json"));
        const auto saved = nlohmann::json::parse(Stored(data, "PlayerData").value_or("{}"));
        EXPECT_EQ(saved["playerZoo"]["coin"], report["gold"]);
        // The quit stamped a log-out time after the one of the first save.
        EXPECT_GT(saved["playerZoo"]["lastLogoutTime"].get<int64_t>(),
                  nlohmann::json::parse(first)["playerZoo"]["lastLogoutTime"].get<int64_t>());
        // The log text looked for is the Chinese word for quitting.
        EXPECT_NE(ReadText(data / "player.log").find("退出"), std::string::npos);
    }
}

TEST(SavedGame, BrokenPipeIsIgnored) {
    TempDir d;
    const fs::path data = d.path / "data";
    Game g = StartEndless(data, d.path);
    kill(g.pid, SIGPIPE);
    // Ends the run, which would otherwise go on without limit and leave Wait blocked.
    kill(g.pid, SIGTERM);
    // Killed by SIGPIPE it would end with 128 + 13.
    EXPECT_EQ(Wait(g), 0);
    // The report is there, so the game went through its normal end after SIGTERM.
    EXPECT_TRUE(fs::exists(d.path / "r.json"));
}

TEST(SavedGame, ASecondGameOnTheSameDirectoryRefusesToStart) {
    TempDir d;
    const fs::path data = d.path / "data";
    Game first = StartEndless(data, d.path);
    const fs::path other = d.path / "other";
    // The second game's stderr gets a place of its own: StartGame truncates the file it opens, and
    // the first game is still using err.txt in the upper directory.
    fs::create_directories(other);
    EXPECT_EQ(RunGame({"--headless", "--frames", "5", "--data-dir", data.string()}, other / "err.txt"), 1);
    EXPECT_NE(ReadText(other / "err.txt").find("already running"), std::string::npos)
        << ReadText(other / "err.txt");
    // Only now is the first game stopped, so it was alive during the refused start. Waiting for it
    // matters too, or the next run could still find the directory in use.
    kill(first.pid, SIGTERM);
    EXPECT_EQ(Wait(first), 0);
    // Once it has ended, the directory is free again.
    EXPECT_EQ(RunGame({"--headless", "--frames", "5", "--data-dir", data.string()}, other / "err.txt"), 0);
}

// A data directory that is there but cannot be written says so, rather than that it cannot be made.
TEST(SavedGame, AnUnwritableDataDirectoryIsNamedAsSuch) {
    if (geteuid() != 0) GTEST_SKIP() << "needs a second user to own the directory";
    TempDir d;
    const fs::path data = d.path / "data";
    // Made by the root user running the test, so the other user doesn't own it. The parent is then
    // opened to 0755 so that this user can reach the directory and fails at the directory itself,
    // not on the way to it.
    fs::create_directories(data);
    ::chmod(d.path.c_str(), 0755);
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    // Owned by root and private: another user can neither make it private nor write into it.
    Game g = StartGame({"--headless", "--frames", "5", "--data-dir", data.string()}, d.path / "err.txt",
                       nobody->pw_uid);
    // 1 is the game's own refusal. A failed change of user would give 126, and a program that
    // couldn't be started 127.
    EXPECT_EQ(Wait(g), 1);
    const std::string err = ReadText(d.path / "err.txt");
    EXPECT_NE(err.find("exists but cannot be made private"), std::string::npos) << err;
    EXPECT_EQ(err.find("cannot create"), std::string::npos) << err;
}

// A saved game whose file is read-only: the player is told at start, the log says why, the game
// still plays, and the run ends with a non-zero code.
TEST(SavedGame, AReadOnlySaveIsReportedAndTheRunFails) {
    TempDir d;
    const fs::path data = d.path / "data";
    // A normal run first, with full rights, so that there is a valid saved game to protect.
    ASSERT_EQ(RunGame({"--headless", "--frames", "5", "--data-dir", data.string()}, d.path / "err.txt"), 0);
    const std::string before = Stored(data, "PlayerData").value_or("");
    std::optional<uid_t> user;
    if (geteuid() == 0) {
        // Root writes anything: the game runs as another user who owns the directory but not the
        // right to write the file.
        const passwd* nobody = getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        // Stays unset when the test isn't run as root. The game then runs as the same user, for
        // whom the read-only mode is already enough.
        user = nobody->pw_uid;
        ::chmod(d.path.c_str(), 0755);
        // The files already there are handed over, so that the mode of the database alone stands
        // in the way and the log can still be written. A failed chown ends the test, since the run
        // would then prove something else.
        for (const auto& entry : fs::directory_iterator(data))
            if (::chown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid) != 0) FAIL() << entry.path();
        ASSERT_EQ(::chown(data.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    ::chmod((data / "prefs.sqlite3").c_str(), 0444);
    // The report goes into the data directory because that is what the other user owns; the
    // directory above belongs to root. 40 seconds make 2400 frames, which is where the bound of
    // 2000 below comes from.
    Game g = StartGame({"--headless", "--seconds", "40", "--data-dir", data.string(), "--report",
                        (data / "r.json").string()},
                       d.path / "err.txt", user);
    // The run lasts its full 40 seconds and still ends with 1, so a caller learns from the exit
    // code that progress was lost.
    EXPECT_EQ(Wait(g), 1);
    const std::string err = ReadText(d.path / "err.txt");
    EXPECT_NE(err.find("cannot be written"), std::string::npos) << err;
    EXPECT_NE(err.find("could not always be saved"), std::string::npos) << err;
    const std::string log = ReadText(data / "player.log");
    EXPECT_NE(log.find("the game could not be saved"), std::string::npos) << log.substr(0, 4000);
    // It played, and the file still holds the last game that was written.
    EXPECT_GT(nlohmann::json::parse(ReadText(data / "r.json"))["frames"].get<int>(), 2000);
    // Compared as the whole stored text, so not even a partly updated record would pass.
    EXPECT_EQ(Stored(data, "PlayerData").value_or(""), before);
}

// A preferences file that is not a database at all: moved aside untouched, the game starts on a
// fresh one and saves into it.
TEST(SavedGame, ADamagedFileIsSetAsideAndAFreshOneWritten) {
    TempDir d;
    const fs::path data = d.path / "data";
    fs::create_directories(data);
    // Parentheses and not braces: this makes 10000 copies of one byte, where braces would make a
    // string of two characters. The content lacks the header that an SQLite file starts with.
    const std::string garbage(10000, '\x5a');
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the game starts.
    std::ofstream(data / "prefs.sqlite3", std::ios::binary) << garbage;
    ASSERT_EQ(RunGame({"--headless", "--seconds", "5", "--data-dir", data.string()}, d.path / "err.txt"), 0)
        << ReadText(d.path / "err.txt");
    std::vector<fs::path> aside;
    // The name has an ending that the test doesn't know beforehand, so the directory is searched
    // for the fixed part.
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-"))
            aside.push_back(entry.path());
    // Asserted because the next line reads the first entry. Exactly one also means that the file
    // was moved once and not again on a later try.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadText(aside[0]), garbage);
    // A record can be read from the usual file name again, so the new database was both created
    // and saved into.
    EXPECT_TRUE(Stored(data, "PlayerData").has_value());
    EXPECT_NE(ReadText(data / "player.log").find("moved to"), std::string::npos);
}

}  // namespace
