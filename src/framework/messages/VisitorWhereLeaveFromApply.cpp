/*
 * Fills and prints a request that holds nothing but the asking entity's ID: Send hands it to
 * SendNew, Init stores it, and the constructor sets the message ID.
 */
#include "framework/messages/VisitorWhereLeaveFromApply.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

VisitorWhereLeaveFromApply::VisitorWhereLeaveFromApply() {
    messageID = GameMessageDefine::VisitorWhereLeaveFromApply;
}

void VisitorWhereLeaveFromApply::Init(int entityID) {
    this->entityID = entityID;
}

VisitorWhereLeaveFromApply* VisitorWhereLeaveFromApply::Send(int entityID) {
    return SendNew(entityID);
}

std::string VisitorWhereLeaveFromApply::ToString() const {
    return fmt::format("VisitorWhereLeaveFromApply entityID={0}", entityID);
}
