/*
 * Queues a pooled request that carries an entity id and whether this is its first application,
 * under a fixed message id.
 */
#include "framework/messages/VisitorGetRandomLittleZooApply.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

VisitorGetRandomLittleZooApply::VisitorGetRandomLittleZooApply() {
    messageID = GameMessageDefine::VisitorGetRandomLittleZooApply;
}

void VisitorGetRandomLittleZooApply::Init(int entityID, bool isFirstApply) {
    this->entityID = entityID;
    this->isFirstApply = isFirstApply;
}

VisitorGetRandomLittleZooApply* VisitorGetRandomLittleZooApply::Send(int entityID, bool isFirstApply) {
    return SendNew(entityID, isFirstApply);
}

// fmt writes a bool as a word, so entity 7 on its first try ends in "entityID=7,
// isFirstApply=true".
std::string VisitorGetRandomLittleZooApply::ToString() const {
    return fmt::format("VisitorGetRandomLittleZooApply entityID={0}, isFirstApply={1}", entityID,
                       isFirstApply);
}
