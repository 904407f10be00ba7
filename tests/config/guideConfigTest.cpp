/*
 * Checks that the listed guide steps each find a row with the right text key and a time of 100.
 */
#include "config/guideConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(guideConfigTest, EachStepShowsItsText) {
    // Steps have gaps while the text numbers run on, so neither follows from the other: step 4
    // shows Guide_Text_4, but step 7 shows Guide_Text_5.
    const std::vector<std::pair<int, std::string>> steps = {
        {0, "Guide_Text_1"},   {1, "Guide_Text_2"},   {2, "Guide_Text_3"},   {4, "Guide_Text_4"},
        {7, "Guide_Text_5"},   {9, "Guide_Text_6"},   {11, "Guide_Text_7"},  {14, "Guide_Text_8"},
        {16, "Guide_Text_9"},  {18, "Guide_Text_10"}, {19, "Guide_Text_11"}, {23, "Guide_Text_12"},
        {24, "Guide_Text_13"}, {25, "Guide_Text_14"},
    };
    const auto& table = Config::guideConfig::getInstace();
    for (const auto& [step, text] : steps) {
        const Config::guideCell* row = table.getCell(step);
        ASSERT_NE(row, nullptr) << step;
        EXPECT_EQ(row->guidetext, text) << step;
        EXPECT_EQ(row->time, 100.0f) << step;
    }
}

}  // namespace
