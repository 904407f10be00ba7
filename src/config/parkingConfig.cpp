/*
 * Fills the single car park row, which bundles base values, formula numbers, level caps and
 * several parallel lists. The lists have to keep matching lengths, and the ids inside them refer
 * to rows of itemConfig and resourceConfig.
 */
#include "config/parkingConfig.h"

#include <utility>

namespace Config {

// Parameters share their names with the members. Inside the parentheses the name means the
// parameter, so each std::move empties the argument and not the member; code added to the body
// would see the emptied parameter unless it wrote this->.
parkingCell::parkingCell(std::string buildname, int scene, int price, int priceformula, int touristbase,
                         int touristformula, int touristmaxlv, std::string touristcastbase,
                         int touristcastformula, int spacebase, int spaceformula, int spacemaxlv,
                         std::string spaceupcastbase, int spaceupcastformula, std::string depletebase,
                         int depleteformula, int lvmax, std::vector<int> openlv,
                         std::vector<std::string> openggroup, std::vector<int> openseatdir,
                         std::vector<int> lvshage, std::vector<int> lvrewardtype, std::vector<int> lvreward,
                         std::vector<int> star, int starsum)
    : buildname(std::move(buildname)),
      scene(scene),
      price(price),
      priceformula(priceformula),
      touristbase(touristbase),
      touristformula(touristformula),
      touristmaxlv(touristmaxlv),
      touristcastbase(std::move(touristcastbase)),
      touristcastformula(touristcastformula),
      spacebase(spacebase),
      spaceformula(spaceformula),
      spacemaxlv(spacemaxlv),
      spaceupcastbase(std::move(spaceupcastbase)),
      spaceupcastformula(spaceupcastformula),
      depletebase(std::move(depletebase)),
      depleteformula(depleteformula),
      lvmax(lvmax),
      openlv(std::move(openlv)),
      openggroup(std::move(openggroup)),
      openseatdir(std::move(openseatdir)),
      lvshage(std::move(lvshage)),
      lvrewardtype(std::move(lvrewardtype)),
      lvreward(std::move(lvreward)),
      star(std::move(star)),
      starsum(starsum) {}

void parkingConfig::InitData() {
    AllData = {};
    // Twenty-one entries of 1 with the first set to 0 add up to 20, the starsum passed at the end
    // of the row.
    std::vector<int> star(21, 1);
    star[0] = 0;
    // The arguments are positional and many neighbours are ints, so a swap compiles unnoticed. The
    // level list, the reward types and the reward items have 21 entries each, and the last level,
    // 2000, equals lvmax. Reward ids are gold items: 3002 at index 0 is 10 gold.
    AddRow("1", "停车场", 1, 0, 4, 5, 1, 163, "1", 2, 6, 2, 58, "100", 4, "1", 3, 2000,
           std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8},
           std::vector<std::string>{"9001", "9002", "9003", "9004", "9005", "9006", "9007", "9008"},
           std::vector<int>{-1, 1, 1, -1, 1, -1, 1, -1},
           std::vector<int>{0,   10,  25,  50,  100,  150,  200,  250,  300,  400, 500,
                            600, 700, 800, 900, 1000, 1200, 1400, 1600, 1800, 2000},
           std::vector<int>(21, 1),
           std::vector<int>{3002, 3003, 3004, 3006, 3009, 3012, 3014, 3016, 3018, 3023, 3027,
                            3031, 3036, 3040, 3044, 3048, 3057, 3065, 3073, 3082, 3090},
           star, 20);
}

}  // namespace Config
