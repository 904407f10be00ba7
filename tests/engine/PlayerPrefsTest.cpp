/*
 * Tests the static PlayerPrefs facade at three levels: value kinds and defaults in memory,
 * behaviour shared by the memory and SQLite stores, and what applies to the SQLite file alone.
 * Setters change values that getters see at once, Save hands the changes to the current store, and
 * opening the store again loads them back. Tests check the store behind the facade's back, through
 * a second store object or plain SQL. The facade and its error sink are process-wide, so the
 * fixture resets both around each test.
 */
#include "AllocationCount.h"
#include "TempDir.h"
#include "engine/services/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/services/MemoryPrefsStore.h"
#include "engine/services/SqlitePrefsStore.h"

namespace {

namespace fs = std::filesystem;
using engine::MemoryPrefsStore;
using engine::PlayerPrefs;
using engine::PrefsStore;
using engine::SqlitePrefsStore;

using testsupport::TempDir;

// Reads a file's table directly, the way a maintainer would inspect it.
struct RawDb {
    // Owned by this struct and closed by the destructor, so a RawDb in an inner scope gives up its
    // connection at the closing brace.
    sqlite3* db = nullptr;
    // sqlite3_open creates a missing file, which lets a test build its own prefs table before
    // PlayerPrefs first opens it.
    explicit RawDb(const fs::path& file) { sqlite3_open(file.c_str(), &db); }
    ~RawDb() { sqlite3_close(db); }
    std::string Text(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string result = "<error>";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            int rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) {
                // The pointer belongs to the statement and dies with sqlite3_finalize, so the text
                // is copied into result first.
                const unsigned char* p = sqlite3_column_text(stmt, 0);
                result = p ? reinterpret_cast<const char*>(p) : "<null>";
            } else if (rc == SQLITE_DONE) {
                result = "<none>";
            }
        }
        // Finalizing a null statement does nothing, so this also covers a failed prepare. It also
        // ends the read, so the statement does not hold a lock against the store under test.
        sqlite3_finalize(stmt);
        return result;
    }
    bool Exec(const std::string& sql) {
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
};

// Gives each test an empty memory store, a fresh directory and a list of the messages PlayerPrefs
// reports.
class PrefsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sink captures this, so it must not outlive the fixture; TearDown replaces it.
        PlayerPrefs::SetErrorSink([this](const std::string& m) { errors.push_back(m); });
        PlayerPrefs::UseMemoryStore();
    }
    void TearDown() override {
        // Leaving a store saves its pending changes, so this runs while the sink still works and
        // before dir is destroyed with the fixture.
        PlayerPrefs::UseMemoryStore();
        PlayerPrefs::SetErrorSink({});
    }
    std::vector<std::string> errors;
    TempDir dir;
};

// Compares floats by bit pattern: with == a NaN differs from itself and -0.0f equals 0.0f, so both
// would be judged wrongly.
uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

// --- kinds and defaults -----------------------------------------------------------------

using PrefsKindsTest = PrefsFixture;

