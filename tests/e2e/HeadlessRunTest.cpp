// Drives the real executable headless and reads what it leaves behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "TempDir.h"
#include "engine/core/PngWriter.h"

namespace fs = std::filesystem;

namespace {

using testsupport::TempDir;

// Runs the game with the given arguments; returns its exit code.
int RunGame(const std::vector<std::string>& args, pid_t* pidOut = nullptr) {
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        std::string bin = ZOO_BINARY;
        argv.push_back(bin.data());
        std::vector<std::string> copy = args;
        // execv takes writable char pointers, and argv only points into these strings, so the copy
        // has to stay alive and unchanged until the call.
        for (auto& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // Only stderr is silenced here; what the game prints on stdout still shows up among the
        // test's own output.
        int devnull = ::open("/dev/null", O_WRONLY);
        dup2(devnull, 2);
        execv(bin.c_str(), argv.data());
        // Reached only when execv fails. _exit ends the child without running the exit handlers it
        // inherited from the test process, and 127 reaches the parent as an ordinary exit code.
        _exit(127);
    }
    // With pidOut the call doesn't wait: the 0 is no exit code, and the caller has to end the
    // child and reap it with waitpid.
    if (pidOut) {
        *pidOut = pid;
        return 0;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A run ended by signal 11 gives 139, so a crash can't pass for the small exit codes the tests
    // expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Whether the file comes to hold `text` before the deadline; polls, since the game runs on its own.
bool WaitForText(const fs::path& file, const std::string& text, std::chrono::seconds deadline) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < until) {
        // The file is opened anew on each round. While it doesn't exist yet the stream reads as
        // empty, which simply means another round.
        std::ifstream in(file);
        const std::string content((std::istreambuf_iterator<char>(in)), {});
        if (content.find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

nlohmann::json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

TEST(HeadlessRun, FramesAreCountedAndReported) {
    TempDir d;
    auto data = d.path / "data";
    ASSERT_EQ(RunGame({"--headless", "--frames", "120", "--data-dir", data.string(), "--report",
                       (d.path / "r.json").string()}),
              0);
    auto r = ReadJson(d.path / "r.json");
    EXPECT_EQ(r["frames"], 120);
    // The headless run steps at 60 frames per simulated second: 120 / 60 = 2.0, however long it
    // really took.
    EXPECT_NEAR(r["simulatedSeconds"].get<double>(), 2.0, 1e-6);
    EXPECT_GE(r["wallSeconds"].get<double>(), 0.0);
    EXPECT_TRUE(fs::exists(data / "prefs.sqlite3"));
    EXPECT_TRUE(fs::exists(data / "player.log"));
    struct stat st {};
    ASSERT_EQ(stat(data.c_str(), &st), 0);
    // The mask drops the file type bits, leaving the permissions: everything for the owner,
    // nothing for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the data directory is private";
}

// The stored text of a preferences key, empty when there is none.
std::string StoredPreference(const fs::path& dataDir, const std::string& key) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2((dataDir / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // A row whose value is SQL NULL gives a null pointer, which must not be assigned to a
            // std::string; it is treated like a missing key.
            if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0) != nullptr)
                value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    // Called after a failed open too, because SQLite usually hands out a handle even then; closing
    // a null one does nothing.
    sqlite3_close(db);
    return value;
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// From nothing to a running zoo (the tutorial played by its script, as it pauses the zoo while it
// speaks; its upgrades spend some gold, so the run is longer): cars arrive, visitors check in and
// pay for visits, and what the report says about the gold is what the saved game holds.
TEST(HeadlessRun, ANewZooEarnsAndTheSavedGameMatchesTheReport) {
    TempDir d;
    auto data = d.path / "data";
    ASSERT_EQ(RunGame({"--headless", "--seconds", "150", "--seed", "7", "--data-dir", data.string(),
                       "--script", std::string(ZOO_SOURCE_DIR) + "/tests/e2e/tutorial.json", "--report",
                       (d.path / "r.json").string()}),
              0);
    auto r = ReadJson(d.path / "r.json");
    EXPECT_GT(r["cars"]["arrived"].get<int>(), 0);
    EXPECT_GT(r["visitors"]["spawned"].get<int>(), 0);
    EXPECT_GT(r["visitors"]["checkedIn"].get<int>(), 0);
    EXPECT_GT(r["visitors"]["visits"].get<int>(), 0);
    // The report gives the gold as text. It is turned into a number for the lower bound only;
    // against the saved coin the two strings are compared as they are.
    const std::string gold = r["gold"].get<std::string>();
    EXPECT_GT(std::stoll(gold), 1000);
    EXPECT_EQ(r["offlineSeconds"].get<double>(), 0.0);
    EXPECT_GE(r["entities"]["alive"].get<int>(), r["visitors"]["alive"].get<int>());
    // The counters have to balance: each visitor who was spawned and hasn't left is still alive.
    EXPECT_EQ(r["visitors"]["alive"].get<int>(),
              r["visitors"]["spawned"].get<int>() - r["visitors"]["left"].get<int>());
    EXPECT_LE(r["frameMs"]["p50"].get<double>(), r["frameMs"]["p99"].get<double>());
    EXPECT_LE(r["frameMs"]["p99"].get<double>(), r["frameMs"]["max"].get<double>());

    // With no stored record the text is empty and parse throws, which fails the test at this
    // point.
    const auto stored = nlohmann::json::parse(StoredPreference(data, "PlayerData"));
    EXPECT_EQ(stored["playerZoo"]["coin"], gold);
    const std::string log = ReadText(data / "player.log");
    EXPECT_EQ(log.find("[Exception]"), std::string::npos) << log;
}

TEST(HeadlessRun, SecondsStopTheRunInSimulatedTime) {
    TempDir d;
    ASSERT_EQ(RunGame({"--headless", "--seconds", "3", "--data-dir", (d.path / "data").string(), "--report",
                       (d.path / "r.json").string()}),
              0);
    auto r = ReadJson(d.path / "r.json");
    // 3 simulated seconds at 60 frames each make exactly 180, with no extra frame at the end.
    EXPECT_EQ(r["frames"], 180);
}

TEST(HeadlessRun, ScreenshotIsAPortraitPng) {
    TempDir d;
    auto shot = d.path / "shot.png";
    ASSERT_EQ(RunGame({"--headless", "--frames", "3", "--data-dir", (d.path / "data").string(),
                       "--screenshot", shot.string()}),
              0);
    std::ifstream in(shot, std::ios::binary);
    std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), {});
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(engine::PngWriter::Decode(png, w, h, rgba));
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
}

TEST(HeadlessRun, BadArgumentsExitWithTwo) {
    TempDir d;
    // Well-formed JSON with text where the frame number belongs, so it is the script's content
    // that must be refused, not its syntax.
    std::ofstream(d.path / "bad.json") << "{\"actions\": [{\"frame\": \"soon\"}]}";
    EXPECT_EQ(RunGame({"--headless", "--frames", "1", "--data-dir", (d.path / "data").string(), "--script",
                       (d.path / "bad.json").string()}),
              2);
    // These runs pass neither --headless nor --data-dir, so the test counts on the arguments being
    // turned down before a game gets going.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--frames", "abc"}, {"--frames", "-3"}, {"--no-such-option"}, {"--script", "/no/such/file"}}) {
        EXPECT_EQ(RunGame(args), 2) << args[0];
    }
}

TEST(HeadlessRun, TerminationSignalEndsThroughTheQuitPath) {
    TempDir d;
    pid_t pid = 0;
    auto report = d.path / "r.json";
    // No --frames or --seconds is given, so the signal below is what ends this run. The return
    // value says nothing here, as the child is still running.
    RunGame({"--headless", "--data-dir", (d.path / "data").string(), "--report", report.string()}, &pid);
    ASSERT_GT(pid, 0);
    // The boot states log the local version on an early frame, after the handlers are in place: a
    // slow (sanitizer) build is signalled only once it really runs.
    const bool running =
        WaitForText(d.path / "data" / "player.log", "local Version", std::chrono::seconds(120));
    // The signal is sent and the child reaped before the wait's result is asserted. Asserting
    // first would leave an endless game behind whenever the log text never came.
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(running) << "the game never reached its first frames";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The report's existence is part of the check: ReadJson throws if the run ended without
    // writing it.
    auto r = ReadJson(report);
    EXPECT_GT(r["frames"].get<int64_t>(), 0);
}

}  // namespace
