/*
 * Queues a pooled spawn request that adds a parking group and index to the visitor stage and
 * function type, so that the receiver can tell which space it concerns.
 */
#include "framework/messages/SpawnVisitorFromGroundParking.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

SpawnVisitorFromGroundParking::SpawnVisitorFromGroundParking() {
    messageID = GameMessageDefine::SpawnVisitorFromGroundParking;
}

// Overwrites all four fields, as a reused instance may still name the space of an earlier send.
// The group and index are not range-checked here.
void SpawnVisitorFromGroundParking::Init(VisitorStage stage, EntityFuncType funcType, int groupID, int idx) {
    this->stage = stage;
    this->funcType = funcType;
    this->groupID = groupID;
    this->idx = idx;
}

SpawnVisitorFromGroundParking* SpawnVisitorFromGroundParking::Send(VisitorStage stage,
                                                                   EntityFuncType funcType, int groupID,
                                                                   int idx) {
    return SendNew(stage, funcType, groupID, idx);
}

std::string SpawnVisitorFromGroundParking::ToString() const {
    return fmt::format("SpawnVisitorFromGroundParking stage={0}, funcType={1}, groupID={2}, idx={3}",
                       VisitorStageName(stage), static_cast<int>(funcType), groupID, idx);
}