TEST_F(PrefsKindsTest, EachGetterSeesOnlyItsOwnKind) {
    // Each as* field holds the stored value for the matching kind and the caller's default for the
    // others. SetFloat("k", 1.5f) therefore expects -7 from GetInt, 1.5f from GetFloat and "dflt"
    // from GetString, with present true.
    struct Case {
        const char* name;
        std::function<void()> set;
        bool present;
        int asInt;
        float asFloat;
        std::string asString;
    };
    const Case cases[] = {
        {"missing", [] {}, false, -7, -7.5f, "dflt"},
        {"int", [] { PlayerPrefs::SetInt("k", 42); }, true, 42, -7.5f, "dflt"},
        {"float", [] { PlayerPrefs::SetFloat("k", 1.5f); }, true, -7, 1.5f, "dflt"},
        {"string", [] { PlayerPrefs::SetString("k", "12"); }, true, -7, -7.5f, "12"},
        {"empty string", [] { PlayerPrefs::SetString("k", ""); }, true, -7, -7.5f, ""},
        {"int replaced by string",
         [] {
             // A key holds one value of one kind, so the later SetString removes the int and
             // GetInt falls back to -7.
             PlayerPrefs::SetInt("k", 1);
             PlayerPrefs::SetString("k", "s");
         },
         true, -7, -7.5f, "s"},
        {"deleted",
         [] {
             PlayerPrefs::SetInt("k", 1);
             PlayerPrefs::DeleteKey("k");
         },
         false, -7, -7.5f, "dflt"},
        {"deleted by DeleteAll",
         [] {
             PlayerPrefs::SetFloat("k", 1.0f);
             PlayerPrefs::DeleteAll();
         },
         false, -7, -7.5f, "dflt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use the key "k", so each starts from an empty store or it would see the value
        // of the case before.
        PlayerPrefs::UseMemoryStore();
        c.set();
        EXPECT_EQ(PlayerPrefs::GetInt("k", -7), c.asInt);
        EXPECT_EQ(PlayerPrefs::GetFloat("k", -7.5f), c.asFloat);
        EXPECT_EQ(PlayerPrefs::GetString("k", "dflt"), c.asString);
        EXPECT_EQ(PlayerPrefs::HasKey("k"), c.present);
    }
}

TEST_F(PrefsKindsTest, DefaultOverloadsGiveZeroAndEmpty) {
    EXPECT_EQ(PlayerPrefs::GetInt("none"), 0);
    // The bit comparison also rejects -0.0f, which == would accept.
    EXPECT_EQ(Bits(PlayerPrefs::GetFloat("none")), Bits(0.0f));
    EXPECT_EQ(PlayerPrefs::GetString("none"), "");
    PlayerPrefs::SetString("s", "x");
    // A key of another kind gives the same zero as a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("s"), 0);
}

// --- the two stores behave the same -------------------------------------------------------

struct StoreKind {
    // Becomes the suffix of the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Opens the store behind dir again, as a restart would.
    std::function<std::shared_ptr<PrefsStore>(const fs::path& dir, std::shared_ptr<PrefsStore>& memory)> open;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in StoreKind's namespace.
// Without it, a failing test would print the parameter as raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* os) {
    *os << kind.name;
}

// The memory entry ignores the directory and the SQLite entry ignores the shared pointer; each
// uses the one thing that outlives a reopen for it.
const StoreKind kStores[] = {
    {"Memory",
     [](const fs::path&, std::shared_ptr<PrefsStore>& memory) {
         // The store is created once and then handed out again. A new one per call would start
         // empty and lose everything that a restart should bring back.
         if (!memory) memory = std::make_shared<MemoryPrefsStore>();
         return memory;
     }},
    {"Sqlite",
     [](const fs::path& dir, std::shared_ptr<PrefsStore>&) -> std::shared_ptr<PrefsStore> {
         std::string error;
         // Each call makes a new store on the same file, so Committed() reads beside the one
         // PlayerPrefs is using and sees just what has been committed.
         auto store = SqlitePrefsStore::Open(dir / PlayerPrefs::kFileName, error);
         EXPECT_TRUE(store) << error;
         return store;
     }},
};

// Runs every TEST_P below once per entry of kStores, on top of the fixture's sink and directory.
class PrefsStoreTest : public PrefsFixture, public ::testing::WithParamInterface<StoreKind> {
  protected:
    // A failed ASSERT here leaves Reopen() but not the calling test, which carries on with its
    // remaining checks.
    void Reopen() { ASSERT_TRUE(PlayerPrefs::UseStore(GetParam().open(dir.path, memory))); }
    // What the store holds as committed, read independently of PlayerPrefs.
    engine::PrefsMap Committed() {
        engine::PrefsMap out;
        // For SQLite the temporary store is released at the end of this statement; for memory it
        // is the very object PlayerPrefs commits to.
        EXPECT_TRUE(GetParam().open(dir.path, memory)->LoadAll(out, [](const std::string&) {}));
        return out;
    }
    // Stays null until the memory entry first needs it, and keeps that store alive while
    // PlayerPrefs uses another.
    std::shared_ptr<PrefsStore> memory;
};

TEST_P(PrefsStoreTest, ValuesComeBackExactlyAfterReopen) {
    // Values that a detour through short decimal text or an ordinary comparison could lose: the
    // sign of zero, the smallest denormal, infinity and the payload bits of a NaN.
    const float floats[] = {0.1f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -1.0f,
                            std::numeric_limits<float>::infinity(),
                            std::bit_cast<float>(0x7fc01234u)};  // a NaN with a payload
    const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // Covers the empty string, quotes that would break SQL built by pasting text, UTF-8 and a long
    // value. The nul case passes its length of 10 because the constructor would otherwise stop at
    // the nul and keep three characters.
    const std::string strings[] = {"",
                                   R"({"playerZoo":{"coin":"1000"}})",
                                   "'); DROP TABLE prefs; --",
                                   std::string("nul\0inside", 10),
                                   "\xe5\xad\x98\xe6\x9c\xac\xe5\x9c\xb0",
                                   std::string(100000, 'x')};
    Reopen();
    for (size_t i = 0; i < std::size(floats); ++i)
        PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(ints); ++i)
        PlayerPrefs::SetInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(strings); ++i)
        PlayerPrefs::SetString("s" + std::to_string(i), strings[i]);
    // The text with the quote serves as a key too, so keys and values both have to reach the
    // database unaltered.
    PlayerPrefs::SetString(strings[2], "key with quotes");
    // The empty string is a valid key, distinct from a missing one.
    PlayerPrefs::SetInt("", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    // After Close the saved values are no longer visible, so what is read below must come from the
    // store.
    EXPECT_FALSE(PlayerPrefs::HasKey("i0"));

    Reopen();
    // A missing key would give 0.0f, whose bits match none of the stored floats, not even -0.0f.
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(Bits(PlayerPrefs::GetFloat("f" + std::to_string(i))), Bits(floats[i])) << i;
    // The default 99 is not among the stored ints, so a lost key cannot pass for a stored 0.
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(PlayerPrefs::GetInt("i" + std::to_string(i), 99), ints[i]) << i;
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(PlayerPrefs::GetString("s" + std::to_string(i)), strings[i]) << i;
    EXPECT_EQ(PlayerPrefs::GetString(strings[2]), "key with quotes");
    EXPECT_EQ(PlayerPrefs::GetInt(""), 5);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_P(PrefsStoreTest, OnlySaveCommits) {
    Reopen();
    PlayerPrefs::SetString("PlayerData", "{}");
    PlayerPrefs::SetInt("X2AdTimes", 3);
    // Getters see a change before it is saved, while the store below is still empty.
    EXPECT_EQ(PlayerPrefs::GetInt("X2AdTimes"), 3);
    EXPECT_TRUE(Committed().empty());

    ASSERT_TRUE(PlayerPrefs::Save());
    engine::PrefsMap committed = Committed();
    ASSERT_EQ(committed.size(), 2u);
    EXPECT_EQ(std::get<int32_t>(committed.at("X2AdTimes")), 3);

    // Changes after the save stay out of the store until the next one.
    PlayerPrefs::SetInt("X2AdTimes", 4);
    PlayerPrefs::DeleteKey("PlayerData");
    // The store keeps the value 3 and the deleted key, although PlayerPrefs already holds 4 and no
    // PlayerData.
    EXPECT_EQ(std::get<int32_t>(Committed().at("X2AdTimes")), 3);
    EXPECT_EQ(Committed().count("PlayerData"), 1u);
}

TEST_P(PrefsStoreTest, DeletionsAndKindChangesPersist) {
    Reopen();
    PlayerPrefs::SetString("StartTimeDate", "2024-05-01 10:00:00");
    PlayerPrefs::SetFloat("secToEndX2", 3599.5f);
    PlayerPrefs::SetInt("X2AdTimes", 2);
    PlayerPrefs::SetInt("kind", 1);
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::DeleteKey("StartTimeDate");
    // Deleting a key that was never set must neither fail the save nor create an entry.
    PlayerPrefs::DeleteKey("never-set");
    PlayerPrefs::SetString("kind", "now text");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("StartTimeDate"));
    EXPECT_FALSE(PlayerPrefs::HasKey("never-set"));
    EXPECT_EQ(PlayerPrefs::GetFloat("secToEndX2"), 3599.5f);
    // The default of -1 shows that the old int 1 did not survive beside the new text.
    EXPECT_EQ(PlayerPrefs::GetInt("kind", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("kind"), "now text");

    // DeleteAll, then new values in the same save: only the new values remain.
    PlayerPrefs::DeleteAll();
    // Order matters within one save: a value set after DeleteAll must outlive it, even for a key
    // that the store already held.
    PlayerPrefs::SetInt("X2AdTimes", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    engine::PrefsMap committed = Committed();
    ASSERT_EQ(committed.size(), 1u);
    EXPECT_EQ(std::get<int32_t>(committed.at("X2AdTimes")), 5);
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("secToEndX2"));
    EXPECT_EQ(PlayerPrefs::GetInt("X2AdTimes"), 5);
}

TEST_P(PrefsStoreTest, SwitchingStoresSavesPendingChangesFirst) {
    Reopen();
    PlayerPrefs::SetInt("pending", 9);
    // No Save() is called here; the switch itself has to commit the 9 to the store being left. The
    // new memory store is a separate one, so the key is absent until Reopen() goes back.
    PlayerPrefs::UseMemoryStore();
    EXPECT_FALSE(PlayerPrefs::HasKey("pending"));
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("pending"), 9);
}

