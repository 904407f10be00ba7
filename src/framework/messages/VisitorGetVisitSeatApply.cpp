/*
 * Queues a pooled seat request naming an entity, a group and an enclosure, under a fixed message
 * id.
 */
#include "framework/messages/VisitorGetVisitSeatApply.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

VisitorGetVisitSeatApply::VisitorGetVisitSeatApply() {
    messageID = GameMessageDefine::VisitorGetVisitSeatApply;
}

void VisitorGetVisitSeatApply::Init(int entityID, int groupID, int littleZooID) {
    this->entityID = entityID;
    this->groupID = groupID;
    this->littleZooID = littleZooID;
}

// The group goes before the enclosure. Both are ints, so Send(7, 1, 3) means entity 7, group 1,
// enclosure 3, and a swap would go unnoticed.
VisitorGetVisitSeatApply* VisitorGetVisitSeatApply::Send(int entityID, int groupID, int littleZooID) {
    return SendNew(entityID, groupID, littleZooID);
}

std::string VisitorGetVisitSeatApply::ToString() const {
    return fmt::format("VisitorGetVisitSeatApply entityID={0}, groupID={1}, littleZooID={2}", entityID,
                       groupID, littleZooID);
}
