/*
 * Checks the chapter rows with keys 1 to 5 against literal values, then the diamond reward that
 * comes from their "min|max" text. A row keeps that text in diamondreward;
 * DiamondRewardRange::Parse turns it into two ints and logs an error for a side it can't read, and
 * Draw picks a number between them. The parse test catches those log lines with an ErrorLog, and
 * the draw tests seed the random engine first so that each run repeats the same numbers.
 */
#include "config/gamechapterConfig.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"

namespace {

using Config::DiamondRewardRange;
using Config::gamechapterCell;
using Config::gamechapterConfig;

// Holds just the columns that differ between the levels; the values shared by all five are written
// as literals in the test.
struct LevelCase {
    int key;
    int animalnum;
    std::vector<int> laneweight;
    std::string diamondreward;
    std::string decorate1, decorate2, decorate3;
};

const std::vector<LevelCase> kLevels = {
    {1, 5, {6, 2, 1, 1, 0, 0}, "1|3", "Little_scene01_001", "Little_scene01_002", "Little_scene01_003"},
    {2, 10, {1, 2, 3, 3, 1, 0}, "5|10", "Little_scene01_002", "Little_scene01_003", "Little_scene01_004"},
    {3, 15, {0, 1, 2, 3, 3, 1}, "10|20", "Little_scene01_003", "Little_scene01_004", "Little_scene01_005"},
    {4, 20, {0, 0, 2, 4, 2, 2}, "15|30", "Little_scene01_001", "Little_scene01_003", "Little_scene01_005"},
    {5, 25, {0, 0, 0, 2, 3, 5}, "20|40", "Little_scene01_002", "Little_scene01_004", "Little_scene01_005"},
};

TEST(gamechapterConfigTest, LevelsHoldTheirValues) {
    const gamechapterConfig& table = gamechapterConfig::getInstace();
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE(c.key);
        const gamechapterCell* row = table.getCell(c.key);
        // The row is dereferenced below, so a missing key has to end the test here.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->animalnum, c.animalnum);
        EXPECT_EQ(row->animalmax, 0);
        EXPECT_EQ(row->roadnum, 6);
        EXPECT_EQ(row->laneweight, c.laneweight);
        // The weights of the six lanes share out a total of 10, as in 6+2+1+1+0+0 for level 1, so
        // raising one lane means lowering another.
        EXPECT_EQ(std::accumulate(row->laneweight.begin(), row->laneweight.end(), 0), 10);
        EXPECT_EQ(row->speedstar, 5);
        EXPECT_EQ(row->speedend, 10);
        EXPECT_EQ(row->Intervalstar, 2);
        EXPECT_EQ(row->Intervalend, 5);
        EXPECT_EQ(row->win, 1);
        EXPECT_EQ(row->lose, 0);
        EXPECT_EQ(row->firstgoldreward, 120);
        EXPECT_EQ(row->repeatgoldreward, 0);
        EXPECT_EQ(row->diamondreward, c.diamondreward);
        EXPECT_EQ(row->firstdropward, 50);
        EXPECT_EQ(row->firstdropnum, 5);
        EXPECT_EQ(row->repeatdropward, 0);
        EXPECT_EQ(row->warddouble, 2);
        EXPECT_EQ(row->decorate1, c.decorate1);
        EXPECT_EQ(row->decorate2, c.decorate2);
        EXPECT_EQ(row->decorate3, c.decorate3);
        EXPECT_EQ(row->road, "lu01");
        EXPECT_EQ(row->ground, "shuimian");
        EXPECT_EQ(row->scene, "lu_01_2");
    }
}

// Collects the error lines logged while it lives.
class ErrorLog {
  public:
    ErrorLog() {
        // The hook writes through this, so the object must stay at its address until the
        // destructor removes the hook by its id.
        id_ = engine::Debug::AddLogHook(
            [this](const std::string& text, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Error) lines.push_back(text);
            });
    }
    ~ErrorLog() { engine::Debug::RemoveLogHook(id_); }
    std::vector<std::string> lines;

  private:
    int id_ = 0;
};

struct ParseCase {
    std::string text;
    int min;
    int max;
    std::vector<std::string> errors;
};

TEST(DiamondRewardRangeTest, ParsesBothSides) {
    // A side that is not one whole int becomes 0 and logs an error, while the other side keeps its
    // value. A bad left side puts its own text before the message, but a bad right side logs the
    // message alone: "x|5" names x, "5|y" does not name y. Blanks and a single sign are accepted,
    // and a third part is ignored.
    const std::vector<ParseCase> cases = {
        {"5|10", 5, 10, {}},
        {"20|40", 20, 40, {}},
        {" 4 | 8 ", 4, 8, {}},
        {"-3|+7", -3, 7, {}},
        {"1|3|9", 1, 3, {}},
        {"x|5", 0, 5, {"x解析当前钻石数量报错"}},
        {"5|y", 5, 0, {"解析当前钻石数量报错"}},
        {"7", 7, 0, {"解析当前钻石数量报错"}},
        {"", 0, 0, {"解析当前钻石数量报错", "解析当前钻石数量报错"}},
        {"2.5|4", 0, 4, {"2.5解析当前钻石数量报错"}},
        {"99999999999|4", 0, 4, {"99999999999解析当前钻石数量报错"}},
        {"+-2|4", 0, 4, {"+-2解析当前钻石数量报错"}},
    };
    // The loop below uses EXPECT, which carries on after a failure, so the line that turns the
    // echo on again is still reached.
    engine::Debug::SetEchoToStderr(false);
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        ErrorLog log;
        const DiamondRewardRange range = DiamondRewardRange::Parse(c.text);
        EXPECT_EQ(range.min, c.min);
        EXPECT_EQ(range.max, c.max);
        EXPECT_EQ(log.lines, c.errors);
    }
    engine::Debug::SetEchoToStderr(true);
}

TEST(DiamondRewardRangeTest, DrawStaysWithinLowerIncludedUpperExcluded) {
    engine::Random::InitState(7);
    const DiamondRewardRange range =
        DiamondRewardRange::Parse(gamechapterConfig::getInstace().getCell(2)->diamondreward);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(range.Draw());
    // Comparing whole sets checks both ends at once: 10 must never turn up, and each of 5 to 9
    // must turn up at least once in the 2000 draws.
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8, 9}));
}

// An upper end at or below the lower end has nothing to draw from: the lower end is the reward.
TEST(DiamondRewardRangeTest, EmptyRangeGivesItsLowerEnd) {
    engine::Random::InitState(11);
    // The pair {5, 0} is what Parse returns for "5|y", so a reward with an unreadable upper end
    // still pays 5.
    const std::vector<DiamondRewardRange> ranges = {{3, 3}, {10, 5}, {5, 0}, {-2, -2}};
    for (const DiamondRewardRange& r : ranges) {
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(r.Draw(), r.min) << r.min << "|" << r.max;
    }
}

}  // namespace
