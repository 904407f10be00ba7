#include "framework/messages/MessageArrived.h"

#include <fmt/format.h>

#include "framework/VelmoraBuildinMessage.h"

MessageArrived::MessageArrived() {
    messageID = VelmoraBuildinMessage::Arrived;
}

void MessageArrived::Init(FollowPath* follower) {
    followPath = follower;
}

MessageArrived* MessageArrived::Send(FollowPath* follower) {
    return SendNew(follower);
}

void MessageArrived::OnDeathToPool() {
    followPath = nullptr;
}

std::string MessageArrived::ToString() const {
    // TODO(movers): report the follower's isArrivedEnd, nextPosIdx and point count once FollowPath exists.
    return fmt::format("MessageArrived followPath={0}", fmt::ptr(followPath));
}
