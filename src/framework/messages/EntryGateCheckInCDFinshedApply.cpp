/*
 * Builds a pooled message from two ints under a fixed message id and queues it through SendNew.
 */
#include "framework/messages/EntryGateCheckInCDFinshedApply.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

EntryGateCheckInCDFinshedApply::EntryGateCheckInCDFinshedApply() {
    messageID = GameMessageDefine::EntryGateCheckInCDFinshedApply;
}

// Runs inside SendNew before the message is queued. It writes both fields, because a pooled
// instance may still hold the values of its last send.
void EntryGateCheckInCDFinshedApply::Init(int entityID, int entryID) {
    this->entityID = entityID;
    this->entryID = entryID;
}

EntryGateCheckInCDFinshedApply* EntryGateCheckInCDFinshedApply::Send(int entityID, int entryID) {
    return SendNew(entityID, entryID);
}

std::string EntryGateCheckInCDFinshedApply::ToString() const {
    return fmt::format("EntryGateCheckInCDFinshedApply entityID={0}, entryID={1}", entityID, entryID);
}
