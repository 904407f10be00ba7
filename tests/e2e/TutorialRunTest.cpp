// The real executable, headless, from an empty data directory through the whole tutorial by the
// committed script, then started again an hour later.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "GameProcess.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

using namespace e2e;

// The analytics events of a run, one JSON object each.
std::vector<nlohmann::json> Events(const fs::path& dataDir) {
    std::vector<nlohmann::json> out;
    std::istringstream lines(ReadText(dataDir / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

int CountEvent(const std::vector<nlohmann::json>& events, const std::string& name) {
    int n = 0;
    for (const nlohmann::json& e : events)
        n += e["service"] == "named" && e["event"] == name;
    return n;
}

const std::string kScript = std::string(ZOO_SOURCE_DIR) + "/tests/e2e/tutorial.json";
constexpr int64_t kTicksPerSecond = 10'000'000;

TEST(TutorialRun, TheScriptPlaysTheTutorialToItsEndAndAnHourAwayIsPaidOnTheNextStart) {
    testsupport::TempDir d{"zoo-tutorial"};
    const fs::path data = d.path / "data";
    // Analytics are written only with the player's consent: a new game whose player has given it.
    ASSERT_EQ(RunGame({"--headless", "--frames", "1", "--data-dir", data.string()}), 0);
    nlohmann::json fresh = StoredRecord(data);
    ASSERT_TRUE(fresh.is_object());
    fresh["isConsent"] = true;
    ASSERT_TRUE(StoreRecord(data, fresh));
    ASSERT_EQ(RunGame({"--headless", "--seconds", "90", "--seed", "7", "--script", kScript, "--data-dir",
                       data.string(), "--report", (d.path / "first.json").string()}),
              0);
    // Offline time is measured on the wall clock: from the first run's quit to the second's load.
    const auto firstEnded = std::chrono::steady_clock::now();
    const std::string log = ReadText(data / "player.log");
    EXPECT_EQ(log.find("show page error"), std::string::npos) << log;
    EXPECT_EQ(log.find("[Exception]"), std::string::npos) << log;
    EXPECT_EQ(log.find("cannot click"), std::string::npos) << "every click of the script lands\n" << log;

    nlohmann::json record = StoredRecord(data);
    ASSERT_TRUE(record.is_object());
    EXPECT_FALSE(record["playerZoo"]["isGuide"].get<bool>()) << "the tutorial is over";
    const std::vector<nlohmann::json> events = Events(data);
    EXPECT_EQ(CountEvent(events, "TutorialGuide_Start"), 1);
    EXPECT_EQ(CountEvent(events, "TutorialGuide_Complete"), 1);
    // The timed ad button appeared after the end: the script's tap on it went through.
    int touristClicks = 0;
    for (const nlohmann::json& e : events)
        touristClicks += e["event"] == "UIMain:clicked:TouristButton";
    EXPECT_EQ(touristClicks, 1);

    // An hour away.
    const int64_t out = record["playerZoo"]["lastLogoutTime"].get<int64_t>();
    record["playerZoo"]["lastLogoutTime"] = out - 3600 * kTicksPerSecond;
    ASSERT_TRUE(StoreRecord(data, record));
    ASSERT_EQ(RunGame({"--headless", "--seconds", "10", "--seed", "7", "--data-dir", data.string(),
                       "--report", (d.path / "second.json").string()}),
              0);
    const double sinceFirst =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - firstEnded).count();
    const nlohmann::json second = nlohmann::json::parse(ReadText(d.path / "second.json"));
    EXPECT_GE(second["offlineSeconds"].get<double>(), 3600.0 - 120.0 - 1.0);
    EXPECT_LE(second["offlineSeconds"].get<double>(), 3600.0 - 120.0 + sinceFirst + 1.0);
    int opened = 0;
    for (const nlohmann::json& e : Events(data))
        opened += e["event"] == "UIMain" && e["params"].value("opened", std::string()) == "OpenOfflinePage";
    EXPECT_GE(opened, 1) << "the welcome-back page opened";
    EXPECT_EQ(ReadText(data / "player.log").find("show page error"), std::string::npos);
}

}  // namespace
