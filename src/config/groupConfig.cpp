/*
 * Fills the table of enclosure groups, one row per group, pairing the enclosures with their
 * weights and with the ground piece that carries them.
 */
#include "config/groupConfig.h"

#include <utility>

namespace Config {

groupCell::groupCell(std::string test, std::vector<int> startid, int scene, std::vector<int> groupweight,
                     int againweight, int gotoweight, int zoopartresID, float groundsize)
    : test(std::move(test)),
      startid(std::move(startid)),
      scene(scene),
      groupweight(std::move(groupweight)),
      againweight(againweight),
      gotoweight(gotoweight),
      zoopartresID(zoopartresID),
      groundsize(groundsize) {}

void groupConfig::InitData() {
    AllData = {};
    using V = std::vector<int>;
    // Group 1 is part of the base scene, so it has no extension piece.
    AddRow("1", "老虎栏|狼栏|狮子栏", V{1001, 1002, 1003}, 1, V{3, 4, 3}, 100, 100, -1, -1.0f);
    // Weights line up with the enclosure ids by position and sum to 10 in each row. Group 2 uses
    // piece 5008; groups 3 to 8 use 4999 plus the group number, so group 3 has 5002.
    AddRow("2", "熊栏|鳄鱼栏", V{1004, 1005}, 1, V{5, 5}, 100, 100, 5008, 53.0f);
    AddRow("3", "袋鼠栏|猴子栏|鹿栏", V{1011, 1012, 1013}, 1, V{3, 4, 3}, 100, 100, 5002, 53.0f);
    AddRow("4", "犀牛栏|大象栏", V{1014, 1015}, 1, V{5, 5}, 100, 100, 5003, 53.0f);
    AddRow("5", "孔雀栏|鹦鹉栏|鹰栏", V{1016, 1017, 1018}, 1, V{3, 4, 3}, 100, 100, 5004, 53.0f);
    AddRow("6", "鸵鸟栏|天鹅栏", V{1019, 1020}, 1, V{5, 5}, 100, 100, 5005, 53.0f);
    AddRow("7", "蜥脚龙栏|角龙栏", V{1007, 1008}, 1, V{5, 5}, 100, 100, 5006, 106.0f);
    AddRow("8", "剑龙栏|甲龙栏", V{1009, 1010}, 1, V{5, 5}, 100, 100, 5007, 106.0f);
}

}  // namespace Config
