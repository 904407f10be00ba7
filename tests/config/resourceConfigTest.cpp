/*
 * Checks the rows of the resource table against hand-written expectations and against rules that
 * hold for the table as a whole. The parameterised test fetches single rows by id through Row and
 * compares their fields, while the other tests walk AllData from front to back and look at counts,
 * neighbours and path patterns. Everything is read from the one shared resourceConfig instance and
 * nothing is written to it, so the tests need no set order. The order of AllData is itself under
 * test, so a resorted table fails even when its rows are unchanged.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/resourceConfig.h"

namespace {

using Config::resourceCell;
using Config::resourceConfig;

// Throws when getCell gives null, so an absent id fails its own test with the id in the message
// instead of being dereferenced. The reference points at the table's row, not at a copy.
const resourceCell& Row(int id) {
    const resourceCell* row = resourceConfig::getInstace().getCell(id);
    if (row == nullptr) throw std::runtime_error("no resource row " + std::to_string(id));
    return *row;
}

// Cases are filled by position, so the order of the fields is part of the contract: the last two
// numbers are both floats, and swapping them still compiles. For id 2601 they read as zoomratio
// 0.5 and yoffset 3.0.
struct ResourceCase {
    int id;
    std::string remarks;
    int restype;
    std::string templatepath, texturepath;
    float zoomratio, yoffset;
};

class resourceConfigRows : public ::testing::TestWithParam<ResourceCase> {};

TEST_P(resourceConfigRows, HoldsTheResourceValues) {
    const ResourceCase& c = GetParam();
    const resourceCell& r = Row(c.id);
    EXPECT_EQ(r.remarks, c.remarks);
    EXPECT_EQ(r.restype, c.restype);
    // Load type 1 and zero X and Z offsets are common to the cases listed, so they are literals
    // here; a row that differs would need its own field in ResourceCase.
    EXPECT_EQ(r.loadtype, 1);
    EXPECT_EQ(r.templatepath, c.templatepath);
    EXPECT_EQ(r.texturepath, c.texturepath);
    // Compared exactly, without tolerance, so the expected values must be float literals: 0.6f and
    // the double 0.6 are different numbers.
    EXPECT_EQ(r.zoomratio, c.zoomratio);
    EXPECT_EQ(r.Xoffset, 0.0f);
    EXPECT_EQ(r.Yoffset, c.yoffset);
    EXPECT_EQ(r.Zoffset, 0.0f);
}

// A sample of the table, not all of it. It favours the edges of id runs, such as 101 and 110, and
// places where the naming changes, such as 16 (Car_Truck_04) and 17 (che_01).
INSTANTIATE_TEST_SUITE_P(
    Rows, resourceConfigRows,
    ::testing::Values(
        ResourceCase{1, "小汽车", 1, "prefabs/Probe/Car_bus_001", "", -1.0f, 0.0f},
        ResourceCase{5, "小汽车", 1, "prefabs/Probe/Car_Coupe_01", "", -1.0f, 0.0f},
        ResourceCase{16, "小汽车", 1, "prefabs/Probe/Car_Truck_04", "", -1.0f, 0.0f},
        ResourceCase{17, "小汽车", 1, "prefabs/Probe/che_01", "", -1.0f, 0.0f},
        ResourceCase{24, "小汽车", 1, "prefabs/Probe/che_08", "", -1.0f, 0.0f},
        ResourceCase{101, "游客", 2, "prefabs/people/npc_01", "", -1.0f, 0.0f},
        ResourceCase{110, "游客", 2, "prefabs/people/npc_10", "", -1.0f, 0.0f},
        ResourceCase{201, "老虎栏0级", 3, "prefabs/Probe/xweilan_1001_0", "", -1.0f, 0.0f},
        ResourceCase{206, "老虎栏5级", 3, "prefabs/Probe/xweilan_1001_5", "", -1.0f, 0.0f},
        ResourceCase{603, "鳄鱼栏2级", 3, "prefabs/Probe/xweilan_1005_2", "", -1.0f, 0.0f},
        ResourceCase{701, "兽脚龙栏0级", 3, "prefabs/Probe/weilan_close03", "", -1.0f, 0.0f},
        ResourceCase{704, "兽脚龙栏3级", 3, "prefabs/Probe/weilan_lv3_01A", "", -1.0f, 0.0f},
        ResourceCase{802, "蜥脚龙栏1级", 3, "prefabs/Probe/weilan_1006_1", "", -1.0f, 0.0f},
        ResourceCase{906, "角龙栏5级", 3, "prefabs/Probe/weilan_1007_5", "", -1.0f, 0.0f},
        // Resource ids and enclosure ids are separate numbers: 1006 is enclosure 1009's top model.
        ResourceCase{1006, "剑龙栏5级", 3, "prefabs/Probe/weilan_1007_5", "", -1.0f, 0.0f},
        ResourceCase{1104, "甲龙栏3级", 3, "prefabs/Probe/weilan_1006_3", "", -1.0f, 0.0f},
        ResourceCase{1201, "袋鼠栏0级", 3, "prefabs/Probe/weilan_close01", "", -1.0f, 0.0f},
        ResourceCase{1502, "犀牛栏1级", 3, "prefabs/Probe/weilan_lv1_01B", "", -1.0f, 0.0f},
        ResourceCase{1601, "大象栏0级", 3, "prefabs/Probe/weilan_close02", "", -1.0f, 0.0f},
        ResourceCase{1805, "鹦鹉栏4级", 3, "prefabs/Probe/weilan_lv4_01A", "", -1.0f, 0.0f},
        ResourceCase{2106, "天鹅栏5级", 3, "prefabs/Probe/weilan_lv5_01B", "", -1.0f, 0.0f},
        ResourceCase{2201, "华南虎", 4, "prefabs/Animal/animal_001b", "textures/animal_001b", 0.6f, 0.0f},
        ResourceCase{2302, "东加拿大狼", 4, "prefabs/Animal/animal_008b", "textures/animal_008b", 0.7f, 0.0f},
        // Six animals wear a sibling's model.
        ResourceCase{2401, "美洲狮", 4, "prefabs/Animal/animal_003d", "textures/animal_003d", 0.6f, 0.0f},
        ResourceCase{2402, "克鲁格狮", 4, "prefabs/Animal/animal_003b", "textures/animal_003b", 0.5f, 0.0f},
        ResourceCase{2403, "亚洲狮", 4, "prefabs/Animal/animal_003a", "textures/animal_003a", 0.5f, 0.0f},
        ResourceCase{2601, "美洲鳄", 4, "prefabs/Animal/animal_012a", "textures/animal_012a", 0.5f, 3.0f},
        ResourceCase{2605, "奥利诺科鳄", 4, "prefabs/Animal/animal_012c", "textures/animal_012c", 0.5f, 3.0f},
        ResourceCase{2703, "双冠龙", 4, "prefabs/Animal/animal_016a", "textures/animal_016a", 1.0f, 0.0f},
        ResourceCase{2801, "马门溪龙", 4, "prefabs/Animal/animal_015b", "textures/animal_015b", 0.1f, 0.0f},
        ResourceCase{3105, "多刺甲龙", 4, "prefabs/Animal/animal_021e", "textures/animal_021e", 0.25f, 0.0f},
        ResourceCase{3204, "岩大袋鼠", 4, "prefabs/Animal/animal_007e", "textures/animal_007e", 0.65f, 0.0f},
        ResourceCase{3205, "红大袋鼠", 4, "prefabs/Animal/animal_007d", "textures/animal_007d", 0.65f, 0.0f},
        ResourceCase{3401, "梅花鹿", 4, "prefabs/Animal/animal_010d", "textures/animal_010d", 0.6f, 0.0f},
        ResourceCase{3402, "泽鹿", 4, "prefabs/Animal/animal_010e", "textures/animal_010e", 0.6f, 0.0f},
        ResourceCase{3404, "白唇鹿", 4, "prefabs/Animal/animal_010c", "textures/animal_010c", 0.6f, 0.0f},
        ResourceCase{3502, "苏门答腊犀牛", 4, "prefabs/Animal/animal_006c", "textures/animal_006c", 0.8f,
                     0.0f},
        ResourceCase{3504, "白犀牛", 4, "prefabs/Animal/animal_006b", "textures/animal_006b", 0.6f, 0.0f},
        ResourceCase{4105, "大天鹅", 4, "prefabs/Animal/animal_020e", "textures/animal_020e", 1.0f, 0.0f},
        ResourceCase{5001, "场景结尾资源", 5, "prefabs/Probe/end", "", -1.0f, 0.0f},
        ResourceCase{5002, "场景组3地块资源", 5, "prefabs/Probe/kuozhan_03", "", -1.0f, 0.0f},
        ResourceCase{5004, "场景组5地块资源", 5, "prefabs/Probe/kuozhan_01", "", -1.0f, 0.0f},
        ResourceCase{5007, "场景组8地块资源", 5, "prefabs/Probe/kuozhan_06", "", -1.0f, 0.0f},
        ResourceCase{5008, "场景默认开启第二组地块", 5, "prefabs/Probe/kuozhan_07", "", -1.0f, 0.0f},
        ResourceCase{6001, "摆渡车", 6, "prefabs/Probe/Car_bus_001", "", -1.0f, 0.0f},
        ResourceCase{7001, "动物展示预制体", 7, "prefabs/Probe/Animal_1", "", -1.0f, 0.0f},
        ResourceCase{8001, "轮船模型资源路径", 8, "prefabs/Probe/boat", "", -1.0f, 0.0f},
        ResourceCase{9001, "停车场第1组", 9, "prefabs/Probe/parking_lvl_1", "", -1.0f, 0.0f},
        ResourceCase{9008, "停车场第8组", 9, "prefabs/Probe/parking_lvl_8", "", -1.0f, 0.0f},
        ResourceCase{9100, "游客照相特效资源", 10, "prefabs/Effect/Fx_Camera", "", -1.0f, 0.0f},
        ResourceCase{9101, "游客招手特效资源", 11, "prefabs/Effect/Fx_Love", "", -1.0f, 0.0f},
        ResourceCase{9201, "动物升级特效", 12, "prefabs/Effect/Fx_AnimalUp", "", -1.0f, 0.0f},
        ResourceCase{9301, "游客观光愤怒表情", 13, "prefabs/Expression/AngerExpression", "", -1.0f, 0.0f}));

TEST(resourceConfigTest, KindsHaveTheirRowCountsAndIdOrder) {
    // Each vector keeps the order in which AllData is walked, so an index into it is a row's
    // position among its own kind.
    std::map<int, std::vector<int>> byKind;
    for (const auto& [key, row] : resourceConfig::getInstace().AllData)
        byKind[row->restype].push_back(std::stoi(key));
    // The counts add up to 277 rows.
    const std::map<int, size_t> counts = {{1, 24}, {2, 10}, {3, 120}, {4, 100}, {5, 8},  {6, 1}, {7, 1},
                                          {8, 1},  {9, 8},  {10, 1},  {11, 1},  {12, 1}, {13, 1}};
    // Has to come before the loop, because byKind[kind] inserts an empty vector for a kind that is
    // absent. With equal sizes and a non-zero count found for each expected kind, no unexpected
    // kind can be present.
    ASSERT_EQ(byKind.size(), counts.size());
    for (const auto& [kind, count] : counts)
        EXPECT_EQ(byKind[kind].size(), count) << kind;
    // The lion models are listed second variant first.
    const std::vector<int>& animals = byKind[4];
    // The range is half-open: it takes the eleventh and twelfth animals, after the first ten.
    EXPECT_EQ(std::vector<int>(animals.begin() + 10, animals.begin() + 12), (std::vector<int>{2402, 2401}));
}

TEST(resourceConfigTest, LionModelsAreMetSecondVariantFirst) {
    const auto& data = resourceConfig::getInstace().AllData;
    // -1 stands for not found. If 2401 were absent, -1 could not equal at2402 + 1, so the
    // neighbour check would fail as well.
    int at2401 = -1, at2402 = -1;
    for (int i = 0; i < data.Count(); ++i) {
        if (data.KeyAt(i) == "2401") at2401 = i;
        if (data.KeyAt(i) == "2402") at2402 = i;
    }
    // Stops the test here, since the position is used below to index its neighbour.
    ASSERT_GE(at2402, 0);
    EXPECT_EQ(at2401, at2402 + 1);
    EXPECT_EQ(data.KeyAt(at2402 - 1), "2305");
    // Compares addresses: lookup by number and by text must lead to the same row object, not to
    // two equal ones.
    EXPECT_EQ(resourceConfig::getInstace().getCell(2401), resourceConfig::getInstace().getCell("2401"));
}

TEST(resourceConfigTest, ExactlySeventeenTemplatesNameACarInTableOrder) {
    std::vector<int> cars;
    // The search is case-sensitive and matches anywhere in the path, so Car_bus_001 counts while
    // che_01 and Fx_Camera do not.
    for (const auto& [key, row] : resourceConfig::getInstace().AllData)
        if (row->templatepath.find("Car") != std::string::npos) cars.push_back(std::stoi(key));
    std::vector<int> expected;
    for (int id = 1; id <= 16; ++id)
        expected.push_back(id);
    // The sixteen ids above and this one make seventeen. Comparing whole vectors also fixes the
    // order, with 6001 last.
    expected.push_back(6001);
    EXPECT_EQ(cars, expected);
}

TEST(resourceConfigTest, OnlyAnimalsHaveTexturesAndShowcaseScale) {
    for (const auto& [key, row] : resourceConfig::getInstace().AllData) {
        const bool animal = row->restype == 4;
        // With a start position of 0, rfind can match only at the beginning, which makes this a
        // starts-with test.
        EXPECT_EQ(row->templatepath.rfind("prefabs/", 0), 0u) << key;
        // Works both ways: an animal without a texture fails, and so does any other row that has
        // one.
        EXPECT_EQ(row->texturepath.empty(), !animal) << key;
        if (animal) {
            EXPECT_GT(row->zoomratio, 0.0f) << key;
            // Strips the two different prefixes and compares what is left:
            // prefabs/Animal/animal_001b and textures/animal_001b both leave animal_001b.
            EXPECT_EQ(row->templatepath.substr(std::string("prefabs/Animal/").size()),
                      row->texturepath.substr(std::string("textures/").size()))
                << key;
        } else {
            // Rows of other kinds hold -1, which cannot be mistaken for an animal's scale, as that
            // must be above zero.
            EXPECT_EQ(row->zoomratio, -1.0f) << key;
        }
    }
}

}  // namespace
