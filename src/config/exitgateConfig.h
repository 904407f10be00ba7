/*
 * Declares the exit gate record and its table, which only the befriended ConfigTable base can
 * construct and fill.
 */
#pragma once
// Exit gates (shuttle stations), keys "0" to "7".
#include <string>

#include "config/ConfigTable.h"

namespace Config {

struct exitgateCell {
    std::string name;
    int open;
    int number;
    int baseprice;
    // Text holding a number, as is speedupformula, whereas spaceformula and depformula are ints.
    std::string priceupformula;
    int speed;
    std::string speedupformula;
    std::string positiveexitgate;
    std::string negativeexitgate;
    int maxnumofperqueue;
    int space;
    int spaceformula;
    int lvmax;
    // Has to match the node's name in the scene exactly, including the space before the bracketed
    // number of a copy.
    std::string sceneobjectpath;
    int depbase;
    int depformula;

    exitgateCell(std::string name, int open, int number, int baseprice, std::string priceupformula, int speed,
                 std::string speedupformula, std::string positiveexitgate, std::string negativeexitgate,
                 int maxnumofperqueue, int space, int spaceformula, int lvmax, std::string sceneobjectpath,
                 int depbase, int depformula);
};

class exitgateConfig : public ConfigTable<exitgateConfig, exitgateCell> {
    friend class ConfigTable<exitgateConfig, exitgateCell>;
    // Equals the loop bound in InitData; the two change together.
    exitgateConfig() { RowNum = 8; }
    void InitData();
};

}  // namespace Config
