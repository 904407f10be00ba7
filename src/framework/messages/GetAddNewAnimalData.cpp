/*
 * Fills and queues a pooled message naming an animal and an enclosure, under whichever id the
 * caller passes.
 */
#include "framework/messages/GetAddNewAnimalData.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

// Every send replaces this id with the one given.
GetAddNewAnimalData::GetAddNewAnimalData() {
    messageID = GameMessageDefine::LittleZooData;
}

void GetAddNewAnimalData::Init(int id, int animalID, int littleZooID) {
    messageID = id;
    this->animalID = animalID;
    this->littleZooID = littleZooID;
}

// Three ints in a row, the message id first; a swapped pair would still compile.
GetAddNewAnimalData* GetAddNewAnimalData::Send(int id, int animalID, int littleZooID) {
    return SendNew(id, animalID, littleZooID);
}

std::string GetAddNewAnimalData::ToString() const {
    return fmt::format("GetAddNewAnimalData animalID={0}, littleZooID={1}", animalID, littleZooID);
}
