#pragma once
// Levels of the road-crossing mini-game, keys "1" to "5".
#include <string>
#include <vector>

#include "config/ConfigTable.h"

namespace Config {

struct gamechapterCell {
    int animalnum;
    int animalmax;
    int roadnum;
    std::vector<int> laneweight;  // six road kinds, summing to 10
    int speedstar;
    int speedend;
    int Intervalstar;
    int Intervalend;
    int win;
    int lose;
    int firstgoldreward;
    int repeatgoldreward;
    std::string diamondreward;  // "a|b", see DiamondRewardRange
    int firstdropward;
    int firstdropnum;
    int repeatdropward;
    int warddouble;
    std::string decorate1;
    std::string decorate2;
    std::string decorate3;
    std::string road;
    std::string ground;
    std::string scene;

    gamechapterCell(int animalnum, int animalmax, int roadnum, std::vector<int> laneweight, int speedstar,
                    int speedend, int Intervalstar, int Intervalend, int win, int lose, int firstgoldreward,
                    int repeatgoldreward, std::string diamondreward, int firstdropward, int firstdropnum,
                    int repeatdropward, int warddouble, std::string decorate1, std::string decorate2,
                    std::string decorate3, std::string road, std::string ground, std::string scene);
};

// A level's diamond reward "a|b": a whole number from a (included) to b (excluded).
struct DiamondRewardRange {
    int min = 0;
    int max = 0;

    // Each side is a 32-bit integer; a side that is not one (or is missing) counts as 0 and is logged.
    static DiamondRewardRange Parse(const std::string& text);
    // A range whose upper end is not above its lower end gives the lower end.
    int Draw() const;
};

class gamechapterConfig : public ConfigTable<gamechapterConfig, gamechapterCell> {
    friend class ConfigTable<gamechapterConfig, gamechapterCell>;
    gamechapterConfig() { RowNum = 5; }
    void InitData();
};

}  // namespace Config
