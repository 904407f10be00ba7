#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/services/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Preferences in an SQLite file, table prefs(key, kind, value). WAL journal with synchronous=FULL:
// a committed save survives a crash or a kill, and an interrupted one leaves the last commit intact.
// Floats are stored as their 32-bit pattern so every bit comes back.
class SqlitePrefsStore : public PrefsStore {
  public:
    static constexpr int kBusyTimeoutMs = 1000;

    // Opens or creates the file; nullptr (with the reason in error) when it is not a usable store.
    // `damaged` (if given) tells whether the file is there but not a sound database.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& file, std::string& error,
                                                  bool* damaged = nullptr);
    // Renames the file and its journal to "<name>.damaged-<UTC time>" (a number added when that name
    // is taken); returns the new name of the file, empty when it could not be moved.
    static std::filesystem::path SetAside(const std::filesystem::path& file, std::string& error);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    bool LoadAll(PrefsMap& out, const PrefsReport& report) override;
    bool Commit(const PrefsChanges& changes, const PrefsReport& report) override;
    UnreadablePrefs Unreadable() const override { return unreadable_; }
    bool CheckWritable(const PrefsReport& report) override;
    bool ReplaceDamaged(const PrefsReport& report) override;

    const std::filesystem::path& path() const { return path_; }

  private:
    SqlitePrefsStore() = default;
    bool Init(std::string& error);
    void CloseDb();
    bool Prepare(std::string& error);
    bool Exec(const char* sql, std::string& error);
    bool Step(sqlite3_stmt* stmt, std::string& error);
    bool CommitInTransaction(const PrefsChanges& changes, std::string& error);

    std::filesystem::path path_;
    UnreadablePrefs unreadable_;
    // Result code of the last failed step, to tell a damaged file from a full disk or a lock.
    int lastError_ = 0;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
};

}  // namespace engine
