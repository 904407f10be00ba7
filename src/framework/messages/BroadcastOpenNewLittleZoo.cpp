/*
 * Announces a LittleZoo id together with an extend flag, a group id and a list of further
 * LittleZoo ids. The constructor fixes the message id, and Send forwards everything to SendNew in
 * the order Init takes it.
 */
#include "framework/messages/BroadcastOpenNewLittleZoo.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "framework/messages/GameMessageDefine.h"

BroadcastOpenNewLittleZoo::BroadcastOpenNewLittleZoo() {
    messageID = GameMessageDefine::BroadcastOpenNewLittleZoo;
}

void BroadcastOpenNewLittleZoo::Init(int littleZooID, bool isTriggerExtend, int triggerLoadGroupID,
                                     const std::vector<int>& triggerLoadLittleZooIDs) {
    this->littleZooID = littleZooID;
    this->isTriggerExtend = isTriggerExtend;
    this->triggerLoadGroupID = triggerLoadGroupID;
    // Copies the list, so the sender may change or free its own vector once Init has returned.
    this->triggerLoadLittleZooIDs = triggerLoadLittleZooIDs;
}

BroadcastOpenNewLittleZoo* BroadcastOpenNewLittleZoo::Send(int littleZooID, bool isTriggerExtend,
                                                           int triggerLoadGroupID,
                                                           const std::vector<int>& triggerLoadLittleZooIDs) {
    return SendNew(littleZooID, isTriggerExtend, triggerLoadGroupID, triggerLoadLittleZooIDs);
}

std::string BroadcastOpenNewLittleZoo::ToString() const {
    // Formatting the vector relies on fmt/ranges.h; ids 3 and 5 print as [3, 5].
    return fmt::format(
        "BroadcastOpenNewLittleZoo littleZooID={0}, isTriggerExtend={1}, triggerLoadGroupID={2}, "
        "triggerLoadLittleZooIDs={3}",
        littleZooID, isTriggerExtend, triggerLoadGroupID, triggerLoadLittleZooIDs);
}
