/*
 * Turns the built-in position table into one owned record per enclosure. Init copies each table
 * row into a record and hands it over for registration, which adds the coin players; lookups then
 * return pointers that the map still owns.
 */
#include "game/entities/LittleZooBuildinPosManager.h"

#include "game/entities/BuiltinPathData.h"

void LittleZooBuildinPosManager::Init() {
    AddAll();
}

void LittleZooBuildinPosManager::AddAll() {
    for (const auto& zoo : BuiltinPathData::kLittleZooPositions) {
        auto record = std::make_unique<LittleZooBuildinPos>();
        record->LittleZooID = zoo.littleZooID;
        record->visitPosList.assign(zoo.visitPos.begin(), zoo.visitPos.end());
        record->waitPosList.assign(zoo.waitPos.begin(), zoo.waitPos.end());
        record->animalPosList.assign(zoo.animalPos.begin(), zoo.animalPos.end());
        AddLittleZooBuildinPos(std::move(record));
    }
}

void LittleZooBuildinPosManager::AddLittleZooBuildinPos(std::unique_ptr<LittleZooBuildinPos> record) {
    if (!record || littleZooBuildinPosMap.count(record->LittleZooID) != 0) return;
    // Keeps visitCoinSpList index for index with visitPosList, so the seats must be filled in
    // before the record is added.
    for (size_t i = 0; i < record->visitPosList.size(); ++i)
        record->visitCoinSpList.push_back(std::make_unique<SimpleParticle>());
    // Read out first, because the record is moved from in the call below.
    const int id = record->LittleZooID;
    littleZooBuildinPosMap.emplace(id, std::move(record));
}

LittleZooBuildinPos* LittleZooBuildinPosManager::GetLittleZooBuildinPos(int littleZooID) const {
    auto it = littleZooBuildinPosMap.find(littleZooID);
    return it == littleZooBuildinPosMap.end() ? nullptr : it->second.get();
}
