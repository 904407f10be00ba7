/*
 * Checks the buff table against nine written-out rows, then checks one rule over whatever rows the
 * table holds. Columns with the same value in the nine rows are compared with constants in the
 * test body, the rest with a BuffCase.
 */
#include "config/buffConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Config::buffCell;
using Config::buffConfig;

struct BuffCase {
    int key;
    std::string nameremark;
    std::string desctranslate;
    int bufftype;
    float multiple;
    int time;
    std::string relation;
};

// The descriptions say hours while the durations are seconds; both are kept as given.
const std::vector<BuffCase> kBuffs = {
    {1, "2倍收益", "所有动物园在1小时内带来2倍收入", 1, 2.0f, 30, "相加"},
    {2, "2倍收益", "所有动物园在2小时内带来2倍收入", 1, 2.0f, 60, "相加"},
    {9, "1000倍收益", "所有动物园在1小时内带来1000倍收入", 1, 1000.0f, 270, "相加"},
    {10, "动物栏秒", "动物栏观赏时间为0", 2, 0.2f, 45, "无"},
    {11, "缆车秒", "大巴车乘车速度为0", 3, 0.2f, 120, "无"},
    {12, "售票口秒", "售票口售票速度为0", 4, 0.2f, 45, "无"},
    {13, "月卡", "月卡", 5, 2.0f, 300, "相乘"},
    {14, "广告", "广告", 5, 2.0f, 3600, "相乘"},
    {15, "季卡", "季卡", 5, 2.0f, 900, "相乘"},
};

TEST(buffConfigTest, RowsHoldTheirValues) {
    const buffConfig& table = buffConfig::getInstace();
    for (const BuffCase& c : kBuffs) {
        // Adds the key to failure messages, as the comparisons below do not mention it.
        SCOPED_TRACE(c.key);
        const buffCell* row = table.getCell(c.key);
        // Ends the whole test at a missing key, since the lines below read through the pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->nametranslate, "Double_1");
        EXPECT_EQ(row->nameremark, c.nameremark);
        EXPECT_EQ(row->icon, "");
        EXPECT_EQ(row->desctranslate, c.desctranslate);
        EXPECT_EQ(row->bufftype, c.bufftype);
        EXPECT_EQ(row->multiple, c.multiple);
        EXPECT_EQ(row->time, c.time);
        EXPECT_EQ(row->merge, 1);
        EXPECT_EQ(row->relation, c.relation);
    }
}

TEST(buffConfigTest, EveryCountdownBoostSetsPointTwo) {
    for (const auto& [key, row] : buffConfig::getInstace().AllData) {
        // Types 2 to 4 belong to the listed rows 10, 11 and 12. The 0.2f needs its suffix: 0.2 has
        // no exact binary form, so the double 0.2 would not equal the stored float.
        if (row->bufftype >= 2 && row->bufftype <= 4) {
            EXPECT_EQ(row->multiple, 0.2f) << key;
        }
    }
}

}  // namespace
