/*
 * Queues a pooled message that carries just an entity id, under the reply's own message id.
 */
#include "framework/messages/EntryGateCheckInCDFinshedReply.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

// Init leaves messageID alone, so the value set here keeps serving when the instance is used
// again.
EntryGateCheckInCDFinshedReply::EntryGateCheckInCDFinshedReply() {
    messageID = GameMessageDefine::EntryGateCheckInCDFinshedReply;
}

void EntryGateCheckInCDFinshedReply::Init(int entityID) {
    this->entityID = entityID;
}

EntryGateCheckInCDFinshedReply* EntryGateCheckInCDFinshedReply::Send(int entityID) {
    return SendNew(entityID);
}

std::string EntryGateCheckInCDFinshedReply::ToString() const {
    return fmt::format("EntryGateCheckInCDFinshedReply entityID={0}", entityID);
}
