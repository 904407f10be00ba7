#pragma once
// Actions a seated visitor plays, keys "0" to "3"; readers rely on the table order.
#include <string>

#include "config/ConfigTable.h"

namespace Config {

struct npcactionCell {
    std::string actionname;
    int weight;
    int effectresid;  // -1: no effect
    float effectY;

    npcactionCell(std::string actionname, int weight, int effectresid, float effectY);
};

class npcactionConfig : public ConfigTable<npcactionConfig, npcactionCell> {
    friend class ConfigTable<npcactionConfig, npcactionCell>;
    npcactionConfig() { RowNum = 4; }
    void InitData();
};

}  // namespace Config
