#pragma once
// Buildings: the car park ("999"), the ticket gates ("1000") and the enclosures 1001 to 1020.
// Enclosure 1006 has no row and never opens.
#include <string>
#include <vector>

#include "config/ConfigTable.h"

namespace Config {

struct buildupCell {
    std::string buildname;
    int buildtype;
    int scene;
    std::string pricebase;  // decimal integer
    int priceformula;
    std::string castbase;  // decimal integer
    int castformula;
    int lvmax;
    int watchbase;
    int watchformula;
    int watchmaxlv;
    std::string watchupbase;  // decimal integer
    int watchupformula;
    int timebase;
    int timeformula;
    int itemmaxlv;
    std::string timeupbase;  // decimal integer
    int timeupformula;
    std::string icon;
    int open;
    std::string number;  // decimal integer
    // Five ids; in enclosure rows their order is the order in which the stages award them.
    std::vector<int> animalid;
    std::vector<int> lvmodel;
    // In enclosure rows, as long as lvmodel.
    std::vector<int> loadresource;
    float animalwanderradius;
    std::vector<float> animalwanderoffset;
    std::string outpath;
    int pathtype;
    std::vector<int> lvanimal;
    // Ascending thresholds; lvrewardtype, lvreward and star hold one entry for each of them.
    std::vector<int> lvshage;
    // 2 marks an animal id in lvreward, 1 an item id.
    std::vector<int> lvrewardtype;
    std::vector<int> lvreward;
    int lvcoefficient;
    std::vector<int> star;
    // The sum of star, stored separately, so both have to be changed together.
    int starsum;
    int needstar;

    buildupCell(std::string buildname, int buildtype, int scene, std::string pricebase, int priceformula,
                std::string castbase, int castformula, int lvmax, int watchbase, int watchformula,
                int watchmaxlv, std::string watchupbase, int watchupformula, int timebase, int timeformula,
                int itemmaxlv, std::string timeupbase, int timeupformula, std::string icon, int open,
                std::string number, std::vector<int> animalid, std::vector<int> lvmodel,
                std::vector<int> loadresource, float animalwanderradius,
                std::vector<float> animalwanderoffset, std::string outpath, int pathtype,
                std::vector<int> lvanimal, std::vector<int> lvshage, std::vector<int> lvrewardtype,
                std::vector<int> lvreward, int lvcoefficient, std::vector<int> star, int starsum,
                int needstar);
};

class buildupConfig : public ConfigTable<buildupConfig, buildupCell> {
    friend class ConfigTable<buildupConfig, buildupCell>;
    // Two fixed rows plus nineteen enclosures: 1001 to 1020 without 1006.
    buildupConfig() { RowNum = 21; }
    void InitData();
};

}  // namespace Config
