/*
 * Queues a pooled message that points at a list of animals instead of copying it.
 */
#include "framework/messages/GetUnlockAnimalsReply.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

GetUnlockAnimalsReply::GetUnlockAnimalsReply() {
    messageID = GameMessageDefine::GetUnlockAnimalsReply;
}

void GetUnlockAnimalsReply::Init(const std::vector<Animal>* animals) {
    // Receivers see the list as it stands when they read it, so it must outlive the message's time
    // on the bus.
    this->animals = animals;
}

GetUnlockAnimalsReply* GetUnlockAnimalsReply::Send(const std::vector<Animal>* animals) {
    return SendNew(animals);
}

std::string GetUnlockAnimalsReply::ToString() const {
    return fmt::format("GetUnlockAnimalsReply animals={0}", fmt::ptr(animals));
}
