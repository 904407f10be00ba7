// Row counts, enumeration order and lookups of the item, boost, tutorial, analytics-label and
// mini-game level tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/buffConfig.h"
#include "config/gamechapterConfig.h"
#include "config/guideConfig.h"
#include "config/itemConfig.h"
#include "config/monitorConfig.h"

namespace {

// Both ends are included, so KeyRange(1, 4) gives "1", "2", "3", "4"; a first above last gives an
// empty list. The keys are text because the tables' rows are keyed by text.
std::vector<std::string> KeyRange(int first, int last) {
    std::vector<std::string> keys;
    for (int k = first; k <= last; ++k)
        keys.push_back(std::to_string(k));
    return keys;
}

std::vector<std::string> Concat(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Per table: the keys in the order the rows must come, and ids that must have no row.
struct ItemShape {
    using Table = Config::itemConfig;
    // Three separate blocks of 4, 8 and 100 ids make 112 rows, and the blocks must follow one
    // another in this order.
    static std::vector<std::string> Keys() {
        return Concat({KeyRange(1, 4), KeyRange(500, 507), KeyRange(3001, 3100)});
    }
    // These ids sit directly outside the ends of each block, so a block that grows by one row at
    // either end is noticed.
    static std::vector<int> Absent() { return {-1, 0, 5, 499, 508, 3000, 3101}; }
};
struct BuffShape {
    using Table = Config::buffConfig;
    static std::vector<std::string> Keys() { return KeyRange(1, 15); }
    static std::vector<int> Absent() { return {-1, 0, 16}; }
};
struct GuideShape {
    using Table = Config::guideConfig;
    // The ids have gaps, so they are written out one by one. Together with Absent() they cover 0
    // to 25 completely, plus -1 and 26 just outside; a new row therefore has to move from one list
    // to the other.
    static std::vector<std::string> Keys() {
        return {"0", "1", "2", "4", "7", "9", "11", "14", "16", "18", "19", "23", "24", "25"};
    }
    static std::vector<int> Absent() { return {-1, 3, 5, 6, 8, 10, 12, 13, 15, 17, 20, 21, 22, 26}; }
};
struct MonitorShape {
    using Table = Config::monitorConfig;
    static std::vector<std::string> Keys() { return KeyRange(1, 28); }
    static std::vector<int> Absent() { return {-1, 0, 29}; }
};
struct GamechapterShape {
    using Table = Config::gamechapterConfig;
    static std::vector<std::string> Keys() { return KeyRange(1, 5); }
    static std::vector<int> Absent() { return {-1, 0, 6}; }
};

// Each test body below is compiled and run once per shape. A new table joins by supplying Table,
// Keys() and Absent() and being added to Shapes.
template <class Shape>
class RewardTablesShapeTest : public ::testing::Test {};
using Shapes = ::testing::Types<ItemShape, BuffShape, GuideShape, MonitorShape, GamechapterShape>;
TYPED_TEST_SUITE(RewardTablesShapeTest, Shapes);

TYPED_TEST(RewardTablesShapeTest, RowsComeInTheirOrder) {
    const auto& table = TypeParam::Table::getInstace();
    const std::vector<std::string> expected = TypeParam::Keys();
    std::vector<std::string> keys;
    for (const auto& [key, row] : table.AllData)
        keys.push_back(key);
    // Comparing whole vectors catches a missing, extra, repeated or misplaced key at once. RowNum
    // is checked apart from Count() because it is a member of its own.
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(table.AllData.Count(), static_cast<int>(expected.size()));
    EXPECT_EQ(table.RowNum, static_cast<int>(expected.size()));
}

TYPED_TEST(RewardTablesShapeTest, LookupByNumberAndByTextGiveTheSameRow) {
    const auto& table = TypeParam::Table::getInstace();
    for (const std::string& key : TypeParam::Keys()) {
        const auto* byText = table.getCell(key);
        // Stopping here matters: if both lookups gave null, the pointer comparison below would
        // pass.
        ASSERT_NE(byText, nullptr) << key;
        // Compares addresses, so both overloads must reach the same row object and not merely
        // equal contents.
        EXPECT_EQ(table.getCell(std::stoi(key)), byText) << key;
    }
}

TYPED_TEST(RewardTablesShapeTest, AbsentIdsGiveNoRow) {
    const auto& table = TypeParam::Table::getInstace();
    for (int id : TypeParam::Absent()) {
        EXPECT_EQ(table.getCell(id), nullptr) << id;
        EXPECT_EQ(table.getCell(std::to_string(id)), nullptr) << id;
    }
    // Lookups are exact: no leading zeros, blanks or signs.
    const std::string first = TypeParam::Keys().front();
    // For a first key of "1" this asks for "01", " 1" and "+1". std::stoi reads all three as 1, so
    // a text lookup that parsed its argument would wrongly find the row.
    EXPECT_EQ(table.getCell("0" + first), nullptr);
    EXPECT_EQ(table.getCell(" " + first), nullptr);
    EXPECT_EQ(table.getCell("+" + first), nullptr);
}

TYPED_TEST(RewardTablesShapeTest, BuiltOnceAndShared) {
    const auto& first = TypeParam::Table::getInstace();
    // The row's address is taken before the second getInstace() call, so rows rebuilt elsewhere
    // would show up as a different pointer, and rows appended again as a larger count.
    const auto* row = first.getCell(TypeParam::Keys().back());
    const auto& second = TypeParam::Table::getInstace();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.getCell(TypeParam::Keys().back()), row);
    EXPECT_EQ(second.AllData.Count(), static_cast<int>(TypeParam::Keys().size()));
}

}  // namespace
