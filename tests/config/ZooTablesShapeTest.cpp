/*
 * Runs the same structural checks on nine config tables: key order, row count, lookup by number
 * and by text, absent keys and a single shared instance. Each table is wrapped in a TableCase
 * whose functions hide the table's type, and the parameterized tests use only those functions. The
 * expected key lists are generated by small helpers, independent of the tables. A last test checks
 * on a small OrderedTable how a repeated key is handled.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/animalupConfig.h"
#include "config/buildupConfig.h"
#include "config/exitgateConfig.h"
#include "config/groupConfig.h"
#include "config/npcactionConfig.h"
#include "config/parkingConfig.h"
#include "config/pathConfig.h"
#include "config/resourceConfig.h"
#include "config/ticketConfig.h"

namespace {

using Keys = std::vector<std::string>;

// Both ends are included, so Range(0, 7) gives eight keys. If first is greater than last, the
// result is empty.
Keys Range(int first, int last) {
    Keys keys;
    for (int k = first; k <= last; ++k)
        keys.push_back(std::to_string(k));
    return keys;
}

// Keeps the order of the parts and drops no duplicates, since the result is compared with the
// table entry by entry.
Keys Concat(std::initializer_list<Keys> parts) {
    Keys all;
    for (const Keys& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A table seen through its common interface, so every table runs the same checks.
struct TableCase {
    // Also becomes the suffix of the test name, so it must be unique and made of letters, digits
    // or underscores.
    std::string name;
    Keys expectedKeys;
    Keys absentKeys;  // texts that must find no row (their numbers too, where they are numbers)
    std::function<Keys()> keys;
    std::function<int()> rowNum;
    // Rows are returned as const void* because each table has its own row type. The tests compare
    // only addresses and null, so the type is not needed.
    std::function<const void*(const std::string&)> byText;
    std::function<const void*(int)> byNumber;
    std::function<const void*()> instance;
};

// GoogleTest finds this function by argument-dependent lookup and prints the table name for a
// parameter instead of its raw bytes.
void PrintTo(const TableCase& c, std::ostream* os) {
    *os << c.name;
}

// Binds one table type to the common interface. The lambdas capture nothing and ask for the
// instance when they are called, so making a case does not touch the table.
template <class Table>
TableCase Case(std::string name, Keys expected, Keys absent) {
    return {std::move(name),
            std::move(expected),
            std::move(absent),
            [] {
                Keys keys;
                for (const auto& entry : Table::getInstace().AllData)
                    keys.push_back(entry.first);
                return keys;
            },
            [] { return Table::getInstace().RowNum; },
            [](const std::string& k) -> const void* { return Table::getInstace().getCell(k); },
            [](int k) -> const void* { return Table::getInstace().getCell(k); },
            []() -> const void* { return &Table::getInstace(); }};
}

// Gives 21 keys: the two placeholders, then 1001 to 1020 without 1006.
Keys EnclosureKeys() {
    Keys keys = {"999", "1000"};
    for (int k = 1001; k <= 1020; ++k)
        if (k != 1006) keys.push_back(std::to_string(k));
    return keys;
}

// The key packs species and variant: species 7, variant 5 gives 10000 + 700 + 5 = 10705. The run
// goes from 10101 to 12005.
Keys AnimalKeys() {
    Keys keys;
    for (int ss = 1; ss <= 20; ++ss)
        for (int v = 1; v <= 5; ++v)
            keys.push_back(std::to_string(10000 + 100 * ss + v));
    return keys;
}

// Blocks are listed in table order and add up to 277 keys: 24 + 10 + 120 + 100 + 8 + 3 + 8 + 4.
Keys ResourceKeys() {
    Keys keys = Concat({Range(1, 24), Range(101, 110)});
    // Twenty blocks of six, from 201 to 206 up to 2101 to 2106. The block 701 to 706 is present
    // although enclosure 1006 has no row.
    for (int e = 2; e <= 21; ++e)
        keys = Concat({keys, Range(100 * e + 1, 100 * e + 6)});
    for (int ss = 1; ss <= 20; ++ss) {
        const int first = 2100 + 100 * ss;
        // Species 3 is the exception to ascending order: its second model, 2402, stands before
        // 2401. Sorting the list would break the order check.
        keys = Concat(
            {keys, ss == 3 ? Keys{"2402", "2401", "2403", "2404", "2405"} : Range(first + 1, first + 5)});
    }
    return Concat({keys,
                   Range(5001, 5008),
                   {"6001", "7001", "8001"},
                   Range(9001, 9008),
                   {"9100", "9101", "9201", "9301"}});
}

// Tells whether a text is exactly what std::to_string gives for its number. "-1" passes, while
// "007" becomes "7" and "-0" becomes "0", so both fail. The filter keeps out blanks, plus signs
// and points. Texts such as "-" or numbers beyond int get past it and make std::stoi throw, so the
// absent lists must not contain them.
bool IsPlainNumber(const std::string& text) {
    if (text.empty() || text.find_first_not_of("-0123456789") != std::string::npos) return false;
    return std::to_string(std::stoi(text)) == text;
}

class ZooTableShape : public ::testing::TestWithParam<TableCase> {};

TEST_P(ZooTableShape, EnumeratesItsKeysInTableOrder) {
    const TableCase& c = GetParam();
    // Compares whole vectors, so a wrong order fails just like a missing or extra key.
    EXPECT_EQ(c.keys(), c.expectedKeys);
    EXPECT_EQ(c.rowNum(), static_cast<int>(c.expectedKeys.size()));
}

TEST_P(ZooTableShape, LookupByNumberAndByTextGiveTheSameStoredRow) {
    const TableCase& c = GetParam();
    for (const std::string& key : c.expectedKeys) {
        const void* row = c.byText(key);
        ASSERT_NE(row, nullptr) << key;
        // Equal addresses show that both lookups reach one stored row, not two equal copies.
        EXPECT_EQ(c.byNumber(std::stoi(key)), row) << key;
        EXPECT_EQ(c.byText(key), row) << key;  // shared, not rebuilt per call
    }
}

TEST_P(ZooTableShape, AbsentKeysFindNoRow) {
    const TableCase& c = GetParam();
    EXPECT_EQ(c.byNumber(-1), nullptr);
    for (const std::string& key : c.absentKeys) {
        EXPECT_EQ(c.byText(key), nullptr) << key;
        // Only texts that are a number's plain form name that number ("007" is not 7).
        if (IsPlainNumber(key)) {
            EXPECT_EQ(c.byNumber(std::stoi(key)), nullptr) << key;
        }
    }
}

TEST_P(ZooTableShape, IsBuiltOnce) {
    const TableCase& c = GetParam();
    const void* first = c.instance();
    const void* row = c.byText(c.expectedKeys.front());
    EXPECT_EQ(c.instance(), first);
    EXPECT_EQ(c.byText(c.expectedKeys.front()), row);
    // Enumerates once more after the lookups, to show that asking for rows adds none.
    EXPECT_EQ(c.keys().size(), c.expectedKeys.size());
}

// Most of these would turn into a small number under a lenient conversion: std::stoi reads " 1",
// "1 ", "+1" and "1.0" as 1 and "007" as 7. A text lookup has to match the key exactly. The list
// goes to each table, so a table with a key -1 could not use it.
const Keys kCommonAbsent = {"-1", "007", "", " 1", "1 ", "+1", "1.0"};

// Beside the common texts, each table gets absent keys close to its own, such as the number after
// its last key, the gap 1006, or 10100 and 10106 on either side of a variant block. The closing
// lambda names each test after its table.
INSTANTIATE_TEST_SUITE_P(
    Tables, ZooTableShape,
    ::testing::Values(
        Case<Config::ticketConfig>("ticket", Range(0, 7), Concat({kCommonAbsent, {"8", "00", "-0"}})),
        Case<Config::exitgateConfig>("exitgate", Range(0, 7), Concat({kCommonAbsent, {"8", "00"}})),
        Case<Config::parkingConfig>("parking", {"1"}, Concat({kCommonAbsent, {"0", "2", "01"}})),
        Case<Config::groupConfig>("group", Range(1, 8), Concat({kCommonAbsent, {"0", "9"}})),
        Case<Config::npcactionConfig>("npcaction", Range(0, 3), Concat({kCommonAbsent, {"4", "8"}})),
        Case<Config::pathConfig>("path", Range(1, 103), Concat({kCommonAbsent, {"0", "104"}})),
        Case<Config::buildupConfig>("buildup", EnclosureKeys(),
                                    Concat({kCommonAbsent, {"1006", "8", "0999", "1021", "998"}})),
        Case<Config::animalupConfig>("animalup", AnimalKeys(),
                                     Concat({kCommonAbsent, {"8", "10100", "10106", "12006", "10001"}})),
        Case<Config::resourceConfig>("resource", ResourceKeys(),
                                     Concat({kCommonAbsent,
                                             {"0", "25", "100", "111", "1007", "2107", "4106", "5009", "9009",
                                              "9102"}}))),
    [](const ::testing::TestParamInfo<TableCase>& info) { return info.param.name; });

// The totals are written as plain numbers, so an error in a key helper that matched an error in a
// table would still show here.
TEST(ZooTableShapeCounts, RowCountsAreAsListed) {
    EXPECT_EQ(Config::ticketConfig::getInstace().AllData.Count(), 8);
    EXPECT_EQ(Config::exitgateConfig::getInstace().AllData.Count(), 8);
    EXPECT_EQ(Config::parkingConfig::getInstace().AllData.Count(), 1);
    EXPECT_EQ(Config::groupConfig::getInstace().AllData.Count(), 8);
    EXPECT_EQ(Config::npcactionConfig::getInstace().AllData.Count(), 4);
    EXPECT_EQ(Config::pathConfig::getInstace().AllData.Count(), 103);
    EXPECT_EQ(Config::buildupConfig::getInstace().AllData.Count(), 21);
    EXPECT_EQ(Config::animalupConfig::getInstace().AllData.Count(), 100);
    EXPECT_EQ(Config::resourceConfig::getInstace().AllData.Count(), 277);
}

}  // namespace

namespace {

TEST(ZooTableShapeOrderedTable, RepeatedKeyIsRejectedAndTheFirstRowKept) {
    Config::OrderedTable<int> table;
    table.Add("1", std::make_unique<int>(10));
    // The second row has another value, so the checks below can tell a kept first row from an
    // overwritten one.
    EXPECT_THROW(table.Add("1", std::make_unique<int>(20)), std::logic_error);
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(*table.Find("1"), 10);
}

}  // namespace
