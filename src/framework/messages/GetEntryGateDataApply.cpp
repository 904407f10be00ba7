/*
 * Queues a pooled request holding an entity id and an entry id, under a message id fixed at
 * construction.
 */
#include "framework/messages/GetEntryGateDataApply.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

GetEntryGateDataApply::GetEntryGateDataApply() {
    messageID = GameMessageDefine::GetEntryGateDataApply;
}

void GetEntryGateDataApply::Init(int entityID, int entryID) {
    this->entityID = entityID;
    this->entryID = entryID;
}

// Release puts the instance back in the pool, so a caller should not hold on to the returned
// pointer.
GetEntryGateDataApply* GetEntryGateDataApply::Send(int entityID, int entryID) {
    return SendNew(entityID, entryID);
}

std::string GetEntryGateDataApply::ToString() const {
    return fmt::format("GetEntryGateDataApply entityID={0}, entryID={1}", entityID, entryID);
}
