/*
 * Queues a pooled reply that carries the outcome of an enclosure choice: a success flag, the group
 * and enclosure ids, and a flag and id list for crossing groups.
 */
#include "framework/messages/VisitorGetRandomLittleZooReply.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "framework/messages/GameMessageDefine.h"

VisitorGetRandomLittleZooReply::VisitorGetRandomLittleZooReply() {
    messageID = GameMessageDefine::VisitorGetRandomLittleZooReply;
}

// Writes all six fields even when result is false, so nothing from an earlier visitor stays in a
// reused instance.
void VisitorGetRandomLittleZooReply::Init(int entityID, bool result, int groupID, int littleZooID,
                                          bool isCrossGroup, const std::vector<int>& crossLittleZooIDs) {
    this->entityID = entityID;
    this->result = result;
    this->groupID = groupID;
    this->littleZooID = littleZooID;
    this->isCrossGroup = isCrossGroup;
    // A copy, so the sender may change or destroy its list once Send returns.
    this->crossLittleZooIDs = crossLittleZooIDs;
}

VisitorGetRandomLittleZooReply* VisitorGetRandomLittleZooReply::Send(
    int entityID, bool result, int groupID, int littleZooID, bool isCrossGroup,
    const std::vector<int>& crossLittleZooIDs) {
    return SendNew(entityID, result, groupID, littleZooID, isCrossGroup, crossLittleZooIDs);
}

// The vector prints through fmt/ranges: ids 4 and 5 appear as [4, 5], an empty list as [].
std::string VisitorGetRandomLittleZooReply::ToString() const {
    return fmt::format(
        "VisitorGetRandomLittleZooReply entityID={0}, result={1}, groupID={2}, littleZooID={3}, "
        "isCrossGroup={4}, crossLittleZooIDs={5}",
        entityID, result, groupID, littleZooID, isCrossGroup, crossLittleZooIDs);
}
