#pragma once
// Items handed out by level stages and rewards: "1" to "4", "500" to "507", "3001" to "3100".
#include <string>

#include "config/ConfigTable.h"

namespace Config {

struct itemCell {
    int itemtype;  // 1 diamonds, 2 gold, 3 boost, 4 star
    std::string nametranslate;
    std::string nameremarks;
    std::string icon;
    std::string model;
    int quality;
    std::string desctranslate;
    std::string itemval;  // decimal integer; gold amounts reach 10^99
    int use;              // 1: takes effect when received, 2: kept in the item list until used

    itemCell(int itemtype, std::string nametranslate, std::string nameremarks, std::string icon,
             std::string model, int quality, std::string desctranslate, std::string itemval, int use);
};

class itemConfig : public ConfigTable<itemConfig, itemCell> {
    friend class ConfigTable<itemConfig, itemCell>;
    itemConfig() { RowNum = 112; }
    void InitData();
};

}  // namespace Config
