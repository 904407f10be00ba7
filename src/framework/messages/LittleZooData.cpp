/*
 * Queues a pooled request made of an entity id and an enclosure id, under a fixed message id.
 */
#include "framework/messages/LittleZooData.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

LittleZooData::LittleZooData() {
    messageID = GameMessageDefine::LittleZooData;
}

void LittleZooData::Init(int entityID, int littleZooID) {
    this->entityID = entityID;
    this->littleZooID = littleZooID;
}

LittleZooData* LittleZooData::Send(int entityID, int littleZooID) {
    return SendNew(entityID, littleZooID);
}

// Prints the payload but not messageID; ids 7 and 3 give "LittleZooData entityID=7,
// littleZooID=3".
std::string LittleZooData::ToString() const {
    return fmt::format("LittleZooData entityID={0}, littleZooID={1}", entityID, littleZooID);
}
