#pragma once
// Walking paths between places, keys "1" to "103"; each names the built-in path "path_<start>_<end>".
#include <string>

#include "config/ConfigTable.h"

namespace Config {

struct pathCell {
    int startid;
    int endid;
    std::string path;

    pathCell(int startid, int endid, std::string path);
};

class pathConfig : public ConfigTable<pathConfig, pathCell> {
    friend class ConfigTable<pathConfig, pathCell>;
    pathConfig() { RowNum = 103; }
    void InitData();
};

}  // namespace Config
