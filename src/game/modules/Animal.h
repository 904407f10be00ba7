#pragma once
#include <string>

// An animal the mini-game may use.
class Animal {
  public:
    int animalID = 0;
    int animalLevel = 0;
    int animalPartNum = 0;

    Animal() = default;
    Animal(int animalID, int animalLevel, int animalPartNum)
        : animalID(animalID), animalLevel(animalLevel), animalPartNum(animalPartNum) {}

    // "Animal <id>, <level>, <part number>".
    std::string ToString() const;
};