TEST_P(PrefsStoreTest, SavingARecordOfTheSameSizeAgainAllocatesNothing) {
    // The autosave: the same keys with texts of the same length, saved over and over.
    Reopen();
    // Too long for the buffer inside a std::string, so any copy of the key on the save path would
    // allocate and be counted.
    const std::string longKey = "PlayerData.with.a.key.longer.than.small.strings";
    // The letter changes with each round while the length stays at 4000, so a save that was
    // skipped would show up as old text.
    auto record = [](int round) { return std::string(4000, static_cast<char>('a' + round % 26)); };
    auto saveRound = [&](int round) {
        PlayerPrefs::SetString(longKey, record(round));
        PlayerPrefs::SetInt("saves", round);
        PlayerPrefs::SetFloat("playSeconds", 0.5f * static_cast<float>(round));
        return PlayerPrefs::Save();
    };
    ASSERT_TRUE(saveRound(0));  // warm-up: the entries are made once
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE(round);
        // Built before the counter is read, so that its own allocation is not charged to the save.
        const std::string text = record(round);
        const std::uint64_t before = testsupport::ThreadAllocations();
        PlayerPrefs::SetString(longKey, text);
        PlayerPrefs::SetInt("saves", round);
        PlayerPrefs::SetFloat("playSeconds", 0.5f * static_cast<float>(round));
        ASSERT_TRUE(PlayerPrefs::Save());
        // Checked before GetString below, whose result may allocate.
        EXPECT_EQ(testsupport::ThreadAllocations() - before, 0u);
        EXPECT_EQ(PlayerPrefs::GetString(longKey), text);
    }
    // What was saved last is what the store holds, for this run and the next.
    engine::PrefsMap committed = Committed();
    EXPECT_EQ(std::get<std::string>(committed.at(longKey)), record(20));
    EXPECT_EQ(std::get<int32_t>(committed.at("saves")), 20);
    EXPECT_EQ(std::get<float>(committed.at("playSeconds")), 10.0f);
    // A longer record, a kind change and a deletion after the kept entries still land.
    PlayerPrefs::SetString(longKey, std::string(9000, 'z'));
    // Changes the kind of an entry that the earlier rounds kept for reuse; saveRound(21) then has
    // to turn it back into an int.
    PlayerPrefs::SetString("saves", "as text");
    PlayerPrefs::DeleteKey("playSeconds");
    ASSERT_TRUE(PlayerPrefs::Save());
    // Also sets playSeconds again after its deletion was saved, to 0.5 * 21 = 10.5.
    ASSERT_TRUE(saveRound(21));
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString(longKey), record(21));
    EXPECT_EQ(PlayerPrefs::GetInt("saves"), 21);
    EXPECT_EQ(PlayerPrefs::GetFloat("playSeconds"), 10.5f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Names the runs by store, for example Stores/PrefsStoreTest.OnlySaveCommits/Sqlite.
INSTANTIATE_TEST_SUITE_P(Stores, PrefsStoreTest, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the SQLite file -----------------------------------------------------------------------

using PrefsFileTest = PrefsFixture;

TEST_F(PrefsFileTest, OpenFileCreatesTheTableInWalMode) {
    // Neither directory exists yet, so OpenFile has to create both levels.
    fs::path data = dir.path / "nested" / "data";
    ASSERT_TRUE(PlayerPrefs::OpenFile(data));
    PlayerPrefs::SetFloat("secToEndX2", 0.1f);
    PlayerPrefs::SetInt("X2AdTimes", -3);
    PlayerPrefs::SetString("PlayerData", "{\"a\":1}");
    ASSERT_TRUE(PlayerPrefs::Save());

    RawDb raw(data / "prefs.sqlite3");
    // WAL mode is recorded in the database file, so this separate connection sees it too.
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    // Each column is printed as name:type:notnull:pk. The value column has no declared type, so
    // SQLite keeps ints and texts as they were bound instead of converting them. "notnull" is
    // quoted because it is an SQL keyword.
    EXPECT_EQ(raw.Text("SELECT group_concat(name || ':' || type || ':' || \"notnull\" || ':' || pk, ',') "
                       "FROM pragma_table_info('prefs')"),
              "key:TEXT:0:1,kind:TEXT:1:0,value::0:0");
    EXPECT_EQ(raw.Text("SELECT kind || '=' || value FROM prefs WHERE key = 'X2AdTimes'"), "int=-3");
    EXPECT_EQ(raw.Text("SELECT kind || '=' || value FROM prefs WHERE key = 'PlayerData'"),
              "string={\"a\":1}");
    // A float is stored as the integer of its bit pattern, which keeps it exact: 0.1f is
    // 0x3dcccccd, so the row reads float=1036831949.
    EXPECT_EQ(raw.Text("SELECT kind || '=' || value FROM prefs WHERE key = 'secToEndX2'"),
              "float=" + std::to_string(Bits(0.1f)));
    EXPECT_TRUE(errors.empty());
}

// A file that is not a database is the player's old game, damaged: it is moved aside untouched
// and a fresh file takes its place.
TEST_F(PrefsFileTest, ForeignFileIsSetAsideUntouchedAndAFreshOneUsed) {
    fs::path file = dir.path / "prefs.sqlite3";
    const std::string garbage(8192, 'Z');
    // The temporary stream closes at the end of the statement, so all 8192 bytes are on disk
    // before OpenFile looks at them.
    std::ofstream(file, std::ios::binary) << garbage;

    // Opening succeeds because of the fresh file, yet the damage must still be reported.
    EXPECT_TRUE(PlayerPrefs::OpenFile(dir.path));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("prefs.sqlite3"), std::string::npos) << errors.front();

    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dir.path))
        if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-"))
            aside.push_back(entry.path());
    // Exactly one file, so the damaged data is neither lost nor copied twice.
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);

    PlayerPrefs::SetInt("X2AdTimes", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    // The second open must accept the fresh file and find the value, not set it aside as well.
    ASSERT_TRUE(PlayerPrefs::OpenFile(dir.path));
    EXPECT_EQ(PlayerPrefs::GetInt("X2AdTimes"), 1);
}

