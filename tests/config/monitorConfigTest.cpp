/*
 * Looks up a sample of monitor rows by key and compares both text columns, keytype and valuetype,
 * with literals.
 */
#include "config/monitorConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct MonitorCase {
    int key;
    std::string keytype;
    std::string valuetype;
};

TEST(monitorConfigTest, RowsHoldTheirValues) {
    const std::vector<MonitorCase> cases = {
        {1, "parking1_levelup", "利润翻倍"},
        {4, "ticket_num_levelup0", "售票口门票价格"},
        {12, "ticket_num_levelup8", "售票口8号"},
        {15, "build3_levelup", "每分钟观光游客"},
        {16, "animal_levelup", "动物培养"},
        {19, "video_type_tickettime_star", "售票口秒CD广告"},
        {26, "video_type_offlinereward_finish", "离线广告翻倍结束"},
        {28, "video_type_goldreward_finish", "贵宾定时广告"},
    };
    const auto& table = Config::monitorConfig::getInstace();
    for (const MonitorCase& c : cases) {
        const Config::monitorCell* row = table.getCell(c.key);
        // Stops at the first missing key, since the row is read next; the keys after it then go
        // unchecked.
        ASSERT_NE(row, nullptr) << c.key;
        EXPECT_EQ(row->keytype, c.keytype) << c.key;
        // The comparison is byte by byte, so the Chinese text here and in the table must be
        // compiled to the same encoding.
        EXPECT_EQ(row->valuetype, c.valuetype) << c.key;
    }
}

}  // namespace
