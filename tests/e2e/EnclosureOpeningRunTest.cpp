// A saved game with stars and gold to spare, played headless through the committed scripts: the
// next enclosures are opened through their opening pages and showcases, an enclosure is raised to
// the level that brings its next animal, and a restart finds the zoo as it was left.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "GameProcess.h"
#include "TempDir.h"
#include "engine/core/PngWriter.h"

namespace fs = std::filesystem;

namespace {

using namespace e2e;

std::vector<uint8_t> Picture(const fs::path& file, int& w, int& h) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), {});
    std::vector<uint8_t> rgba;
    w = h = 0;
    engine::PngWriter::Decode(png, w, h, rgba);
    return rgba;
}

nlohmann::ordered_json* Enclosure(nlohmann::ordered_json& zoo, int id) {
    for (auto& e : zoo["littleZooModuleDatas"])
        if (e["littleZooID"] == id) return &e;
    return nullptr;
}

std::string Script(const char* name) {
    return std::string(ZOO_SOURCE_DIR) + "/tests/e2e/scripts/" + name;
}

class EnclosureOpeningRun : public ::testing::Test {
  protected:
    // A zoo after its tutorial: the first enclosure one level before its second animal, stars
    // for the next four enclosures, gold to spare, and no time away to pay for.
    void SetUp() override {
        data = dir.path / "data";
        ASSERT_EQ(RunGame({"--headless", "--frames", "1", "--data-dir", data.string()}), 0);
        nlohmann::ordered_json record = StoredRecord<nlohmann::ordered_json>(data);
        ASSERT_TRUE(record.contains("playerZoo"));
        nlohmann::ordered_json& zoo = record["playerZoo"];
        zoo["isGuide"] = false;
        zoo["coin"] = "1" + std::string(40, '0');
        zoo["star"] = 200;
        zoo["isShowAnimalCultivate"] = true;
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        zoo["lastLogoutTime"] =
            (std::chrono::duration_cast<std::chrono::seconds>(now).count() + 62135596800LL) * 10000000LL;
        ASSERT_NE(Enclosure(zoo, 1001), nullptr);
        (*Enclosure(zoo, 1001))["littleZooTicketsLevel"] = 24;
        ASSERT_TRUE(StoreRecord(data, record));
    }

    testsupport::TempDir dir{"zoo-e2e-open"};
    fs::path data;
};

TEST_F(EnclosureOpeningRun, OpeningsAndTheNewAnimalAreKeptAndARestartFindsTheExitWhereItWas) {
    const fs::path report = dir.path / "r.json";
    const fs::path before = dir.path / "before.png";
    ASSERT_EQ(RunGame({"--headless", "--frames", "2110", "--seed", "3", "--data-dir", data.string(),
                       "--script", Script("open_enclosures.json"), "--report", report.string(),
                       "--screenshot", before.string()}),
              0);
    const nlohmann::json r = ReadJson(report);
    std::map<int, int> tickets;
    for (const auto& e : r["levels"]["enclosures"])
        tickets[e["id"].get<int>()] = e["ticket"].get<int>();
    EXPECT_EQ(tickets[1001], 25) << "raised to the stage of its next animal";
    for (int id : {1002, 1003, 1004, 1005})
        EXPECT_EQ(tickets[id], 1) << id << " opened";
    // Opening 1005 completed the second group: the third group's enclosures joined, closed.
    for (int id : {1011, 1012, 1013})
        EXPECT_EQ(tickets.count(id), 1u) << id;
    EXPECT_EQ(r["stars"], 201) << "the stage's star; openings need stars but take none";

    nlohmann::ordered_json record = StoredRecord<nlohmann::ordered_json>(data);
    const auto& animals = record["playerZoo"]["playerAnimal"];
    const auto& ids = animals["animalID"];
    int state = -1;
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == "10102") state = animals["littleAnimalList"][i]["animalState"].get<int>();
    EXPECT_EQ(state, 2) << "the new animal is owned";
    EXPECT_EQ((*Enclosure(record["playerZoo"], 1002))["littleZooTicketsLevel"], 1);

    // Looked at from the same place after a restart, the zoo, its new part and the exit area
    // beyond it stand where they stood; only visitors and animals have moved.
    const fs::path after = dir.path / "after.png";
    ASSERT_EQ(RunGame({"--headless", "--frames", "540", "--seed", "3", "--data-dir", data.string(),
                       "--script", Script("look_at_1011.json"), "--screenshot", after.string()}),
              0);
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    const std::vector<uint8_t> a = Picture(before, w1, h1);
    const std::vector<uint8_t> b = Picture(after, w2, h2);
    ASSERT_EQ(w1, w2);
    ASSERT_EQ(h1, h2);
    ASSERT_GT(w1, 0);
    int differ = 0, counted = 0;
    // The whole view but the interface: the currency bar, and the corners where buttons come and go.
    auto interface = [w1, h1](int x, int y) {
        return y < h1 * 9 / 100 || (x > w1 * 2 / 3 && y < h1 * 37 / 100) || (x < w1 / 3 && y > h1 * 88 / 100);
    };
    for (int y = 0; y < h1; ++y)
        for (int x = 0; x < w1; ++x) {
            if (interface(x, y)) continue;
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w1) + static_cast<size_t>(x)) * 4;
            int d = 0;
            for (int c = 0; c < 3; ++c)
                d = std::max(d, std::abs(a[i + static_cast<size_t>(c)] - b[i + static_cast<size_t>(c)]));
            differ += d > 8;
            ++counted;
        }
    EXPECT_LT(differ, counted / 50) << differ << " of " << counted << " pixels differ";
}

}  // namespace
