/*
 * Pairs an entity with its index in a queue under a message id fixed at construction. Send keeps
 * Init's argument order; both values are ints, so swapping them would still compile.
 */
#include "framework/messages/AddVisitorToEntryQueueReply.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

AddVisitorToEntryQueueReply::AddVisitorToEntryQueueReply() {
    messageID = GameMessageDefine::AddVisitorToEntryQueueReply;
}

void AddVisitorToEntryQueueReply::Init(int entityID, int indexInQueue) {
    this->entityID = entityID;
    this->indexInQueue = indexInQueue;
}

AddVisitorToEntryQueueReply* AddVisitorToEntryQueueReply::Send(int entityID, int indexInQueue) {
    return SendNew(entityID, indexInQueue);
}

std::string AddVisitorToEntryQueueReply::ToString() const {
    return fmt::format("AddVisitorToEntryQueueReply entityID={0}, indexInQueue={1}", entityID, indexInQueue);
}
