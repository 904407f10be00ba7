// The double-revenue hour in the real executable: bought with six videos of the double-bonus page,
// and resumed after a restart without the page being opened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "TempDir.h"
#include "ads/UIX2ButtonManager.h"
#include "engine/services/PlayerPrefs.h"
#include "framework/BigInteger.h"
#include "game/core/save/DateTime.h"

namespace fs = std::filesystem;

namespace {

using namespace e2e;

struct RunResult {
    BigInteger gold;
    BigInteger incomePerMinute;
    // What the preferences hold after the run.
    bool hourStored = false;
    float secondsToEnd = 0.0f;
};

// A zoo past its tutorial (a new one waits in it, paused): a first short run makes the game.
void FinishTutorial(const fs::path& dir) {
    ASSERT_EQ(RunGame({"--headless", "--frames", "1", "--data-dir", (dir / "data").string()}), 0);
    engine::PlayerPrefs::OpenFile(dir / "data");
    nlohmann::ordered_json record =
        nlohmann::ordered_json::parse(engine::PlayerPrefs::GetString("PlayerData"));
    record["playerZoo"]["isGuide"] = false;
    engine::PlayerPrefs::SetString("PlayerData", record.dump());
    EXPECT_TRUE(engine::PlayerPrefs::Save());
    engine::PlayerPrefs::Close();
}

RunResult Play(const fs::path& dir, const std::string& script, int seconds) {
    std::vector<std::string> args = {"--headless",
                                     "--seconds",
                                     std::to_string(seconds),
                                     "--seed",
                                     "7",
                                     "--data-dir",
                                     (dir / "data").string(),
                                     "--report",
                                     (dir / "r.json").string()};
    if (!script.empty()) {
        args.push_back("--script");
        args.push_back(std::string(ZOO_SOURCE_DIR) + "/tests/e2e/scripts/" + script);
    }
    EXPECT_EQ(RunGame(args), 0);
    std::ifstream in(dir / "r.json");
    const nlohmann::json r = nlohmann::json::parse(in);
    RunResult run{BigInteger::Parse(r["gold"].get<std::string>()),
                  BigInteger::Parse(r["incomePerMinute"].get<std::string>())};
    engine::PlayerPrefs::OpenFile(dir / "data");
    run.hourStored = engine::PlayerPrefs::HasKey(UIX2ButtonManager::kStartTimeKey);
    run.secondsToEnd = engine::PlayerPrefs::GetFloat(UIX2ButtonManager::kSecondsToEndKey, -1.0f);
    engine::PlayerPrefs::Close();
    return run;
}

// Six videos, then ten minutes: against the same run without them, the gold is up by the reward
// (300 times the income), the hour's payments (a sixtieth of the income for each second of it) and
// what the ad boost of the six views added to the zoo's own earnings.
TEST(DoubleRevenueRun, SixVideosThenTenMinutesPayTheRewardAndTheHoursShareOfTheIncome) {
    testsupport::TempDir withVideos{"zoo-x2"};
    testsupport::TempDir without{"zoo-x2"};
    FinishTutorial(withVideos.path);
    FinishTutorial(without.path);
    const RunResult a = Play(withVideos.path, "double-bonus-six-videos.json", 660);
    const RunResult b = Play(without.path, "double-bonus-no-videos.json", 660);
    EXPECT_FALSE(b.hourStored);
    ASSERT_TRUE(a.hourStored);
    const double hourSeconds = 3600.0 - a.secondsToEnd;
    EXPECT_GT(hourSeconds, 600.0) << "the hour ran for the last ten minutes and more";
    EXPECT_LT(hourSeconds, 630.0);

    const BigInteger reward = a.incomePerMinute * BigInteger(300);
    // One payment a second: the income once more, a sixtieth at a time.
    const BigInteger hourShare = a.incomePerMinute * BigInteger(static_cast<long>(hourSeconds)) / 60L;
    const BigInteger gain = a.gold - b.gold;
    const BigInteger beyond = gain - reward - hourShare;
    EXPECT_GE(beyond, BigInteger(-a.incomePerMinute))
        << "gain " << gain << ", reward " << reward << ", hour " << hourShare;
    // The rest is the ad boost doubling the zoo's own earnings: at most what the zoo earned alone.
    EXPECT_LE(beyond, b.gold) << "gain " << gain << ", reward " << reward << ", hour " << hourShare;
    EXPECT_GT(b.incomePerMinute, BigInteger(0));
}

// A restart ten minutes into the hour: the hour goes on with fifty minutes left, paying every
// second, though nobody opens the double-bonus page.
TEST(DoubleRevenueRun, ARestartTenMinutesInResumesWithFiftyMinutesLeftWithoutThePage) {
    testsupport::TempDir resumed{"zoo-x2"};
    testsupport::TempDir plain{"zoo-x2"};
    FinishTutorial(resumed.path);
    FinishTutorial(plain.path);
    engine::PlayerPrefs::OpenFile(resumed.path / "data");
    engine::PlayerPrefs::SetString(
        UIX2ButtonManager::kStartTimeKey,
        UIX2ButtonManager::FormatDateTime(DateTime::NowTicks() - 10 * 60 * DateTime::TicksPerSecond));
    engine::PlayerPrefs::Close();

    const RunResult a = Play(resumed.path, "", 120);
    const RunResult b = Play(plain.path, "", 120);
    ASSERT_TRUE(a.hourStored);
    // 3000 s at the restart, less the two minutes played (and the start-up's few wall seconds).
    EXPECT_GT(a.secondsToEnd, 3000.0f - 120.0f - 30.0f);
    EXPECT_LE(a.secondsToEnd, 3000.0f - 110.0f);
    EXPECT_EQ(a.incomePerMinute, b.incomePerMinute) << "no boost of the zoo's own";
    const BigInteger gain = a.gold - b.gold;
    const double hourSeconds = 3000.0 - a.secondsToEnd;
    const BigInteger hourShare = a.incomePerMinute * BigInteger(static_cast<long>(hourSeconds)) / 60L;
    EXPECT_GT(gain, BigInteger(0));
    EXPECT_LE(BigInteger::Abs(gain - hourShare), a.incomePerMinute)
        << "gain " << gain << ", hour " << hourShare;
}

}  // namespace
