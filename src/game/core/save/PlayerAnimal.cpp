/*
 * Keeps the player's animals in two parallel lists, ids and entries, built from the animal table.
 * The other methods reach an entry through one lookup by id text, and those that open or level an
 * animal also update the running totals.
 */
#include "game/core/save/PlayerAnimal.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "config/animalupConfig.h"

PlayerAnimal::PlayerAnimal() {
    const auto& rows = Config::animalupConfig::getInstace().AllData;
    animalID.reserve(static_cast<size_t>(rows.Count()));
    littleAnimalList.reserve(static_cast<size_t>(rows.Count()));
    for (const auto& entry : rows) {
        animalID.push_back(entry.first);
        littleAnimalList.emplace_back(AnimalState::NoneOwn, 0);
    }
}

LittleAnimal& PlayerAnimal::getPlayerAnimalCell(int id) {
    return getPlayerAnimalCell(std::to_string(id));
}

LittleAnimal& PlayerAnimal::getPlayerAnimalCell(std::string_view id) {
    // Shares the const lookup; casting the const away is allowed because this object is itself not
    // const.
    return const_cast<LittleAnimal&>(std::as_const(*this).getPlayerAnimalCell(id));
}

const LittleAnimal& PlayerAnimal::getPlayerAnimalCell(int id) const {
    return getPlayerAnimalCell(std::to_string(id));
}

const LittleAnimal& PlayerAnimal::getPlayerAnimalCell(std::string_view id) const {
    auto it = std::find(animalID.begin(), animalID.end(), id);
    const size_t index = static_cast<size_t>(it - animalID.begin());
    // The two lists are saved as separate fields, so their lengths may differ after a load. An id
    // without a matching entry throws like an unknown one instead of reading past the end.
    if (it == animalID.end() || index >= littleAnimalList.size())
        throw std::out_of_range("animal " + std::string(id) + " is not in the saved animals");
    return littleAnimalList[index];
}

void PlayerAnimal::SetPlayerAnimalDataAlreadyOpen(int id, int entityID) {
    LittleAnimal& animal = getPlayerAnimalCell(id);
    // A level above 0 marks an owned animal; returning here keeps a repeated call from resetting
    // its level or counting it twice.
    if (animal.animalLevel > 0) return;
    animal.animalState = AnimalState::AlreadyOpen;
    animal.animalLevel = 1;
    animal.animalEntityID = entityID;
    ++playerAnimalsNumber;
    ++playerAllAnimalsLevel;
}

void PlayerAnimal::SetPlayerAnimalLevelData(int id) {
    ++getPlayerAnimalCell(id).animalLevel;
    // The total rises by one with the animal's own level, just as it does when an animal is
    // opened.
    ++playerAllAnimalsLevel;
}

void PlayerAnimal::SetPlayerAnimalDataStayOpen(int id) {
    getPlayerAnimalCell(id).animalState = AnimalState::StayOpen;
}

int PlayerAnimal::GetAnimalEntityID(int id) {
    return getPlayerAnimalCell(id).animalEntityID;
}
