/*
 * Fills the ticket table with eight gates that share most of their settings. The values that
 * differ sit in a constant array, and InitData merges each entry with the common numbers into a
 * full row. Array order fixes the keys, which count from "0" although the gate names count from 1.
 */
#include "config/ticketConfig.h"

#include <utility>

namespace Config {

ticketCell::ticketCell(std::string name, int scene, int open, std::string number, int pricebase,
                       std::string priceupformula, std::string depbase, int depformula, int speedbase,
                       std::string speedupformula, int speedmaxlv, std::string lvupcastbase,
                       int lvupcastformula, std::string touristwalkinto, int maxnumofperqueue, int space,
                       int spaceformula, int spacemaxlv, int lvmax, std::string sceneobjectpath,
                       std::string prohibitroute, std::vector<int> lvshage, std::vector<int> lvrewardtype,
                       std::vector<int> lvreward, float lvratio, int lvratio1, std::vector<int> star,
                       int starsum)
    : name(std::move(name)),
      scene(scene),
      open(open),
      number(std::move(number)),
      pricebase(pricebase),
      priceupformula(std::move(priceupformula)),
      depbase(std::move(depbase)),
      depformula(depformula),
      speedbase(speedbase),
      speedupformula(std::move(speedupformula)),
      speedmaxlv(speedmaxlv),
      lvupcastbase(std::move(lvupcastbase)),
      lvupcastformula(lvupcastformula),
      touristwalkinto(std::move(touristwalkinto)),
      maxnumofperqueue(maxnumofperqueue),
      space(space),
      spaceformula(spaceformula),
      spacemaxlv(spacemaxlv),
      lvmax(lvmax),
      sceneobjectpath(std::move(sceneobjectpath)),
      prohibitroute(std::move(prohibitroute)),
      lvshage(std::move(lvshage)),
      lvrewardtype(std::move(lvrewardtype)),
      lvreward(std::move(lvreward)),
      lvratio(lvratio),
      lvratio1(lvratio1),
      star(std::move(star)),
      starsum(starsum) {}

namespace {

// Holds just the columns that vary between gates. The pointers refer to string literals, which
// live as long as the program, so nothing here has to be freed.
struct TicketGate {
    const char* name;
    // Kept as text because the largest value, at gate 8, does not fit a signed 64-bit integer.
    const char* number;
    const char* touristwalkinto;
    int space;
    const char* sceneobjectpath;
    const char* prohibitroute;
    // Rises by 0.8 after every second gate: 1.6, 1.6, 2.4, 2.4 and so on up to 4.0.
    float lvratio;
    int lvratio1;
};

const TicketGate kGates[] = {
    {"1号售票口", "2", "path_touristwalk_into1", 1, "TestDaMen/1", "damen_02/1", 1.6f, 1},
    {"2号售票口", "150", "path_touristwalk_into2", 2, "TestDaMen/2", "damen_02/2", 1.6f, 10},
    {"3号售票口", "46000", "path_touristwalk_into3", 3, "TestDaMen/3", "damen_02/3", 2.4f, 50},
    {"4号售票口", "6000000", "path_touristwalk_into4", 4, "TestDaMen/4", "damen_02/4", 2.4f, 150},
    {"5号售票口", "260000000000", "path_touristwalk_into5", 5, "TestDaMen/5", "damen_02/5", 3.2f, 300},
    {"6号售票口", "63000000000000", "path_touristwalk_into6", 6, "TestDaMen/6", "damen_02/6", 3.2f, 450},
    {"7号售票口", "110000000000000000", "path_touristwalk_into7", 7, "TestDaMen/7", "damen_02/7", 4.0f, 600},
    {"8号售票口", "180000000000000000000", "path_touristwalk_into8", 8, "TestDaMen/8", "damen_02/8", 4.0f,
     800},
};

}  // namespace

void ticketConfig::InitData() {
    AllData = {};
    // Built once before the loop and passed without std::move, because the following gates need it
    // again. Its 21 entries sum to 20, the starsum given below.
    std::vector<int> star(21, 1);
    star[0] = 0;
    // The key runs one behind the gate number: gate 1 is row "0" and gate 8 is row "7", while
    // walking paths and scene objects carry the gate number itself.
    int key = 0;
    for (const TicketGate& g : kGates) {
        // Arguments are matched by position, and some formula numbers are strings ("10", "8")
        // while others are ints (13, 9), as the constructor expects. The level and reward lists
        // hold the same values as those in parkingConfig but are separate copies, so a change
        // there does not reach the gates. As there, the last level equals lvmax, and the lists are
        // joined by index and must stay equally long.
        AddRow(std::to_string(key), g.name, 1, 1, g.number, 20, "10", "1", 13, 6, "8", 136, "1", 9,
               g.touristwalkinto, 8, g.space, 9, 8, 2000, g.sceneobjectpath, g.prohibitroute,
               std::vector<int>{0,   10,  25,  50,  100,  150,  200,  250,  300,  400, 500,
                                600, 700, 800, 900, 1000, 1200, 1400, 1600, 1800, 2000},
               std::vector<int>(21, 1),
               std::vector<int>{3002, 3003, 3004, 3006, 3009, 3012, 3014, 3016, 3018, 3023, 3027,
                                3031, 3036, 3040, 3044, 3048, 3057, 3065, 3073, 3082, 3090},
               g.lvratio, g.lvratio1, star, 20);
        ++key;
    }
}

}  // namespace Config