TEST_F(PrefsFileTest, UnopenablePathIsReported) {
    // A regular file stands where a directory is needed, so no database can be created beneath it.
    fs::path blocker = dir.path / "not-a-dir";
    std::ofstream(blocker) << "file";
    EXPECT_FALSE(PlayerPrefs::OpenFile(blocker));
    EXPECT_FALSE(errors.empty());
    // After a failed open, values can still be set and read back during this run.
    PlayerPrefs::SetString("PlayerData", "{}");
    EXPECT_EQ(PlayerPrefs::GetString("PlayerData"), "{}");
}

TEST_F(PrefsFileTest, UnreadableRowsAreSkippedAndReported) {
    {
        // The inner scope closes this connection before PlayerPrefs opens the file.
        RawDb raw(dir.path / "prefs.sqlite3");
        ASSERT_TRUE(raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)"));
        // Each bad row breaks one rule: text under int, 4294967296 (2^32) outside 32 bits, an
        // unknown kind, and a float given as 1.5 instead of as the integer of its bits.
        ASSERT_TRUE(
            raw.Exec("INSERT INTO prefs VALUES('good', 'int', 7), ('bad-int', 'int', 'seven'), "
                     "('too-big', 'int', 4294967296), ('bad-kind', 'blob', 1), ('bad-float', 'float', 1.5)"));
    }
    ASSERT_TRUE(PlayerPrefs::OpenFile(dir.path));
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 7);
    // Present but unreadable: the key is there, its value is none of the kinds, and its bytes are
    // kept for whoever owns it.
    EXPECT_EQ(PlayerPrefs::GetNonString("bad-int"), "seven");
    // A readable int also comes back as text, while a missing key gives nullopt; that tells an
    // unreadable value from an absent one.
    EXPECT_EQ(PlayerPrefs::GetNonString("good"), "7");
    EXPECT_EQ(PlayerPrefs::GetNonString("missing"), std::nullopt);
    for (const char* key : {"bad-int", "too-big", "bad-kind", "bad-float"}) {
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
        // The default -9 proves that nothing was converted: cutting 4294967296 to 32 bits would
        // have given 0.
        EXPECT_EQ(PlayerPrefs::GetInt(key, -9), -9) << key;
        EXPECT_TRUE(PlayerPrefs::GetNonString(key).has_value()) << key;
        bool reported = false;
        for (const auto& e : errors)
            reported = reported || e.find(std::string("\"") + key + "\"") != std::string::npos;
        EXPECT_TRUE(reported) << key;
    }
}

