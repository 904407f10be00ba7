/*
 * Describes the ticket gate table: one cell type holding a gate's settings, and a table class that
 * gives its row count and fills its rows. Amounts marked as decimal integers are kept as text, so
 * the range of int does not limit them.
 */
#pragma once
// Entry ticket gates, keys "0" to "7" (gate n is key n).
#include <string>
#include <vector>

#include "config/ConfigTable.h"

namespace Config {

struct ticketCell {
    std::string name;
    int scene;
    int open;
    std::string number;  // decimal integer: price of opening the next gate
    int pricebase;
    std::string priceupformula;
    std::string depbase;  // decimal integer
    int depformula;
    int speedbase;
    std::string speedupformula;
    int speedmaxlv;
    std::string lvupcastbase;  // decimal integer
    int lvupcastformula;
    std::string touristwalkinto;
    int maxnumofperqueue;
    int space;
    int spaceformula;
    int spacemaxlv;
    int lvmax;
    std::string sceneobjectpath;
    std::string prohibitroute;
    std::vector<int> lvshage;
    std::vector<int> lvrewardtype;
    std::vector<int> lvreward;
    float lvratio;
    int lvratio1;
    std::vector<int> star;
    int starsum;

    // Parameters follow the field order. Neighbours often share a type, such as the run of ints
    // from maxnumofperqueue to lvmax, so two swapped arguments still compile.
    ticketCell(std::string name, int scene, int open, std::string number, int pricebase,
               std::string priceupformula, std::string depbase, int depformula, int speedbase,
               std::string speedupformula, int speedmaxlv, std::string lvupcastbase, int lvupcastformula,
               std::string touristwalkinto, int maxnumofperqueue, int space, int spaceformula, int spacemaxlv,
               int lvmax, std::string sceneobjectpath, std::string prohibitroute, std::vector<int> lvshage,
               std::vector<int> lvrewardtype, std::vector<int> lvreward, float lvratio, int lvratio1,
               std::vector<int> star, int starsum);
};

class ticketConfig : public ConfigTable<ticketConfig, ticketCell> {
    // Lets the base template reach the private constructor and InitData.
    friend class ConfigTable<ticketConfig, ticketCell>;
    // Eight rows for keys "0" to "7"; adding a gate means raising this too.
    ticketConfig() { RowNum = 8; }
    void InitData();
};

}  // namespace Config
