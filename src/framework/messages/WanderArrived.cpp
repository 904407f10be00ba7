/*
 * Fills and prints the arrival message for one entity; its ID comes from the framework's built-in
 * messages, not from the game's own list.
 */
#include "framework/messages/WanderArrived.h"

#include <fmt/format.h>

#include "framework/VelmoraBuildinMessage.h"

WanderArrived::WanderArrived() {
    messageID = VelmoraBuildinMessage::WanderArrived;
}

void WanderArrived::Init(int entity) {
    entityID = entity;
}

WanderArrived* WanderArrived::Send(int entity) {
    return SendNew(entity);
}

std::string WanderArrived::ToString() const {
    return fmt::format("WanderArrived entityID={0}", entityID);
}
