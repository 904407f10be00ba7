#pragma once
// The game's executable as the end-to-end tests drive it: a run with its output silenced, the files
// it leaves, and the saved game in its data directory, read or replaced.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace e2e {

// Runs the game with `args` and waits for it: its exit code, or 128 + the signal that ended it.
inline int RunGame(std::vector<std::string> args) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::string bin = ZOO_BINARY;
        std::vector<char*> argv{bin.data()};
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int devnull = ::open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execv(bin.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

inline nlohmann::json ReadJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

// The saved game of a data directory; null when there is none.
template <class Json = nlohmann::json>
Json StoredRecord(const std::filesystem::path& dataDir) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2((dataDir / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'PlayerData'", -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0) != nullptr)
            value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value.empty() ? Json() : Json::parse(value);
}

// Replaces the saved game of a data directory that has one.
template <class Json>
bool StoreRecord(const std::filesystem::path& dataDir, const Json& record) {
    sqlite3* db = nullptr;
    bool ok = false;
    if (sqlite3_open((dataDir / "prefs.sqlite3").c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "UPDATE prefs SET value = ? WHERE key = 'PlayerData'", -1, &st, nullptr) ==
            SQLITE_OK) {
            const std::string text = record.dump();
            sqlite3_bind_text(st, 1, text.c_str(), -1, SQLITE_TRANSIENT);
            ok = sqlite3_step(st) == SQLITE_DONE && sqlite3_changes(db) == 1;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return ok;
}

}  // namespace e2e