// Another writer holding the file: the save fails whole, is reported, and succeeds on retry.
TEST_F(PrefsFileTest, RefusedSaveKeepsChangesPendingForTheNextSave) {
    ASSERT_TRUE(PlayerPrefs::OpenFile(dir.path));
    PlayerPrefs::SetInt("X2AdTimes", 1);
    ASSERT_TRUE(PlayerPrefs::Save());

    RawDb other(dir.path / "prefs.sqlite3");
    // Takes the write lock at once without changing anything, so the save below is refused while
    // reads still work.
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
    PlayerPrefs::SetInt("X2AdTimes", 2);
    PlayerPrefs::SetString("StartTimeDate", "now");
    EXPECT_FALSE(PlayerPrefs::Save());
    // One failed save gives one message, and the successful save before it gave none.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("X2AdTimes"), 2);
    ASSERT_TRUE(other.Exec("ROLLBACK"));
    // Read after the rollback: the old value and a row count of 1 show that neither of the two
    // changes got in.
    EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'X2AdTimes'"), "1");
    EXPECT_EQ(other.Text("SELECT count(*) FROM prefs"), "1");

    // Nothing is set again before this call, so both changes must have stayed pending after the
    // refusal.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'X2AdTimes'"), "2");
    EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'StartTimeDate'"), "now");
}

