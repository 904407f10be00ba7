/*
 * Pins the contents of the configuration tables for ticket gates, exit gates, parking, enclosure
 * groups, visitor actions and walking paths. Rows are fetched from each table's shared instance by
 * key, or walked in table order, and compared with literal values or with a rule that ties a
 * column to the key. Some checks go across rows: groups may not share an enclosure and no pair of
 * path ends may repeat. Since the tests hold copies of the values, a deliberate change to a table
 * has to be made here as well.
 */
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "config/exitgateConfig.h"
#include "config/groupConfig.h"
#include "config/npcactionConfig.h"
#include "config/parkingConfig.h"
#include "config/pathConfig.h"
#include "config/ticketConfig.h"

namespace {

using Config::exitgateConfig;
using Config::groupConfig;
using Config::npcactionConfig;
using Config::parkingConfig;
using Config::pathConfig;
using Config::ticketConfig;
using V = std::vector<int>;

// The stages, rewards and stars are parallel lists of 21 entries: position i in one belongs to
// position i in the others, so stage 10 goes with reward 3003 and one star. The ticket gates and
// the parking row are both compared with these lists.
const V kGateStages = {0,   10,  25,  50,  100,  150,  200,  250,  300,  400, 500,
                       600, 700, 800, 900, 1000, 1200, 1400, 1600, 1800, 2000};
const V kGateRewards = {3002, 3003, 3004, 3006, 3009, 3012, 3014, 3016, 3018, 3023, 3027,
                        3031, 3036, 3040, 3044, 3048, 3057, 3065, 3073, 3082, 3090};
// The first stage gives no star and the other 20 give one each, which agrees with the starsum of
// 20 checked in the rows.
const V kGateStars = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// The columns that differ from gate to gate; those with one value for all gates are checked in the
// test body.
struct TicketCase {
    int key;
    // The number column is kept as text because the last gates' values do not fit in 64 bits.
    std::string name, number, walk, node, barrier;
    float lvratio;
    int lvratio1;
};

class ticketConfigRows : public ::testing::TestWithParam<TicketCase> {};

TEST_P(ticketConfigRows, HoldsTheGateValues) {
    const TicketCase& c = GetParam();
    const Config::ticketCell* row = ticketConfig::getInstace().getCell(c.key);
    // The row is read through this pointer from here on, so an unknown key has to end the test.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name, c.name);
    EXPECT_EQ(row->number, c.number);
    EXPECT_EQ(row->touristwalkinto, c.walk);
    // Keys count from 0 and spaces from 1, so key 7 has space 8.
    EXPECT_EQ(row->space, c.key + 1);
    EXPECT_EQ(row->sceneobjectpath, c.node);
    EXPECT_EQ(row->prohibitroute, c.barrier);
    // Compared exactly: the cell and the expected value are the same float literal, with no
    // arithmetic in between.
    EXPECT_EQ(row->lvratio, c.lvratio);
    EXPECT_EQ(row->lvratio1, c.lvratio1);
    // Columns shared by every gate.
    EXPECT_EQ(row->scene, 1);
    EXPECT_EQ(row->open, 1);
    EXPECT_EQ(row->pricebase, 20);
    EXPECT_EQ(row->priceupformula, "10");
    EXPECT_EQ(row->depbase, "1");
    EXPECT_EQ(row->depformula, 13);
    EXPECT_EQ(row->speedbase, 6);
    EXPECT_EQ(row->speedupformula, "8");
    EXPECT_EQ(row->speedmaxlv, 136);
    EXPECT_EQ(row->lvupcastbase, "1");
    EXPECT_EQ(row->lvupcastformula, 9);
    EXPECT_EQ(row->maxnumofperqueue, 8);
    EXPECT_EQ(row->spaceformula, 9);
    EXPECT_EQ(row->spacemaxlv, 8);
    EXPECT_EQ(row->lvmax, 2000);
    EXPECT_EQ(row->lvshage, kGateStages);
    // With parentheses this is 21 entries of 1, one per stage; braces would make a list of the two
    // numbers 21 and 1.
    EXPECT_EQ(row->lvrewardtype, V(21, 1));
    EXPECT_EQ(row->lvreward, kGateRewards);
    EXPECT_EQ(row->star, kGateStars);
    EXPECT_EQ(row->starsum, 20);
}

// Names, paths and node numbers run one ahead of the key: key 0 has path_touristwalk_into1 and
// damen_02/1.
INSTANTIATE_TEST_SUITE_P(
    Gates, ticketConfigRows,
    ::testing::Values(
        TicketCase{0, "1号售票口", "2", "path_touristwalk_into1", "TestDaMen/1", "damen_02/1", 1.6f, 1},
        TicketCase{1, "2号售票口", "150", "path_touristwalk_into2", "TestDaMen/2", "damen_02/2", 1.6f, 10},
        TicketCase{2, "3号售票口", "46000", "path_touristwalk_into3", "TestDaMen/3", "damen_02/3", 2.4f, 50},
        TicketCase{3, "4号售票口", "6000000", "path_touristwalk_into4", "TestDaMen/4", "damen_02/4", 2.4f,
                   150},
        TicketCase{4, "5号售票口", "260000000000", "path_touristwalk_into5", "TestDaMen/5", "damen_02/5",
                   3.2f, 300},
        TicketCase{5, "6号售票口", "63000000000000", "path_touristwalk_into6", "TestDaMen/6", "damen_02/6",
                   3.2f, 450},
        TicketCase{6, "7号售票口", "110000000000000000", "path_touristwalk_into7", "TestDaMen/7",
                   "damen_02/7", 4.0f, 600},
        TicketCase{7, "8号售票口", "180000000000000000000", "path_touristwalk_into8", "TestDaMen/8",
                   "damen_02/8", 4.0f, 800}));

TEST(ticketConfigTest, LastGatePriceIsEighteenFollowedByNineteenZeros) {
    // A row can be looked up by its key as text as well as by number, and the arbitrary-precision
    // type reads the price without loss.
    const mpz_class price(ticketConfig::getInstace().getCell("7")->number);
    EXPECT_EQ(price, mpz_class("18" + std::string(19, '0')));
    // The price is 1.8 x 10^20, while the largest unsigned 64-bit value is about 1.8 x 10^19,
    // roughly a tenth of it.
    EXPECT_GT(price, mpz_class(std::to_string(UINT64_MAX)));  // beyond any 64-bit type
}

TEST(ticketConfigTest, RowsOwnTheirArrays) {
    const auto& t = ticketConfig::getInstace();
    // The two rows hold equal stage lists, yet at different addresses, so changing the list of one
    // gate cannot alter another.
    EXPECT_NE(t.getCell(0)->lvshage.data(), t.getCell(1)->lvshage.data());
    EXPECT_NE(t.getCell(0)->star.data(), t.getCell(1)->star.data());
}

// The whole row follows from its key: for key 0 the number in the name and both path names is 1,
// and open and space are 1 too. The remaining columns are the same for all eight stations.
TEST(exitgateConfigTest, RowsFollowTheStationNumbering) {
    const auto& t = exitgateConfig::getInstace();
    for (int k = 0; k < 8; ++k) {
        const Config::exitgateCell* row = t.getCell(k);
        ASSERT_NE(row, nullptr) << k;
        const std::string n = std::to_string(k + 1);
        EXPECT_EQ(row->name, n + "号售票口");
        EXPECT_EQ(row->open, k + 1);
        EXPECT_EQ(row->space, k + 1);
        EXPECT_EQ(row->positiveexitgate, "path_positive_" + n);
        EXPECT_EQ(row->negativeexitgate, "path_negative_" + n);
        EXPECT_EQ(row->number, 500);
        EXPECT_EQ(row->baseprice, 5);
        EXPECT_EQ(row->priceupformula, "10");
        EXPECT_EQ(row->speed, 5);
        EXPECT_EQ(row->speedupformula, "8");
        EXPECT_EQ(row->maxnumofperqueue, 10);
        EXPECT_EQ(row->spaceformula, 9);
        EXPECT_EQ(row->lvmax, 2000);
        EXPECT_EQ(row->depbase, 10);
        EXPECT_EQ(row->depformula, 14);
    }
}

// The node names follow the key itself, not the key plus one, and key 0 has no number at all. Key
// 7 therefore pairs the node ending in (7) with the path path_positive_8.
TEST(exitgateConfigTest, StationNodesOfTheCopiesCarryTheirNumber) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "end/ggchezhan/ggchezhan_01"},
        {1, "end/ggchezhan/ggchezhan_01 (1)"},
        {7, "end/ggchezhan/ggchezhan_01 (7)"},
    };
    for (const auto& [key, node] : cases)
        EXPECT_EQ(exitgateConfig::getInstace().getCell(key)->sceneobjectpath, node) << key;
}

