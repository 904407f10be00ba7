/*
 * Fills and prints the answer about a visitor's origin, passing the same four values in the same
 * order through Send and Init.
 */
#include "framework/messages/VisitorWhereLeaveFromReply.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

VisitorWhereLeaveFromReply::VisitorWhereLeaveFromReply() {
    messageID = GameMessageDefine::VisitorWhereLeaveFromReply;
}

void VisitorWhereLeaveFromReply::Init(int entityID, bool isFromGround, int groupID, int idx) {
    this->entityID = entityID;
    this->isFromGround = isFromGround;
    this->groupID = groupID;
    this->idx = idx;
}

VisitorWhereLeaveFromReply* VisitorWhereLeaveFromReply::Send(int entityID, bool isFromGround, int groupID,
                                                             int idx) {
    return SendNew(entityID, isFromGround, groupID, idx);
}

std::string VisitorWhereLeaveFromReply::ToString() const {
    // fmt writes the bool as a word: Init(7, true, 2, 3) prints entityID=7, isFromGround=true,
    // groupID=2, idx=3.
    return fmt::format("VisitorWhereLeaveFromReply entityID={0}, isFromGround={1}, groupID={2}, idx={3}",
                       entityID, isFromGround, groupID, idx);
}
