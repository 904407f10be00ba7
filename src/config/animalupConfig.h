/*
 * Declares the record of one animal variant and the table class that holds these records.
 * animalupConfig hands itself to ConfigTable as a template argument; its constructor and InitData
 * are private, so the friend declaration is what lets the base create and fill it.
 */
#pragma once
// The hundred animals: key "1" + species (two digits) + "0" + variant, species by species.
#include <string>
#include <vector>

#include "config/ConfigTable.h"

namespace Config {

struct animalupCell {
    std::string nametranslate;
    std::string nameremarks;
    int quality;
    std::string desctranslate;
    // 1000 + the species' ss, the same numbering as the enclosure keys of buildupConfig.
    int animalbuild;
    int lvmax;
    std::string open;
    int number;
    int sikllid;
    // Five values, each twice the one before.
    std::vector<std::string> outputbase;  // decimal integers
    std::vector<int> upformula;
    float movespeed;
    float moveradius;
    std::string icon;
    int resourceload;
    float animalwanderspeed;
    int carrybuff;
    int levelupeffect;
    std::string walkingpath;
    int animallvbase;
    float Dvalue;

    animalupCell(std::string nametranslate, std::string nameremarks, int quality, std::string desctranslate,
                 int animalbuild, int lvmax, std::string open, int number, int sikllid,
                 std::vector<std::string> outputbase, std::vector<int> upformula, float movespeed,
                 float moveradius, std::string icon, int resourceload, float animalwanderspeed, int carrybuff,
                 int levelupeffect, std::string walkingpath, int animallvbase, float Dvalue);
};

class animalupConfig : public ConfigTable<animalupConfig, animalupCell> {
    friend class ConfigTable<animalupConfig, animalupCell>;
    // Five variants per species, so 100 stands for twenty species; a longer species list needs a
    // new number here.
    animalupConfig() { RowNum = 100; }
    void InitData();
};

}  // namespace Config
