/*
 * Queues a pooled reply that tells an entity whether it got a seat, at which enclosure and at
 * which queue index.
 */
#include "framework/messages/VisitorGetVisitSeatReply.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

VisitorGetVisitSeatReply::VisitorGetVisitSeatReply() {
    messageID = GameMessageDefine::VisitorGetVisitSeatReply;
}

void VisitorGetVisitSeatReply::Init(int entityID, bool result, int littleZooID, int idxOfQueue) {
    this->entityID = entityID;
    this->result = result;
    this->littleZooID = littleZooID;
    // Stored whatever result says and without a range check, so a receiver should look at result
    // before using the index.
    this->idxOfQueue = idxOfQueue;
}

VisitorGetVisitSeatReply* VisitorGetVisitSeatReply::Send(int entityID, bool result, int littleZooID,
                                                         int idxOfQueue) {
    return SendNew(entityID, result, littleZooID, idxOfQueue);
}

std::string VisitorGetVisitSeatReply::ToString() const {
    return fmt::format("VisitorGetVisitSeatReply entityID={0}, result={1}, littleZooID={2}, idxOfQueue={3}",
                       entityID, result, littleZooID, idxOfQueue);
}
