/*
 * Queues a pooled message that names a parking space by group and index, under the caller's id.
 */
#include "framework/messages/MessageGroundParkingSpace.h"

#include <fmt/format.h>

void MessageGroundParkingSpace::Init(int id, int groupID, int idx) {
    // Set on each send, since no constructor supplies an id.
    messageID = id;
    this->groupID = groupID;
    this->idx = idx;
}

MessageGroundParkingSpace* MessageGroundParkingSpace::Send(int id, int groupID, int idx) {
    return SendNew(id, groupID, idx);
}

std::string MessageGroundParkingSpace::ToString() const {
    return fmt::format("MessageGroundParkingSpace groupID={0}, idx={1}", groupID, idx);
}
