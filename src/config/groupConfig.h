#pragma once
// Enclosure groups, keys "1" to "8": the enclosures that open together as one extension of the zoo.
#include <string>
#include <vector>

#include "config/ConfigTable.h"

namespace Config {

struct groupCell {
    std::string test;
    std::vector<int> startid;
    int scene;
    std::vector<int> groupweight;
    int againweight;
    int gotoweight;
    int zoopartresID;
    float groundsize;

    groupCell(std::string test, std::vector<int> startid, int scene, std::vector<int> groupweight,
              int againweight, int gotoweight, int zoopartresID, float groundsize);
};

class groupConfig : public ConfigTable<groupConfig, groupCell> {
    friend class ConfigTable<groupConfig, groupCell>;
    groupConfig() { RowNum = 8; }
    void InitData();
};

}  // namespace Config
