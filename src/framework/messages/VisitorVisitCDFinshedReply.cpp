/*
 * Fills and prints the answer to a finished visit, with the same three values as the request but
 * its own messageID, by which the two can be told apart.
 */
#include "framework/messages/VisitorVisitCDFinshedReply.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

VisitorVisitCDFinshedReply::VisitorVisitCDFinshedReply() {
    messageID = GameMessageDefine::VisitorVisitCDFinshedReply;
}

void VisitorVisitCDFinshedReply::Init(int entityID, int indexInVisitQueue, int littleZooID) {
    this->entityID = entityID;
    this->indexInVisitQueue = indexInVisitQueue;
    this->littleZooID = littleZooID;
}

// The three parameters are plain ints, so swapped arguments still compile; keep the queue index
// before littleZooID, as in Init.
VisitorVisitCDFinshedReply* VisitorVisitCDFinshedReply::Send(int entityID, int indexInVisitQueue,
                                                             int littleZooID) {
    return SendNew(entityID, indexInVisitQueue, littleZooID);
}

std::string VisitorVisitCDFinshedReply::ToString() const {
    return fmt::format("VisitorVisitCDFinshedReply entityID={0}, indexInVisitQueue={1}, littleZooID={2}",
                       entityID, indexInVisitQueue, littleZooID);
}
