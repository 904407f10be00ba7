/*
 * Fills and prints a message about a finished visit: the constructor sets its ID, Send hands three
 * values to SendNew, and Init stores such values for ToString.
 */
#include "framework/messages/VisitorVisitCDFinshed.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

VisitorVisitCDFinshed::VisitorVisitCDFinshed() {
    messageID = GameMessageDefine::VisitorVisitCDFinshed;
}

void VisitorVisitCDFinshed::Init(int entityID, int indexInVisitQueue, int littleZooID) {
    // The parameters hide the fields, so without this-> the assignment would leave the field
    // unchanged.
    this->entityID = entityID;
    this->indexInVisitQueue = indexInVisitQueue;
    this->littleZooID = littleZooID;
}

VisitorVisitCDFinshed* VisitorVisitCDFinshed::Send(int entityID, int indexInVisitQueue, int littleZooID) {
    return SendNew(entityID, indexInVisitQueue, littleZooID);
}

std::string VisitorVisitCDFinshed::ToString() const {
    return fmt::format("VisitorVisitCDFinshed entityID={0}, indexInVisitQueue={1}, littleZooID={2}", entityID,
                       indexInVisitQueue, littleZooID);
}
