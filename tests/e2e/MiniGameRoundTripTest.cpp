// The road-crossing game played from the main screen and left twice, driven through the real
// executable by scripts/minigame-round-trip.json: level 1 won by dragging the herd across, the
// reward paid, back to the zoo, in again, level 1 lost, tried again, lost, back. The zoo built
// again after each return must be what a fresh launch from the same saved game builds.
//
// The script's drags are timed for --seed 34 (traffic is random): with it the first try wins and
// the two tries of the second visit are lost. A change to what draws from the game's random source
// before or during play can move the traffic; the test then says which part of the play went
// otherwise, and the drags (or the seed) need choosing again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

using namespace e2e;

constexpr const char* kSeed = "34";
// Frames of the script's two clicks on the start page's way back, and of the main screen's button.
constexpr int kEnterClick = 400;
constexpr int kFirstReturnClick = 1860;
constexpr int kSecondReturnClick = 4600;
constexpr int kRunFrames = 5600;

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// The report's looks at the zoo, one list per zoo load (each starts with its look just after loading).
std::vector<std::vector<nlohmann::json>> Loads(const nlohmann::json& report) {
    std::vector<std::vector<nlohmann::json>> loads;
    for (const nlohmann::json& look : report["zooLoads"]) {
        if (look["ticksAfterLoad"] == 2 || loads.empty()) loads.emplace_back();
        loads.back().push_back(look);
    }
    return loads;
}

class MiniGameRoundTrip : public ::testing::Test {
  protected:
    // A new game whose tutorial is over, saved a moment ago (so no offline time is counted).
    void SetUp() override {
        ASSERT_EQ(RunGame({"--headless", "--frames", "30", "--data-dir", Dir("new").string()}), 0);
        nlohmann::json record = StoredRecord(Dir("new"));
        ASSERT_TRUE(record.contains("playerZoo"));
        record["playerZoo"]["isGuide"] = false;
        ASSERT_TRUE(StoreRecord(Dir("new"), record));
    }
    fs::path Dir(const std::string& name) const { return tmp.path / name; }
    // A script's run from a copy of the new game, stopped after `frames` frames.
    nlohmann::json Play(const std::string& name, int frames,
                        const std::string& script = std::string(ZOO_SOURCE_DIR) +
                                                    "/scripts/minigame-round-trip.json") {
        fs::copy(Dir("new"), Dir(name), fs::copy_options::recursive);
        const fs::path report = tmp.path / (name + ".json");
        EXPECT_EQ(RunGame({"--headless", "--seed", kSeed, "--frames", std::to_string(frames), "--data-dir",
                           Dir(name).string(), "--script", script, "--report", report.string()}),
                  0);
        return ReadJson(report);
    }
    // A plain launch from the saved game another run left.
    nlohmann::json Launch(const std::string& from, const std::string& name, int frames) {
        fs::copy(Dir(from), Dir(name), fs::copy_options::recursive);
        const fs::path report = tmp.path / (name + ".json");
        EXPECT_EQ(RunGame({"--headless", "--seed", kSeed, "--frames", std::to_string(frames), "--data-dir",
                           Dir(name).string(), "--report", report.string()}),
                  0);
        return ReadJson(report);
    }
    // Both looks (just loaded, ten seconds on) at a rebuilt zoo against a fresh launch's.
    static void ExpectSameZoo(const std::vector<nlohmann::json>& rebuilt, const nlohmann::json& freshRun,
                              const std::string& what) {
        SCOPED_TRACE(what);
        const auto fresh = Loads(freshRun);
        ASSERT_EQ(fresh.size(), 1u) << freshRun.dump(1);
        ASSERT_EQ(rebuilt.size(), 2u);
        ASSERT_EQ(fresh[0].size(), 2u);
        for (size_t look = 0; look < 2; ++look)
            for (const char* field :
                 {"ticksAfterLoad", "gold", "stars", "diamonds", "entities", "sceneRoots", "pages"})
                EXPECT_EQ(rebuilt[look][field], fresh[0][look][field])
                    << field << "\nrebuilt: " << rebuilt[look].dump()
                    << "\nfresh:   " << fresh[0][look].dump();
    }

    testsupport::TempDir tmp{"zoo-minigame-e2e"};
};

