/*
 * Declares the car park record and its one-row table. Scalar members hold bases, formula numbers
 * and level caps, while the vectors form two families that are read by a common index. Costs are
 * kept as strings so that they are not bound to the range of an integer type.
 */
#pragma once
// The car park: a single row under key "1".
#include <string>
#include <vector>

#include "config/ConfigTable.h"

namespace Config {

struct parkingCell {
    std::string buildname;
    int scene;
    int price;
    int priceformula;
    int touristbase;
    int touristformula;
    int touristmaxlv;
    std::string touristcastbase;  // decimal integer
    int touristcastformula;
    int spacebase;
    int spaceformula;
    int spacemaxlv;
    std::string spaceupcastbase;  // decimal integer
    int spaceupcastformula;
    std::string depletebase;  // decimal integer
    int depleteformula;
    int lvmax;
    // First of three lists with eight entries each; index i of openlv, openggroup and openseatdir
    // describes the same ground-parking piece.
    std::vector<int> openlv;
    std::vector<std::string> openggroup;  // resource ids of the ground-parking pieces
    std::vector<int> openseatdir;
    // First of four lists with 21 entries each, joined by index with lvrewardtype, lvreward and
    // star.
    std::vector<int> lvshage;
    std::vector<int> lvrewardtype;
    std::vector<int> lvreward;
    std::vector<int> star;
    // Stored, not computed: it has to equal the sum of star.
    int starsum;

    parkingCell(std::string buildname, int scene, int price, int priceformula, int touristbase,
                int touristformula, int touristmaxlv, std::string touristcastbase, int touristcastformula,
                int spacebase, int spaceformula, int spacemaxlv, std::string spaceupcastbase,
                int spaceupcastformula, std::string depletebase, int depleteformula, int lvmax,
                std::vector<int> openlv, std::vector<std::string> openggroup, std::vector<int> openseatdir,
                std::vector<int> lvshage, std::vector<int> lvrewardtype, std::vector<int> lvreward,
                std::vector<int> star, int starsum);
};

class parkingConfig : public ConfigTable<parkingConfig, parkingCell> {
    friend class ConfigTable<parkingConfig, parkingCell>;
    parkingConfig() { RowNum = 1; }
    void InitData();
};

}  // namespace Config
