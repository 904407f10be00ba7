/*
 * Copies the built-in anchor table into a map by enclosure id; if the table repeats an id, emplace
 * keeps the first point.
 */
#include "game/entities/LittleZooPosManager.h"

#include "game/entities/BuiltinPathData.h"

void LittleZooPosManager::Init() {
    AddAll();
}

void LittleZooPosManager::AddAll() {
    for (const auto& anchor : BuiltinPathData::kLittleZooAnchors)
        posMap.emplace(anchor.littleZooID, anchor.pos);
}

engine::Vector3 LittleZooPosManager::GetPos(int littleZooID) const {
    auto it = posMap.find(littleZooID);
    return it == posMap.end() ? engine::Vector3{} : it->second;
}
