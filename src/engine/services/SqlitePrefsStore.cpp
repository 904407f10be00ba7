/*
 * Keeps preferences as rows of key, kind and value in one SQLite table, using statements prepared
 * once per connection. Loading sorts rows into typed values and unreadable leftovers; committing
 * applies a change set inside one transaction and rolls it back on failure. Failed SQLite calls
 * leave their result code in lastError_, from which Open and ReplaceDamaged tell a damaged file
 * from other trouble. Replacing a damaged file closes the connection, renames the file and runs
 * the same Init again.
 */
#include "engine/services/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <ctime>
#include <limits>
#include <utility>

namespace engine {

namespace {

std::string DbError(sqlite3* db, const std::string& what) {
    // The handle is null only when SQLite could not allocate one, and then it has no message to
    // give.
    return what + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

// Resets a statement and drops its bindings when leaving scope, whatever path is taken.
struct StmtGuard {
    sqlite3_stmt* stmt;
    // A SELECT left unreset would keep its read transaction open, and the bindings point into
    // strings owned by the caller.
    ~StmtGuard() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// Extended codes carry the primary code in their low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
    return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

// Has no colons or spaces, so it fits in a file name, and sorts by time. The text is 16
// characters, well within the buffer.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Reserved: CheckWritable overwrites this entry and then deletes it, so no real preference may use
// the key.
constexpr const char* kProbeKey = "PlayerPrefs.writeCheck";

}  // namespace

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::filesystem::path& file,
                                                         std::string& error, bool* damaged) {
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore());
    store->path_ = file;
    const bool ok = store->Init(error);
    // Read before returning, since a failed store and its lastError_ are destroyed on the way out.
    // That also closes the connection, so the caller can rename the file.
    if (damaged) *damaged = !ok && IsDamage(store->lastError_);
    if (!ok) return nullptr;
    return store;
}

// The order matters: the table must exist before statements naming it can be prepared. With a
// write-ahead log, synchronous=FULL syncs the log at each commit, so a save reported as done
// survives a power cut.
bool SqlitePrefsStore::Init(std::string& error) {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a handle even when opening fails; it supplies the message here and
    // is closed later by CloseDb.
    if (rc != SQLITE_OK) {
        lastError_ = rc;
        error = DbError(db_, "cannot open " + path_.string());
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Set before the first statements, so they too wait for a lock held by another connection
    // instead of failing at once.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // The first statement that reads the file tells whether it is a database at all.
    if (!Exec("PRAGMA journal_mode=WAL", error) || !Exec("PRAGMA synchronous=FULL", error) ||
        !Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)", error) ||
        !Prepare(error)) {
        error = "cannot open " + path_.string() + ": " + error;
        return false;
    }
    return true;
}

std::filesystem::path SqlitePrefsStore::SetAside(const std::filesystem::path& file, std::string& error) {
    namespace fs = std::filesystem;
    const std::string stamp = UtcStamp();
    fs::path target;
    std::error_code ec;
    // The first try has no number, the next ones end in "-2", "-3" and so on, for files set aside
    // within the same second. The limit keeps the loop finite.
    for (int n = 1;; ++n) {
        target = file;
        target += ".damaged-" + stamp + (n > 1 ? "-" + std::to_string(n) : "");
        if (!fs::exists(target, ec) || n > 1000) break;
    }
    fs::rename(file, target, ec);
    if (ec) {
        error = "cannot move " + file.string() + " aside: " + ec.message();
        return {};
    }
    // The journal belongs with the file it was written for.
    for (const char* suffix : {"-wal", "-shm"}) {
        // SQLite finds these files by the database name plus the suffix, so they take the new name
        // with the same suffix and do not end up beside the fresh database.
        fs::path from = file;
        from += suffix;
        fs::path to = target;
        to += suffix;
        if (fs::exists(from, ec)) fs::rename(from, to, ec);
    }
    return target;
}

SqlitePrefsStore::~SqlitePrefsStore() {
    CloseDb();
}

void SqlitePrefsStore::CloseDb() {
    // Statements go first, because sqlite3_close refuses a connection that still has any.
    // Finalizing or closing null does nothing, so this also works after a partial Init or a second
    // call.
    for (sqlite3_stmt** s : {&select_, &upsert_, &delete_, &deleteAll_, &begin_, &commit_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

bool SqlitePrefsStore::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    lastError_ = rc;
    // Copied before the message, which SQLite allocated, is freed.
    error = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
}

bool SqlitePrefsStore::Prepare(std::string& error) {
    // The upsert replaces kind and value together, so a key can change from int to string. BEGIN
    // IMMEDIATE takes the write lock up front, so a busy database is noticed before any row
    // changes.
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&select_, "SELECT key, kind, value FROM prefs"},
        {&upsert_,
         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
    };
    for (auto [slot, sql] : statements) {
        if (int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
            rc != SQLITE_OK) {
            lastError_ = rc;
            error = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

// For statements whose rows do not matter. The error text is taken before the guard resets the
// statement on return.
bool SqlitePrefsStore::Step(sqlite3_stmt* stmt, std::string& error) {
    StmtGuard guard{stmt};
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    lastError_ = rc;
    error = sqlite3_errmsg(db_);
    return false;
}

bool SqlitePrefsStore::LoadAll(PrefsMap& out, const PrefsReport& report) {
    out.clear();
    unreadable_.clear();
    StmtGuard guard{select_};
    for (;;) {
        int rc = sqlite3_step(select_);
        if (rc == SQLITE_DONE) return true;
        if (rc != SQLITE_ROW) {
            lastError_ = rc;
            report(DbError(db_, "cannot read " + path_.string()));
            // `out` may already hold some rows here, so the caller must discard it.
            return false;
        }
        auto text = [&](int col) {
            const char* p = reinterpret_cast<const char*>(sqlite3_column_text(select_, col));
            // The explicit length keeps zero bytes inside a string.
            return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(select_, col)))
                     : std::string();
        };
        std::string key = text(0);
        std::string kind = text(1);
        // Read before the value is fetched in any form, because a conversion can make the reported
        // type meaningless.
        int type = sqlite3_column_type(select_, 2);
        sqlite3_int64 number = sqlite3_column_int64(select_, 2);
        // A number outside the 32-bit range is not cut down: 2147483648 under "int" ends up among
        // the unreadable entries, as its decimal text.
        if (kind == "int" && type == SQLITE_INTEGER && number >= std::numeric_limits<int32_t>::min() &&
            number <= std::numeric_limits<int32_t>::max()) {
            out.insert_or_assign(std::move(key), PrefValue(static_cast<int32_t>(number)));
        } else if (kind == "float" && type == SQLITE_INTEGER && number >= 0 &&
                   number <= std::numeric_limits<uint32_t>::max()) {
            // Floats are stored as their bit pattern in an integer, so they come back exactly:
            // 1065353216 is 1.0f.
            out.insert_or_assign(std::move(key),
                                 PrefValue(std::bit_cast<float>(static_cast<uint32_t>(number))));
        } else if (kind == "string" && type == SQLITE_TEXT) {
            out.insert_or_assign(std::move(key), PrefValue(text(2)));
        } else {
            // Kept as found, so whoever owns the key can set it aside before writing over it.
            const void* bytes = sqlite3_column_blob(select_, 2);
            const int size = sqlite3_column_bytes(select_, 2);
            unreadable_.insert_or_assign(
                key, bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size)) : "");
            report("skipped unreadable preference \"" + key + "\" (kind \"" + kind + "\") in " +
                   path_.string());
        }
    }
}

bool SqlitePrefsStore::CommitInTransaction(const PrefsChanges& changes, std::string& error) {
    // The wipe comes first, so entries in the same change set survive it.
    if (changes.deleteAll && !Step(deleteAll_, error)) return false;
    for (const auto& [key, value] : changes.entries) {
        sqlite3_stmt* stmt = value ? upsert_ : delete_;
        StmtGuard guard{stmt};
        // SQLITE_STATIC means SQLite keeps the pointer without copying; `changes` outlives the
        // guard that clears the bindings at the end of each round.
        bool bound =
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK;
        if (value) {
            bound = bound && sqlite3_bind_text(stmt, 2, PrefKindName(*value), -1, SQLITE_STATIC) == SQLITE_OK;
            // A float's bits are bound as unsigned, matching the range LoadAll accepts: -1.0f is
            // stored as 3212836864, not as a negative number.
            if (const auto* i = std::get_if<int32_t>(&*value))
                bound = bound && sqlite3_bind_int64(stmt, 3, *i) == SQLITE_OK;
            else if (const auto* f = std::get_if<float>(&*value))
                bound = bound && sqlite3_bind_int64(stmt, 3, std::bit_cast<uint32_t>(*f)) == SQLITE_OK;
            else {
                const std::string& s = std::get<std::string>(*value);
                bound = bound && sqlite3_bind_text64(stmt, 3, s.data(), s.size(), SQLITE_STATIC,
                                                     SQLITE_UTF8) == SQLITE_OK;
            }
        }
        // lastError_ stays 0 here, so a failed binding is not taken for a damaged file.
        if (!bound) {
            error = sqlite3_errmsg(db_);
            return false;
        }
        int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) {
            lastError_ = rc;
            error = sqlite3_errmsg(db_);
            return false;
        }
    }
    return Step(commit_, error);
}