TEST(parkingConfigTest, TheSingleRowHoldsEveryColumn) {
    // The table's one row has key 1, unlike the gate tables, whose keys start at 0.
    const Config::parkingCell* row = parkingConfig::getInstace().getCell(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->buildname, "停车场");
    EXPECT_EQ(row->scene, 1);
    EXPECT_EQ(row->price, 0);
    EXPECT_EQ(row->priceformula, 4);
    EXPECT_EQ(row->touristbase, 5);
    EXPECT_EQ(row->touristformula, 1);
    EXPECT_EQ(row->touristmaxlv, 163);
    EXPECT_EQ(row->touristcastbase, "1");
    EXPECT_EQ(row->touristcastformula, 2);
    EXPECT_EQ(row->spacebase, 6);
    EXPECT_EQ(row->spaceformula, 2);
    EXPECT_EQ(row->spacemaxlv, 58);
    EXPECT_EQ(row->spaceupcastbase, "100");
    EXPECT_EQ(row->spaceupcastformula, 4);
    EXPECT_EQ(row->depletebase, "1");
    EXPECT_EQ(row->depleteformula, 3);
    EXPECT_EQ(row->lvmax, 2000);
    // openlv, openggroup and openseatdir run in parallel with eight entries each: level 1 goes
    // with group 9001 and direction -1, level 2 with 9002 and direction 1.
    EXPECT_EQ(row->openlv, (V{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(row->openggroup,
              (std::vector<std::string>{"9001", "9002", "9003", "9004", "9005", "9006", "9007", "9008"}));
    EXPECT_EQ(row->openseatdir, (V{-1, 1, 1, -1, 1, -1, 1, -1}));
    EXPECT_EQ(row->lvshage, kGateStages);
    EXPECT_EQ(row->lvrewardtype, V(21, 1));
    EXPECT_EQ(row->lvreward, kGateRewards);
    EXPECT_EQ(row->star, kGateStars);
    EXPECT_EQ(row->starsum, 20);
}

struct GroupCase {
    int key;
    std::string test;
    // Each start id has the weight at the same position. In the cases below the weights of a group
    // add up to 10, either 3, 4 and 3 or 5 and 5.
    V startid, groupweight;
    int zoopartresID;
    float groundsize;
};

class groupConfigRows : public ::testing::TestWithParam<GroupCase> {};

TEST_P(groupConfigRows, HoldsTheGroupValues) {
    const GroupCase& c = GetParam();
    // The cases are keyed from 1 to 8, so there is no group 0 among them.
    const Config::groupCell* row = groupConfig::getInstace().getCell(c.key);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->test, c.test);
    EXPECT_EQ(row->startid, c.startid);
    EXPECT_EQ(row->scene, 1);
    EXPECT_EQ(row->groupweight, c.groupweight);
    EXPECT_EQ(row->againweight, 100);
    EXPECT_EQ(row->gotoweight, 100);
    EXPECT_EQ(row->zoopartresID, c.zoopartresID);
    EXPECT_EQ(row->groundsize, c.groundsize);
}

// Group 1 is the one with -1 in both zoopartresID and groundsize; the other groups have a resource
// id and a size of 53 or 106.
INSTANTIATE_TEST_SUITE_P(
    Groups, groupConfigRows,
    ::testing::Values(GroupCase{1, "老虎栏|狼栏|狮子栏", {1001, 1002, 1003}, {3, 4, 3}, -1, -1.0f},
                      GroupCase{2, "熊栏|鳄鱼栏", {1004, 1005}, {5, 5}, 5008, 53.0f},
                      GroupCase{3, "袋鼠栏|猴子栏|鹿栏", {1011, 1012, 1013}, {3, 4, 3}, 5002, 53.0f},
                      GroupCase{4, "犀牛栏|大象栏", {1014, 1015}, {5, 5}, 5003, 53.0f},
                      GroupCase{5, "孔雀栏|鹦鹉栏|鹰栏", {1016, 1017, 1018}, {3, 4, 3}, 5004, 53.0f},
                      GroupCase{6, "鸵鸟栏|天鹅栏", {1019, 1020}, {5, 5}, 5005, 53.0f},
                      GroupCase{7, "蜥脚龙栏|角龙栏", {1007, 1008}, {5, 5}, 5006, 106.0f},
                      GroupCase{8, "剑龙栏|甲龙栏", {1009, 1010}, {5, 5}, 5007, 106.0f}));

TEST(groupConfigTest, EveryEnclosureButTheTheropodsBelongsToExactlyOneGroup) {
    // A multiset keeps repeats, so an enclosure listed in two groups counts as 2 and fails below;
    // a plain set would hide it.
    std::multiset<int> members;
    for (const auto& [key, row] : groupConfig::getInstace().AllData) {
        // Weights are matched to start ids by position, so lists of different length would leave
        // an id without a weight or a weight without an id.
        EXPECT_EQ(row->startid.size(), row->groupweight.size()) << key;
        members.insert(row->startid.begin(), row->startid.end());
    }
    // Of the 20 ids, 1006 must be in no group and each of the others in exactly one, which makes
    // 19 memberships in all.
    for (int id = 1001; id <= 1020; ++id)
        EXPECT_EQ(members.count(id), id == 1006 ? 0u : 1u) << id;
}

// Here the order of the rows matters as well as their contents, so they are read by position and
// not by key. The weights 60, 0, 20 and 20 add up to 100, and walk has none of it.
TEST(npcactionConfigTest, ActionsInTableOrder) {
    struct Action {
        std::string name;
        int weight, effect;
        float y;
    };
    const std::vector<Action> expected = {{"idle", 60, -1, -1.0f},
                                          {"walk", 0, -1, -1.0f},
                                          {"pose01", 20, 9101, 5.0f},
                                          {"pose02", 20, 9100, 5.0f}};
    const auto& data = npcactionConfig::getInstace().AllData;
    // The count has to be right before rows are read by index, and it also catches an added action
    // that the loop would not reach.
    ASSERT_EQ(data.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        // Keys are stored as text and match the row's position, so the first row has the key 0 in
        // text form.
        EXPECT_EQ(data.KeyAt(i), std::to_string(i));
        EXPECT_EQ(data.RowAt(i).actionname, expected[i].name);
        EXPECT_EQ(data.RowAt(i).weight, expected[i].weight);
        EXPECT_EQ(data.RowAt(i).effectresid, expected[i].effect);
        EXPECT_EQ(data.RowAt(i).effectY, expected[i].y);
    }
}

// The visitor's lookup: the first row, in table order, that matches both ends.
const std::string* FindPath(int start, int end) {
    // The result points at the path held by the table's row and is not a copy; null means that no
    // row joins the two ends in this direction.
    for (const auto& [key, row] : pathConfig::getInstace().AllData)
        if (row->startid == start && row->endid == end) return &row->path;
    return nullptr;
}

// The keys are plain running numbers that say nothing about the ends, so samples from across the
// table catch rows that have shifted. Keys 84, 89 and 103 are ways back to 1000.
TEST(pathConfigTest, SampleRowsByKey) {
    struct PathCase {
        int key, start, end;
    };
    const std::vector<PathCase> cases = {
        {1, 1000, 1001},  {3, 1000, 1003},  {17, 1004, 1006}, {20, 1004, 1013}, {21, 1005, 1004},
        {40, 1009, 1012}, {41, 1009, 1013}, {60, 1014, 1017}, {79, 1019, 1007}, {83, 1020, 1008},
        {84, 1001, 1000}, {89, 1006, 1000}, {103, 1020, 1000}};
    for (const PathCase& c : cases) {
        const Config::pathCell* row = pathConfig::getInstace().getCell(c.key);
        ASSERT_NE(row, nullptr) << c.key;
        EXPECT_EQ(row->startid, c.start) << c.key;
        EXPECT_EQ(row->endid, c.end) << c.key;
        // The path name is built from the two ends in walking order, so 1004 to 1006 gives
        // path_1004_1006.
        EXPECT_EQ(row->path, "path_" + std::to_string(c.start) + "_" + std::to_string(c.end)) << c.key;
    }
}

// A repeated pair would leave its later row unreachable, since FindPath stops at the first match.
// Without repeats the table order cannot change what it finds.
TEST(pathConfigTest, EveryRowNamesItsEndsAndNoPairRepeats) {
    std::set<std::pair<int, int>> pairs;
    for (const auto& [key, row] : pathConfig::getInstace().AllData) {
        EXPECT_EQ(row->path, "path_" + std::to_string(row->startid) + "_" + std::to_string(row->endid))
            << key;
        EXPECT_NE(row->startid, row->endid) << key;
        // The pair is ordered, so the way there and the way back count as two different entries.
        EXPECT_TRUE(pairs.insert({row->startid, row->endid}).second) << key;
    }
}

TEST(pathConfigTest, LookupByEnds) {
    // A null name marks ends with no path. Direction counts: 1004 to 1006 has a row, but 1006 to
    // 1004 has none, and the lookup does not turn a path round. An enclosure has no path to itself
    // either, as 1001 to 1001 shows.
    const std::vector<std::tuple<int, int, const char*>> cases = {
        {1000, 1001, "path_1000_1001"}, {1001, 1001, nullptr},          {1004, 1006, "path_1004_1006"},
        {1006, 1004, nullptr},          {1020, 1000, "path_1020_1000"}, {1000, 1004, nullptr}};
    for (const auto& [start, end, expected] : cases) {
        const std::string* path = FindPath(start, end);
        if (expected == nullptr) {
            EXPECT_EQ(path, nullptr) << start << "-" << end;
        } else {
            // The path is read through the pointer on the next line, so a missing one has to stop
            // the test here.
            ASSERT_NE(path, nullptr) << start << "-" << end;
            EXPECT_EQ(*path, expected);
        }
    }
}

}  // namespace
