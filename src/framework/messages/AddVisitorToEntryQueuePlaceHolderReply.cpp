/*
 * Carries a result flag with the entity, path name and entry it concerns. The constructor fixes
 * the message id, and Send forwards the four values to SendNew in Init's order.
 */
#include "framework/messages/AddVisitorToEntryQueuePlaceHolderReply.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

AddVisitorToEntryQueuePlaceHolderReply::AddVisitorToEntryQueuePlaceHolderReply() {
    messageID = GameMessageDefine::AddVisitorToEntryQueuePlaceHolderReply;
}

void AddVisitorToEntryQueuePlaceHolderReply::Init(bool result, int entityID, std::string_view pathName,
                                                  int entryID) {
    this->result = result;
    this->entityID = entityID;
    // Copies the characters, so the caller's view need not stay valid after Init returns.
    this->pathName.assign(pathName);
    this->entryID = entryID;
}

AddVisitorToEntryQueuePlaceHolderReply* AddVisitorToEntryQueuePlaceHolderReply::Send(
    bool result, int entityID, std::string_view pathName, int entryID) {
    return SendNew(result, entityID, pathName, entryID);
}

std::string AddVisitorToEntryQueuePlaceHolderReply::ToString() const {
    return fmt::format(
        "AddVisitorToEntryQueuePlaceHolderReply result={0}, entityID={1}, pathName={2}, entryID={3}", result,
        entityID, pathName, entryID);
}
