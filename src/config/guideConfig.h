#pragma once
// Tutorial texts, keyed by tutorial step; steps without a text have no row.
#include <string>

#include "config/ConfigTable.h"

namespace Config {

struct guideCell {
    std::string guidetext;  // localisation key
    float time;

    guideCell(std::string guidetext, float time);
};

class guideConfig : public ConfigTable<guideConfig, guideCell> {
    friend class ConfigTable<guideConfig, guideCell>;
    guideConfig() { RowNum = 14; }
    void InitData();
};

}  // namespace Config
