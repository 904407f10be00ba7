#pragma once
// The in-code text table: every text key the game uses, with its category and the texts of the
// languages it has columns for. The texts shown on screen come from the string tables; this table
// documents the keys. Its rows are generated from the localisation CSV (tools/gen_translate_config.py).
#include <string>

#include "config/ConfigTable.h"

namespace Config {

struct translateCell {
    std::string value;  // category: "animalup", "buff", "buildup", "item", "ui", "tips" or "guide"
    std::string zh_CN;
    std::string zh_TW;
    std::string en_US;
    std::string de_DE;
    std::string es_ES;
    std::string fr_FR;
    std::string it_IT;
    std::string pt_PT;
    std::string ru_RU;
    std::string th_TH;
    std::string tr_TR;
    std::string jpn_JPN;
    std::string kr_KR;
};

class translateConfig : public ConfigTable<translateConfig, translateCell> {
    friend class ConfigTable<translateConfig, translateCell>;
    translateConfig() { RowNum = 331; }
    void InitData();
};

}  // namespace Config
