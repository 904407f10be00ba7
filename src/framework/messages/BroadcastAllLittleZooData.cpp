/*
 * Shares a map of LittleZoo pointers by address under a fixed message id.
 */
#include "framework/messages/BroadcastAllLittleZooData.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

BroadcastAllLittleZooData::BroadcastAllLittleZooData() {
    messageID = GameMessageDefine::BroadcastAllLittleZooData;
}

void BroadcastAllLittleZooData::Init(const std::map<int, LittleZoo*>* littleZooMap) {
    // No entries are copied, so the map must stay alive while the message is in use, and readers
    // see its current content.
    this->littleZooMap = littleZooMap;
}

BroadcastAllLittleZooData* BroadcastAllLittleZooData::Send(const std::map<int, LittleZoo*>* littleZooMap) {
    return SendNew(littleZooMap);
}

std::string BroadcastAllLittleZooData::ToString() const {
    // Prints the address alone, so the map is not read here.
    return fmt::format("BroadcastAllLittleZooData littleZooMap={0}", fmt::ptr(littleZooMap));
}
