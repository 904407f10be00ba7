#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/core/save/PlayerZooRecords.h"

// The animals of the animal table as the player has them. `littleAnimalList` is parallel to
// `animalID`: entry i belongs to the animal whose id text is animalID[i].
class PlayerAnimal {
  public:
    std::vector<std::string> animalID;
    std::vector<LittleAnimal> littleAnimalList;
    int playerAnimalsNumber = 0;
    int playerAllAnimalsLevel = 0;

    // One unowned entry per animal-table row, in the table's order.
    PlayerAnimal();

    // An id that is not in `animalID` throws std::out_of_range.
    LittleAnimal& getPlayerAnimalCell(int animalID);
    LittleAnimal& getPlayerAnimalCell(std::string_view animalID);
    const LittleAnimal& getPlayerAnimalCell(int animalID) const;
    const LittleAnimal& getPlayerAnimalCell(std::string_view animalID) const;
    // Owns the animal at level 1 with its scene entity; an animal already owned is left as it is.
    void SetPlayerAnimalDataAlreadyOpen(int animalID, int entityID);
    void SetPlayerAnimalLevelData(int animalID);
    void SetPlayerAnimalDataStayOpen(int animalID);
    int GetAnimalEntityID(int animalID);

    template <class V>
    void Fields(V& v) {
        v("animalID", animalID);
        v("littleAnimalList", littleAnimalList);
        v("playerAnimalsNumber", playerAnimalsNumber);
        v("playerAllAnimalsLevel", playerAllAnimalsLevel);
    }
};
