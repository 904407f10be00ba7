/*
 * Checks the buildup table column by column, treating the enclosures 1001 to 1020 without 1006
 * apart from the two placeholder rows 999 and 1000. Columns with one value for the enclosures are
 * compared in a shared helper, columns that differ are compared with written-out sample rows, and
 * columns that follow from the key or from each other are recomputed for each enclosure. The
 * placeholders have their own test because many of their columns hold other values. Most tests
 * read a row through Row, which throws for a missing key.
 */
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "config/buildupConfig.h"

namespace {

using Config::buildupCell;
using Config::buildupConfig;
using V = std::vector<int>;
using F = std::vector<float>;

// This list and the two below run in parallel with 16 entries each. Index 2, for example, is level
// 25 with reward type 2 and one star. A new stage needs an entry in each of them and in the
// lvreward samples.
const V kStages = {0, 10, 25, 50, 100, 150, 200, 250, 300, 400, 500, 600, 700, 800, 900, 1000};
// Type 2 marks a stage that gives an animal id, type 1 a stage that gives an item id. The 2s stand
// at indexes 0, 2, 4, 6 and 8, so the five animals come at levels 0, 25, 100, 200 and 300, and the
// other 11 stages give items.
const V kStageTypes = {2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1};
// The first stage carries no star, so the 16 entries add up to 15, the value expected in starsum.
const V kStars = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// Serves the enclosures and the placeholders alike. The exception fails only the running test and
// puts the key in the message, so callers can read columns without a null check.
const buildupCell& Row(int key) {
    const buildupCell* row = buildupConfig::getInstace().getCell(key);
    if (row == nullptr) throw std::runtime_error("no enclosure row " + std::to_string(key));
    return *row;
}

// Holds the columns whose value does not depend on the key, which is passed only for messages. The
// checks are EXPECT, so one run lists each differing column. A column that begins to vary between
// enclosures has to move from here into EnclosureCase.
void ExpectSharedEnclosureColumns(const buildupCell& r, int key) {
    // The trace lasts until the function returns, so a failure names its enclosure although the
    // same lines run for 19 rows.
    SCOPED_TRACE(key);
    EXPECT_EQ(r.buildtype, 3);
    EXPECT_EQ(r.scene, 1);
    EXPECT_EQ(r.priceformula, 6);
    EXPECT_EQ(r.castbase, "1");
    EXPECT_EQ(r.castformula, 5);
    EXPECT_EQ(r.lvmax, 1000);
    EXPECT_EQ(r.watchbase, 1);
    EXPECT_EQ(r.watchformula, 7);
    EXPECT_EQ(r.watchmaxlv, 15);
    EXPECT_EQ(r.watchupbase, "1");
    EXPECT_EQ(r.watchupformula, 24);
    EXPECT_EQ(r.timeformula, 14);
    EXPECT_EQ(r.itemmaxlv, 41);
    EXPECT_EQ(r.timeupbase, "1");
    EXPECT_EQ(r.timeupformula, 26);
    EXPECT_EQ(r.open, 0);
    EXPECT_EQ(r.lvmodel, (V{0, 10, 50, 150, 250, 350}));
    EXPECT_EQ(r.animalwanderradius, 10.0f);
    EXPECT_EQ(r.animalwanderoffset, (F{0, 0, 4}));
    // The last four levels are those of the later animal stages in kStages; the first is 1 here,
    // where kStages begins with 0.
    EXPECT_EQ(r.lvanimal, (V{1, 25, 100, 200, 300}));
    EXPECT_EQ(r.lvshage, kStages);
    EXPECT_EQ(r.lvrewardtype, kStageTypes);
    EXPECT_EQ(r.star, kStars);
    EXPECT_EQ(r.starsum, 15);
}

TEST(buildupConfigTest, EveryEnclosureSharesTheCommonColumns) {
    // Key 1006 has to be left out: Row would throw for it and the enclosures after it would go
    // unchecked.
    for (int key = 1001; key <= 1020; ++key)
        if (key != 1006) ExpectSharedEnclosureColumns(Row(key), key);
}

// Rows as written out for the enclosure: each column checked, the rule-built ones included.
struct EnclosureCase {
    int key;
    // The two amounts are text because they outgrow the integer types; the price of 1010 has 44
    // digits. Comparing text also fixes the notation, so an exponent or a leading zero would fail.
    std::string buildname, pricebase, number;
    int timebase;
    std::string icon;
    // The order counts: it is the order in which the animals are given out, and it need not be
    // ascending.
    V animalid;
    int pathtype, lvcoefficient, needstar;
    V loadresource;
    std::string outpath;
    V lvreward;
};

class buildupConfigRows : public ::testing::TestWithParam<EnclosureCase> {};

// Columns that a rule could produce, such as outpath and loadresource, are compared with literals
// here. A mistake made both in the table and in the rule test would therefore still be caught for
// the sampled enclosures.
TEST_P(buildupConfigRows, HoldsTheEnclosureValues) {
    const EnclosureCase& c = GetParam();
    const buildupCell& r = Row(c.key);
    EXPECT_EQ(r.buildname, c.buildname);
    EXPECT_EQ(r.pricebase, c.pricebase);
    EXPECT_EQ(r.number, c.number);
    EXPECT_EQ(r.timebase, c.timebase);
    EXPECT_EQ(r.icon, c.icon);
    EXPECT_EQ(r.animalid, c.animalid);
    EXPECT_EQ(r.pathtype, c.pathtype);
    EXPECT_EQ(r.lvcoefficient, c.lvcoefficient);
    EXPECT_EQ(r.needstar, c.needstar);
    EXPECT_EQ(r.loadresource, c.loadresource);
    EXPECT_EQ(r.outpath, c.outpath);
    EXPECT_EQ(r.lvreward, c.lvreward);
}

// The values are positional and follow the field order of EnclosureCase. In lvreward, animals and
// items alternate for ten entries and six items follow. For 1001, level 0 gives 10101, level 10
// gives 3003, level 25 gives 10102 and level 400 gives 3018. In the samples 1003 and 1007,
// animalid is not ascending, and lvreward has to show the same order.
INSTANTIATE_TEST_SUITE_P(Enclosures, buildupConfigRows,
                         ::testing::Values(EnclosureCase{1001,
                                                         "Build_3",
                                                         "20",
                                                         "0",
                                                         4,
                                                         "UIAtlas/UIIcon/Tiger",
                                                         {10101, 10102, 10103, 10104, 10105},
                                                         1,
                                                         0,
                                                         0,
                                                         {201, 202, 203, 204, 205, 206},
                                                         "path_1001_out",
                                                         {10101, 3003, 10102, 3005, 10103, 3009, 10104, 3013,
                                                          10105, 3018, 3021, 3024, 3027, 3030, 3033, 3036}},
                                           // The lion enclosure gives its second animal first.
                                           EnclosureCase{1003,
                                                         "Build_5",
                                                         "4191",
                                                         "286014",
                                                         4,
                                                         "UIAtlas/UIIcon/Lion",
                                                         {10302, 10301, 10303, 10304, 10305},
                                                         0,
                                                         80,
                                                         12,
                                                         {401, 402, 403, 404, 405, 406},
                                                         "path_1003_out",
                                                         {10302, 3007, 10301, 3008, 10303, 3012, 10304, 3016,
                                                          10305, 3020, 3023, 3027, 3030, 3033, 3036, 3039}},
                                           EnclosureCase{1007,
                                                         "Build_9",
                                                         "6699111667126580000000000000000000000",
                                                         "398096276032003000000000000000000000000000",
                                                         3,
                                                         "UIAtlas/UIIcon/Dinosaur2",
                                                         {10705, 10702, 10703, 10704, 10701},
                                                         1,
                                                         1210,
                                                         200,
                                                         {801, 802, 803, 804, 805, 806},
                                                         "path_1007_out",
                                                         {10705, 3043, 10702, 3044, 10703, 3047, 10704, 3050,
                                                          10701, 3055, 3058, 3061, 3064, 3067, 3070, 3072}},
                                           EnclosureCase{1010,
                                                         "Build_12",
                                                         "75530761197923400000000000000000000000000000",
                                                         "7415285422728450000000000000000000000000000000000",
                                                         2,
                                                         "UIAtlas/UIIcon/Dinosaur5",
                                                         {11001, 11002, 11003, 11004, 11005},
                                                         0,
                                                         1450,
                                                         249,
                                                         {1101, 1102, 1103, 1104, 1105, 1106},
                                                         "path_1010_out",
                                                         {11001, 3050, 11002, 3051, 11003, 3054, 11004, 3057,
                                                          11005, 3062, 3065, 3068, 3071, 3074, 3077, 3080}},
                                           EnclosureCase{1017,
                                                         "Build_19",
                                                         "2649771092122820000000000000",
                                                         "68905192292309900000000000000000",
                                                         1,
                                                         "UIAtlas/UIIcon/Stork",
                                                         {11701, 11702, 11703, 11704, 11705},
                                                         1,
                                                         890,
                                                         133,
                                                         {1801, 1802, 1803, 1804, 1805, 1806},
                                                         "path_1017_out",
                                                         {11701, 3033, 11702, 3035, 11703, 3038, 11704, 3041,
                                                          11705, 3045, 3048, 3051, 3054, 3057, 3060, 3063}},
                                           EnclosureCase{1020,
                                                         "Build_22",
                                                         "29875487606871700000000000000000000",
                                                         "1465267022543010000000000000000000000000",
                                                         1,
                                                         "UIAtlas/UIIcon/Swan",
                                                         {12001, 12002, 12003, 12004, 12005},
                                                         0,
                                                         1130,
                                                         183,
                                                         {2101, 2102, 2103, 2104, 2105, 2106},
                                                         "path_1020_out",
                                                         {12001, 3041, 12002, 3042, 12003, 3045, 12004, 3048,
                                                          12005, 3052, 3055, 3058, 3061, 3064, 3067, 3070}}));

// Covers the enclosures that have no written-out sample, using relations instead of literals: path
// and model ids come from the key, and rewards are checked against animalid and the reward types.
TEST(buildupConfigTest, RuleColumnsHoldForEveryEnclosure) {
    for (int key = 1001; key <= 1020; ++key) {
        if (key == 1006) continue;
        const buildupCell& r = Row(key);
        SCOPED_TRACE(key);
        EXPECT_EQ(r.outpath, "path_" + std::to_string(key) + "_out");
        // The size checks are ASSERT because the loops below index these vectors directly. A short
        // vector ends the test instead of being read past its end.
        ASSERT_EQ(r.loadresource.size(), 6u);
        // Each enclosure has a block of six consecutive models. Key 1003 starts at 100 * (1003 -
        // 999) + 1 = 401 and ends at 406.
        for (int n = 0; n < 6; ++n)
            EXPECT_EQ(r.loadresource[n], 100 * (key - 999) + 1 + n);
        ASSERT_EQ(r.lvreward.size(), 16u);
        ASSERT_EQ(r.animalid.size(), 5u);
        // Animal stages hand out the animals in animalid order; the level-0 stage gives the first.
        for (int a = 0; a < 5; ++a)
            EXPECT_EQ(r.lvreward[2 * a], r.animalid[a]);
        EXPECT_EQ(r.lvshage[0], 0);
        EXPECT_EQ(r.lvrewardtype[0], 2);
        // Item stages give gold items, never decreasing along the stages.
        int lastItem = 0;
        // Walks the 16 stages and skips the animal ones. lastItem keeps its value across a skipped
        // stage, so each item is compared with the previous item: for 1001 that is 3003, then
        // 3005, then 3009.
        for (int s = 0; s < 16; ++s) {
            if (r.lvrewardtype[s] != 1) continue;
            EXPECT_GE(r.lvreward[s], 3000);
            EXPECT_LT(r.lvreward[s], 3100);
            // The comparison is strict, so giving the same item twice fails too. The first item
            // passes because lastItem starts at 0.
            EXPECT_GT(r.lvreward[s], lastItem);
            lastItem = r.lvreward[s];
        }
    }
}

// Holds only the columns in which rows 999 and 1000 differ, apart from the key itself. What the
// two have in common is written directly in the test.
struct PlaceholderCase {
    int key;
    std::string buildname;
    int buildtype, priceformula, castformula, model;
};

class buildupConfigPlaceholders : public ::testing::TestWithParam<PlaceholderCase> {};

TEST_P(buildupConfigPlaceholders, HoldEveryColumn) {
    const PlaceholderCase& c = GetParam();
    const buildupCell& r = Row(c.key);
    EXPECT_EQ(r.buildname, c.buildname);
    EXPECT_EQ(r.buildtype, c.buildtype);
    EXPECT_EQ(r.scene, 1);
    EXPECT_EQ(r.pricebase, "10");
    EXPECT_EQ(r.priceformula, c.priceformula);
    EXPECT_EQ(r.castbase, "5");
    EXPECT_EQ(r.castformula, c.castformula);
    EXPECT_EQ(r.lvmax, 1000);
    EXPECT_EQ(r.watchbase, 0);
    EXPECT_EQ(r.watchformula, 7);
    EXPECT_EQ(r.watchmaxlv, 10);
    EXPECT_EQ(r.watchupbase, "1");
    EXPECT_EQ(r.watchupformula, 24);
    EXPECT_EQ(r.timebase, 2);
    EXPECT_EQ(r.timeformula, 14);
    EXPECT_EQ(r.itemmaxlv, 41);
    EXPECT_EQ(r.timeupbase, "1");
    EXPECT_EQ(r.timeupformula, 26);
    EXPECT_EQ(r.icon, "UIAtlas/UIIcon/Tiger");
    EXPECT_EQ(r.open, 0);
    EXPECT_EQ(r.number, "0");
    // The round brackets matter: V(5, 10502) is five copies of 10502, while V{5, 10502} would be a
    // list of two numbers.
    EXPECT_EQ(r.animalid, V(5, 10502));
    // Here the braces matter: V{1000} is a list with the single entry 1000, while V(1000) would be
    // a thousand zeros. The stage columns below use the same form, so a placeholder has one stage
    // where an enclosure has 16.
    EXPECT_EQ(r.lvmodel, V{1000});
    EXPECT_EQ(r.loadresource, V{c.model});
    EXPECT_EQ(r.animalwanderradius, 0.0f);
    EXPECT_EQ(r.animalwanderoffset, (F{0, 0, 0}));
    EXPECT_EQ(r.outpath, "path_1001_out");  // both placeholders name the tiger enclosure's way out
    EXPECT_EQ(r.pathtype, 1);
    EXPECT_EQ(r.lvanimal, V{1000});
    EXPECT_EQ(r.lvshage, V{1000});
    EXPECT_EQ(r.lvrewardtype, V{1000});
    EXPECT_EQ(r.lvreward, V{1000});
    EXPECT_EQ(r.lvcoefficient, -1);
    EXPECT_EQ(r.star, V{1});
    EXPECT_EQ(r.starsum, 1);
    EXPECT_EQ(r.needstar, 0);
}

// The last value is the only model the row loads. 201 and 202 are also the first two models of
// enclosure 1001, so the ids are shared between rows.
INSTANTIATE_TEST_SUITE_P(Buildings, buildupConfigPlaceholders,
                         ::testing::Values(PlaceholderCase{999, "Build_1", 1, 4, 3, 201},
                                           PlaceholderCase{1000, "Build_2", 2, 10, 14, 202}));

// A 64-bit integer ends at 19 or 20 digits, so this price only fits a big integer. The test reads
// the text, writes it back and compares, which shows that no digit is lost.
TEST(buildupConfigTest, LargestBasePriceParsesExactlyAsA44DigitInteger) {
    const std::string& text = Row(1010).pricebase;
    const mpz_class price(text);
    EXPECT_EQ(price.get_str(), text);
    EXPECT_EQ(price.get_str().size(), 44u);
    // Builds the same number another way, as 15 leading digits times a 1 followed by 29 zeros; 15
    // + 29 gives the 44 digits checked above.
    EXPECT_EQ(price, mpz_class("755307611979234") * mpz_class("1" + std::string(29, '0')));
}

// Asks getCell directly, by number and by text, because Row would throw on the null that is
// expected here. If the row is ever added, the loops that skip 1006 have to change as well.
TEST(buildupConfigTest, TheTheropodEnclosureHasNoRow) {
    EXPECT_EQ(buildupConfig::getInstace().getCell(1006), nullptr);
    EXPECT_EQ(buildupConfig::getInstace().getCell("1006"), nullptr);
}

}  // namespace
