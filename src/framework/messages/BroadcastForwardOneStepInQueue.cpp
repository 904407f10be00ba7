/*
 * Carries an entity and an entry id under a message id that the sender passes first and Init
 * stores.
 */
#include "framework/messages/BroadcastForwardOneStepInQueue.h"

#include <fmt/format.h>

void BroadcastForwardOneStepInQueue::Init(int id, int entityID, int entryID) {
    messageID = id;
    this->entityID = entityID;
    this->entryID = entryID;
}

BroadcastForwardOneStepInQueue* BroadcastForwardOneStepInQueue::Send(int id, int entityID, int entryID) {
    return SendNew(id, entityID, entryID);
}

std::string BroadcastForwardOneStepInQueue::ToString() const {
    return fmt::format("BroadcastForwardOneStepInQueue entityID={0}, entryID={1}", entityID, entryID);
}
