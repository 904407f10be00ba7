#pragma once
// Timed boosts, keys "1" to "15".
#include <string>

#include "config/ConfigTable.h"

namespace Config {

struct buffCell {
    std::string nametranslate;
    std::string nameremark;
    std::string icon;
    std::string desctranslate;
    int bufftype;    // a BuffType value
    float multiple;  // multiplier for types 1 and 5, countdown value for types 2 to 4
    int time;        // seconds
    int merge;       // non-zero: a second boost of the row may join it
    std::string relation;

    buffCell(std::string nametranslate, std::string nameremark, std::string icon, std::string desctranslate,
             int bufftype, float multiple, int time, int merge, std::string relation);
};

class buffConfig : public ConfigTable<buffConfig, buffCell> {
    friend class ConfigTable<buffConfig, buffCell>;
    buffConfig() { RowNum = 15; }
    void InitData();
};

}  // namespace Config
