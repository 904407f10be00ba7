/*
 * Declares the table of analytics names and their labels; RowNum states 28 rows, the number
 * InitData adds, so change both together.
 */
#pragma once
// Analytics key labels, keys "1" to "28".
#include <string>

#include "config/ConfigTable.h"

namespace Config {

struct monitorCell {
    std::string keytype;
    std::string valuetype;

    monitorCell(std::string keytype, std::string valuetype);
};

class monitorConfig : public ConfigTable<monitorConfig, monitorCell> {
    friend class ConfigTable<monitorConfig, monitorCell>;
    monitorConfig() { RowNum = 28; }
    void InitData();
};

}  // namespace Config
