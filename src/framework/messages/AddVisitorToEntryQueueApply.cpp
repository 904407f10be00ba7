/*
 * Carries an entity id and an entry id under a fixed message id. Send passes both to the inherited
 * SendNew in the order Init takes them.
 */
#include "framework/messages/AddVisitorToEntryQueueApply.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

AddVisitorToEntryQueueApply::AddVisitorToEntryQueueApply() {
    // Set in the constructor because Init receives no id.
    messageID = GameMessageDefine::AddVisitorToEntryQueueApply;
}

void AddVisitorToEntryQueueApply::Init(int entityID, int entryID) {
    this->entityID = entityID;
    this->entryID = entryID;
}

AddVisitorToEntryQueueApply* AddVisitorToEntryQueueApply::Send(int entityID, int entryID) {
    return SendNew(entityID, entryID);
}

std::string AddVisitorToEntryQueueApply::ToString() const {
    return fmt::format("AddVisitorToEntryQueueApply entityID={0}, entryID={1}", entityID, entryID);
}