// A store that cannot be read is not written to either: its entries might be overwritten unseen.
TEST_F(PrefsFileTest, UnreadableStoreIsNotUsed) {
    struct BrokenStore : PrefsStore {
        // Counts attempted writes; it must stay 0 because the store failed to load.
        int commits = 0;
        bool LoadAll(engine::PrefsMap&, const engine::PrefsReport& report) override {
            report("disk I/O error");
            return false;
        }
        bool Commit(const engine::PrefsChanges&, const engine::PrefsReport&) override {
            ++commits;
            return true;
        }
    };
    auto broken = std::make_shared<BrokenStore>();
    EXPECT_FALSE(PlayerPrefs::UseStore(broken));
    PlayerPrefs::SetInt("X2AdTimes", 1);
    // The save succeeds without the refused store, which was never put in use.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(broken->commits, 0);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("disk I/O error"), std::string::npos);
}

TEST_F(PrefsFileTest, ErrorsGoToStderrWithoutASink) {
    // An empty function removes the fixture's sink and brings back the default output, which the
    // capture below picks up.
    PlayerPrefs::SetErrorSink({});
    fs::path blocker = dir.path / "blocker";
    std::ofstream(blocker) << "file";
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(PlayerPrefs::OpenFile(blocker));
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("PlayerPrefs: "), std::string::npos) << err;
}

}  // namespace
