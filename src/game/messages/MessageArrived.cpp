/*
 * Carries a pointer to the path follower that reached its end and works out the receiver through
 * it. Because the owner is read when Receiver is called, the follower must still be alive then.
 */
#include "game/messages/MessageArrived.h"

#include <fmt/format.h>

#include "framework/EntityMovable.h"
#include "framework/VelmoraBuildinMessage.h"
#include "game/entities/FollowPath.h"

MessageArrived::MessageArrived() {
    messageID = VelmoraBuildinMessage::Arrived;
}

void MessageArrived::Init(FollowPath* follower) {
    followPath = follower;
}

MessageArrived* MessageArrived::Send(FollowPath* follower) {
    return SendNew(follower);
}

// A message waiting in the pool must not keep pointing at a follower that may be gone by then.
void MessageArrived::OnDeathToPool() {
    followPath = nullptr;
}

// A follower without an owner gives kNoReceiver instead of a null access.
int MessageArrived::Receiver() const {
    if (followPath == nullptr || followPath->ownerEntity == nullptr) return kNoReceiver;
    return followPath->ownerEntity->entityID;
}

std::string MessageArrived::ToString() const {
    if (followPath == nullptr) return "MessageArrived followPath=null";
    return fmt::format("MessageArrived followPath={0}, isArrivedEnd={1}, nextPosIdx={2}, points={3}",
                       fmt::ptr(followPath), followPath->isArrivedEnd, followPath->nextPosIdx,
                       followPath->pathPosList ? followPath->pathPosList->size() : 0);
}