// In and straight back out, twice, without playing (nothing here depends on the traffic); each
// zoo runs ten seconds before the next visit.
TEST_F(MiniGameRoundTrip, EveryReturnBuildsTheZooAFreshLaunchOfTheSaveBuilds) {
    const int returns[] = {500, 1600};
    constexpr int kFrames = 2700;
    const fs::path script = tmp.path / "in-and-out.json";
    std::ofstream(script) << R"({"actions": [
        {"frame": 400, "widget": "UIMainPage/SetMainShow/LittleGameButton", "do": "click"},
        {"frame": 500, "widget": "StartPage/ReturnButton", "do": "click"},
        {"frame": 1500, "widget": "UIMainPage/SetMainShow/LittleGameButton", "do": "click"},
        {"frame": 1600, "widget": "StartPage/ReturnButton", "do": "click"}]})";
    const nlohmann::json run = Play("play", kFrames, script.string());
    const std::string log = ReadText(Dir("play") / "player.log");
    EXPECT_EQ(log.find("[Exception]"), std::string::npos) << log;
    EXPECT_EQ(log.find("cannot click"), std::string::npos) << log;
    const auto loads = Loads(run);
    ASSERT_EQ(loads.size(), 3u) << "launch and two returns: " << run.dump(1);
    for (int i = 0; i < 2; ++i) {
        const std::string name = "back" + std::to_string(i + 1);
        Play(name, returns[i] + 3, script.string());
        const int after = kFrames - loads[2][0]["frame"].get<int>();
        const nlohmann::json fresh =
            Launch(name, "fresh" + std::to_string(i + 1), loads[0][0]["frame"].get<int>() + after);
        ExpectSameZoo(loads[1 + static_cast<size_t>(i)], fresh, name);
        if (i == 1) {
            nlohmann::json rebuiltEnd = run["atEnd"], freshEnd = fresh["atEnd"];
            rebuiltEnd.erase("frame");
            freshEnd.erase("frame");
            EXPECT_EQ(rebuiltEnd, freshEnd)
                << "rebuilt: " << rebuiltEnd.dump() << "\nfresh:   " << freshEnd.dump();
        }
    }
    // Nothing was won: the saved gold and diamonds are the new game's.
    EXPECT_EQ(loads[2][0]["gold"], loads[0][0]["gold"]);
    EXPECT_EQ(run["diamonds"], loads[0][0]["diamonds"]);
}

TEST_F(MiniGameRoundTrip, WonLostAndBackTwiceTheZooIsAFreshLaunchOfTheSave) {
    const nlohmann::json before = StoredRecord(Dir("new"));
    const nlohmann::json run = Play("play", kRunFrames);
    const std::string log = ReadText(Dir("play") / "player.log");
    EXPECT_EQ(log.find("[Exception]"), std::string::npos) << log;
    EXPECT_EQ(log.find("cannot click"), std::string::npos) << "a scripted click missed:\n" << log;
    // What the play did with this seed: one win, then two losses.
    ASSERT_EQ(Count(log, "游戏胜利"), 1) << "level 1 was not won by the drags\n" << log;
    ASSERT_EQ(Count(log, "游戏结束"), 2) << "the second visit did not lose twice\n" << log;
    EXPECT_EQ(Count(log, "初始化游戏"), 3);
    const auto loads = Loads(run);
    ASSERT_EQ(loads.size(), 3u) << "launch and two returns: " << run.dump(1);

    // The reward: what the saved game holds at the entry and at the way back.
    const nlohmann::json entered = Play("entered", kEnterClick + 4);
    const nlohmann::json back1 = Play("back1", kFirstReturnClick + 3);
    const nlohmann::json savedIn = StoredRecord(Dir("entered"));
    const nlohmann::json savedBack = StoredRecord(Dir("back1"));
    ASSERT_TRUE(savedIn.contains("playerZoo"));
    ASSERT_TRUE(savedBack.contains("playerZoo"));
    EXPECT_EQ(std::stoll(savedBack["playerZoo"]["coin"].get<std::string>()),
              std::stoll(savedIn["playerZoo"]["coin"].get<std::string>()) + 120)
        << "the gold shown on the victory page was not paid";
    const int diamonds =
        savedBack["playerZoo"]["diamond"].get<int>() - before["playerZoo"]["diamond"].get<int>();
    EXPECT_GE(diamonds, 1);
    EXPECT_LT(diamonds, 3);
    EXPECT_EQ(run["diamonds"].get<int>(), savedBack["playerZoo"]["diamond"].get<int>());
    EXPECT_EQ(Loads(entered).size(), 1u);

    // Each zoo built on return against a fresh launch from the save it was built from.
    const nlohmann::json back2 = Play("back2", kSecondReturnClick + 3);
    // As long after their launch's zoo load as the play ran on after its last return.
    const int after = kRunFrames - loads[2][0]["frame"].get<int>();
    const int loadAt = loads[0][0]["frame"].get<int>();
    const nlohmann::json fresh1 = Launch("back1", "fresh1", loadAt + after);
    const nlohmann::json fresh2 = Launch("back2", "fresh2", loadAt + after);
    ExpectSameZoo(loads[1], fresh1, "first return");
    ExpectSameZoo(loads[2], fresh2, "second return");
    EXPECT_EQ(loads[2][0]["gold"], loads[1][0]["gold"]) << "the lost levels paid something";
    // Well after the last return: the same pages as a fresh launch shows, the mini-game's gone.
    EXPECT_EQ(run["atEnd"]["pages"], fresh2["atEnd"]["pages"]);
    EXPECT_EQ(run["atEnd"]["sceneRoots"], fresh2["atEnd"]["sceneRoots"]);
    EXPECT_EQ(run["levels"], fresh2["levels"]);
    const std::string freshLog = ReadText(Dir("fresh2") / "player.log");
    EXPECT_EQ(freshLog.find("[Exception]"), std::string::npos) << freshLog;
}

}  // namespace
