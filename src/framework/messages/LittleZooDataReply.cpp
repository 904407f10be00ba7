/*
 * Queues a pooled reply that joins an entity id to a borrowed enclosure pointer.
 */
#include "framework/messages/LittleZooDataReply.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

LittleZooDataReply::LittleZooDataReply() {
    messageID = GameMessageDefine::LittleZooDataReply;
}

void LittleZooDataReply::Init(int entityID, LittleZoo* littleZoo) {
    this->entityID = entityID;
    // Just the address is kept, so the enclosure has to stay alive until the receivers have
    // handled the message.
    this->littleZoo = littleZoo;
}

LittleZooDataReply* LittleZooDataReply::Send(int entityID, LittleZoo* littleZoo) {
    return SendNew(entityID, littleZoo);
}

std::string LittleZooDataReply::ToString() const {
    return fmt::format("LittleZooDataReply entityID={0}, littleZoo={1}", entityID, fmt::ptr(littleZoo));
}
