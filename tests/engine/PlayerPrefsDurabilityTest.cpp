#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/services/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

using testsupport::TempDir;

// Large enough to span many database pages, so a kill can land in the middle of writing it.
std::string RecordFor(int i) {
    std::string s = "{\"save\":" + std::to_string(i) + ",\"pad\":\"";
    s.append(64 * 1024, static_cast<char>('a' + i % 26));
    return s + "\"}";
}

// The child: saves an increasing counter together with a matching record, and reports each
// committed value through the pipe only after Save() has returned.
[[noreturn]] void RunWriter(const fs::path& dir, int reportFd) {
    PlayerPrefs::SetErrorSink([](const std::string&) {});
    if (!PlayerPrefs::OpenFile(dir)) _exit(2);
    for (int i = 1; i < 1000000; ++i) {
        PlayerPrefs::SetInt("counter", i);
        PlayerPrefs::SetString("PlayerData", RecordFor(i));
        PlayerPrefs::SetFloat("half", static_cast<float>(i) * 0.5f);
        if (!PlayerPrefs::Save()) _exit(3);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
    _exit(0);
}

std::string QueryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string out = "<error: " + std::string(sqlite3_errmsg(db)) + ">";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return out;
}

TEST(PlayerPrefsDurabilityTest, KilledWriterLeavesTheLastCommittedRecord) {
    // Kill after this many reported commits and a short wait, so that the kill lands at different
    // moments of a save (one save takes a few milliseconds here).
    struct KillPoint {
        int afterCommits;
        int delayMicros;
    };
    const KillPoint points[] = {{1, 0}, {3, 300}, {7, 700}, {12, 1100}, {20, 1600}, {30, 2300}, {40, 3100}};
    for (const KillPoint& point : points) {
        SCOPED_TRACE(point.afterCommits);
        const int killAfter = point.afterCommits;
        TempDir dir;
        // No database connection may cross the fork.
        PlayerPrefs::UseMemoryStore();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(dir.path, fds[1]);
        }
        close(fds[1]);

        int last = 0;
        int seen = 0;
        while (seen < killAfter) {
            pollfd p{fds[0], POLLIN, 0};
            ASSERT_EQ(poll(&p, 1, 60000), 1) << "writer stopped reporting";
            int value = 0;
            ASSERT_EQ(read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value))
                << "writer ended early";
            last = value;
            ++seen;
        }
        if (point.delayMicros > 0) usleep(static_cast<useconds_t>(point.delayMicros));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        // Commits reported between our last read and the kill.
        for (int value = 0; read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value);)
            last = value;
        close(fds[0]);

        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open((dir.path / PlayerPrefs::kFileName).c_str(), &db), SQLITE_OK);
            EXPECT_EQ(QueryText(db, "PRAGMA integrity_check"), "ok");
            EXPECT_EQ(QueryText(db, "SELECT count(*) FROM prefs"), "3");
            sqlite3_close(db);
        }

        ASSERT_TRUE(PlayerPrefs::OpenFile(dir.path));
        int counter = PlayerPrefs::GetInt("counter", -1);
        // The last reported commit, or the one after it if the kill came between commit and report.
        EXPECT_GE(counter, last);
        EXPECT_LE(counter, last + 1);
        // Compared as a flag: a mismatch would print 64 KB.
        EXPECT_TRUE(PlayerPrefs::GetString("PlayerData") == RecordFor(counter))
            << "record starts " << PlayerPrefs::GetString("PlayerData").substr(0, 16);
        EXPECT_EQ(PlayerPrefs::GetFloat("half"), static_cast<float>(counter) * 0.5f);
        PlayerPrefs::UseMemoryStore();
    }
}

}  // namespace