bool SqlitePrefsStore::Commit(const PrefsChanges& changes, const PrefsReport& report) {
    if (changes.empty()) return true;
    // The connection is closed after a ReplaceDamaged that did not succeed. lastError_ is
    // deliberately untouched on this path: if it still says damage, the next ReplaceDamaged tries
    // again.
    if (db_ == nullptr) {
        report("cannot save preferences to " + path_.string() + ": the file is not open");
        return false;
    }
    // Cleared so that ReplaceDamaged judges this commit and not an earlier failure.
    lastError_ = 0;
    std::string error;
    if (!Step(begin_, error)) {
        report("cannot save preferences to " + path_.string() + ": " + error);
        return false;
    }
    if (!CommitInTransaction(changes, error)) {
        // A failed COMMIT may leave the transaction open; roll it back so the file keeps the last commit.
        if (!sqlite3_get_autocommit(db_)) {
            // A failing ROLLBACK would overwrite the code that ReplaceDamaged needs to see.
            const int failure = lastError_;
            std::string ignored;
            Exec("ROLLBACK", ignored);
            lastError_ = failure;
        }
        report("cannot save preferences to " + path_.string() + ": " + error);
        return false;
    }
    return true;
}

bool SqlitePrefsStore::CheckWritable(const PrefsReport& report) {
    PrefsChanges probe;
    probe.entries.insert_or_assign(kProbeKey, PrefValue(std::string("1")));
    // Writing and removing the probe are two separate commits; if the second fails, the probe
    // entry stays in the file.
    if (!Commit(probe, report)) return false;
    probe.entries.insert_or_assign(kProbeKey, std::nullopt);
    return Commit(probe, report);
}

bool SqlitePrefsStore::ReplaceDamaged(const PrefsReport& report) {
    // A full disk or a locked file is no reason to move the file; the pending changes can be
    // retried on it.
    if (!IsDamage(lastError_)) return false;
    // Closed before the rename, so that no open connection goes on using the moved file.
    CloseDb();
    std::string error;
    const std::filesystem::path aside = SetAside(path_, error);
    if (aside.empty()) {
        report(error);
        return false;
    }
    report("the damaged file " + path_.string() + " was moved to " + aside.string() +
           "; a fresh one takes its place");
    lastError_ = 0;
    if (!Init(error)) {
        report(error);
        // Init may have stopped halfway; closing leaves db_ null, which Commit checks before using
        // it.
        CloseDb();
        return false;
    }
    return true;
}

}  // namespace engine
