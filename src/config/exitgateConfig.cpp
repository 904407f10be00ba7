/*
 * Generates the eight exit gates in a loop. Apart from the constants, everything in a row follows
 * from the loop index, which is used in two ways: the key and the scene node count from 0, while
 * the name, the paths, open and space count from 1.
 */
#include "config/exitgateConfig.h"

#include <utility>

namespace Config {

exitgateCell::exitgateCell(std::string name, int open, int number, int baseprice, std::string priceupformula,
                           int speed, std::string speedupformula, std::string positiveexitgate,
                           std::string negativeexitgate, int maxnumofperqueue, int space, int spaceformula,
                           int lvmax, std::string sceneobjectpath, int depbase, int depformula)
    : name(std::move(name)),
      open(open),
      number(number),
      baseprice(baseprice),
      priceupformula(std::move(priceupformula)),
      speed(speed),
      speedupformula(std::move(speedupformula)),
      positiveexitgate(std::move(positiveexitgate)),
      negativeexitgate(std::move(negativeexitgate)),
      maxnumofperqueue(maxnumofperqueue),
      space(space),
      spaceformula(spaceformula),
      lvmax(lvmax),
      sceneobjectpath(std::move(sceneobjectpath)),
      depbase(depbase),
      depformula(depformula) {}

void exitgateConfig::InitData() {
    AllData = {};
    const std::string station = "end/ggchezhan/ggchezhan_01";
    for (int k = 0; k < 8; ++k) {
        const std::string n = std::to_string(k + 1);
        // The stations were duplicated in the scene, hence the copies' "(k)" suffix.
        const std::string node = k == 0 ? station : station + " (" + std::to_string(k) + ")";
        // For k = 2 the key is "2", the name starts with 3, the paths end in _3, open and space
        // are 3, and the node ends in "ggchezhan_01 (2)". Changing one base without the other
        // would pair a gate with the wrong scene object.
        AddRow(std::to_string(k), n + "号售票口", k + 1, 500, 5, "10", 5, "8", "path_positive_" + n,
               "path_negative_" + n, 10, k + 1, 9, 2000, node, 10, 14);
    }
}

}  // namespace Config
