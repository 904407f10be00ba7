/*
 * Carries just an entity id, with no entry named by the sender. The message id is fixed in the
 * constructor, and Send passes its argument to SendNew in the form Init takes.
 */
#include "framework/messages/AddVisitorToEntryQueuePlaceHolderApply.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

AddVisitorToEntryQueuePlaceHolderApply::AddVisitorToEntryQueuePlaceHolderApply() {
    messageID = GameMessageDefine::AddVisitorToEntryQueuePlaceHolderApply;
}

void AddVisitorToEntryQueuePlaceHolderApply::Init(int entityID) {
    this->entityID = entityID;
}

AddVisitorToEntryQueuePlaceHolderApply* AddVisitorToEntryQueuePlaceHolderApply::Send(int entityID) {
    return SendNew(entityID);
}

std::string AddVisitorToEntryQueuePlaceHolderApply::ToString() const {
    return fmt::format("AddVisitorToEntryQueuePlaceHolderApply entityID={0}", entityID);
}
