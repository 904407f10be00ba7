#pragma once
// Resource ids to the templates (and textures) the engine loads, with the animal showcase placement.
// Keys ascend, except that "2402" stands before "2401".
#include <string>

#include "config/ConfigTable.h"

namespace Config {

struct resourceCell {
    std::string remarks;
    int restype;
    int loadtype;
    std::string templatepath;
    std::string texturepath;
    float zoomratio;  // -1 on rows that are not animals
    float Xoffset;
    float Yoffset;
    float Zoffset;

    resourceCell(std::string remarks, int restype, int loadtype, std::string templatepath,
                 std::string texturepath, float zoomratio, float Xoffset, float Yoffset, float Zoffset);
};

class resourceConfig : public ConfigTable<resourceConfig, resourceCell> {
    friend class ConfigTable<resourceConfig, resourceCell>;
    resourceConfig() { RowNum = 277; }
    void InitData();
};

}  // namespace Config
