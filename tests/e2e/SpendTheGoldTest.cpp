// A zoo past its tutorial spends its gold through the building pages, driven by the committed
// input script: every purchase shows in the report's levels and took exactly the cost the pages
// show (the economy's cost of the level it was bought from).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "GameProcess.h"
#include "TempDir.h"
#include "config/ticketConfig.h"
#include "engine/core/PngWriter.h"
#include "framework/BigInteger.h"
#include "game/modules/EntryGateModule.h"
#include "game/modules/ParkingCenter.h"

namespace fs = std::filesystem;

namespace {

using namespace e2e;

// Rewrites the saved game in the preferences store: past the tutorial, with that much gold.
bool FinishTutorial(const fs::path& dataDir, const std::string& gold) {
    auto record = StoredRecord<nlohmann::ordered_json>(dataDir);
    if (!record.is_object()) return false;
    record["playerZoo"]["isGuide"] = false;
    record["playerZoo"]["coin"] = gold;
    return StoreRecord(dataDir, record);
}

TEST(SpendTheGold, TheScriptedPurchasesShowInTheLevelsAndEachTookTheCostShown) {
    testsupport::TempDir d{"zoo-spend"};
    const fs::path data = d.path / "data";
    ASSERT_EQ(RunGame({"--headless", "--frames", "5", "--data-dir", data.string()}), 0);
    ASSERT_TRUE(FinishTutorial(data, "200000"));
    const fs::path report = d.path / "r.json";
    const fs::path shot = d.path / "s.png";
    ASSERT_EQ(RunGame({"--headless", "--seconds", "600", "--seed", "1", "--data-dir", data.string(),
                       "--script", std::string(ZOO_SOURCE_DIR) + "/tests/e2e/scripts/spend_the_gold.json",
                       "--report", report.string(), "--screenshot", shot.string()}),
              0);
    std::ifstream in(report);
    const nlohmann::json r = nlohmann::json::parse(in);

    // What was bought, in order, and what it took.
    struct Bought {
        std::string what;
        int level;
        BigInteger paid;
    };
    std::vector<Bought> bought;
    for (const auto& p : r["purchases"])
        bought.push_back({p["what"], p["level"], BigInteger::Parse(p["paid"].get<std::string>())});
    ASSERT_GE(bought.size(), 6u);
    int ticket = 1, gates = 1, spaces = 1, carSpawn = 1;
    for (const Bought& b : bought) {
        SCOPED_TRACE(b.what + " " + std::to_string(b.level));
        if (b.what == "ticket") {
            EXPECT_EQ(b.level, ticket + 1);
            EXPECT_EQ(b.paid, EntryGateModule::GetUpGradeConsumption(ticket));
            ticket = b.level;
        } else if (b.what == "gates") {
            EXPECT_EQ(b.level, gates + 1);
            EXPECT_EQ(b.paid,
                      BigInteger::Parse(Config::ticketConfig::getInstace().getCell(gates - 1)->number));
            gates = b.level;
        } else if (b.what == "carParkSpaces") {
            EXPECT_EQ(b.level, spaces + 1);
            EXPECT_EQ(b.paid, ParkingCenter::GetUpGradeNumberConsumption(spaces));
            spaces = b.level;
        } else if (b.what == "carParkSpawn") {
            EXPECT_EQ(b.level, carSpawn + 1);
            EXPECT_EQ(b.paid, ParkingCenter::GetUpGradeEnterCarSpawnConsumption(carSpawn));
            carSpawn = b.level;
        } else {
            ADD_FAILURE() << "the script buys nothing else";
        }
    }
    // Three clicks on the ticket price, one second gate; clicks and held presses on the car park.
    EXPECT_EQ(ticket, 4);
    EXPECT_EQ(gates, 2);
    EXPECT_GT(spaces, 2) << "the held press bought more than the click";
    EXPECT_GT(carSpawn, 2);
    const nlohmann::json& levels = r["levels"];
    EXPECT_EQ(levels["ticket"], ticket);
    EXPECT_EQ(levels["gates"].size(), 2u);
    EXPECT_EQ(levels["carPark"]["spaces"], spaces);
    EXPECT_EQ(levels["carPark"]["carSpawn"], carSpawn);
    EXPECT_EQ(levels["carPark"]["profit"], 1);
    EXPECT_GT(r["visitors"]["checkedIn"].get<int>(), 0);

    const std::string log = ReadText(data / "player.log");
    EXPECT_EQ(log.find("[Exception]"), std::string::npos) << log;
    EXPECT_EQ(log.find("cannot"), std::string::npos) << "every scripted widget was there";
    std::ifstream png(shot, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(png)), {});
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(engine::PngWriter::Decode(bytes, w, h, rgba));
}

}  // namespace
