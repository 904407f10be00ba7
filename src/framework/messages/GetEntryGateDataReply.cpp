/*
 * Pairs an entity id with a borrowed gate pointer in a pooled message and queues it.
 */
#include "framework/messages/GetEntryGateDataReply.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

GetEntryGateDataReply::GetEntryGateDataReply() {
    messageID = GameMessageDefine::GetEntryGateDataReply;
}

void GetEntryGateDataReply::Init(int entityID, EntryGate* entryGate) {
    this->entityID = entityID;
    this->entryGate = entryGate;
}

GetEntryGateDataReply* GetEntryGateDataReply::Send(int entityID, EntryGate* entryGate) {
    return SendNew(entityID, entryGate);
}

std::string GetEntryGateDataReply::ToString() const {
    // fmt::ptr prints the address alone, so this works for a null gate and needs no definition of
    // EntryGate.
    return fmt::format("GetEntryGateDataReply entityID={0}, entryGate={1}", entityID, fmt::ptr(entryGate));
}
