/*
 * Queues a pooled request that names one enclosure by id.
 */
#include "framework/messages/OpenNewLittleZoo.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

// The id is fixed for the class, which is why Send takes the enclosure alone and no message id.
OpenNewLittleZoo::OpenNewLittleZoo() {
    messageID = GameMessageDefine::OpenNewLittleZoo;
}

void OpenNewLittleZoo::Init(int littleZooID) {
    this->littleZooID = littleZooID;
}

OpenNewLittleZoo* OpenNewLittleZoo::Send(int littleZooID) {
    return SendNew(littleZooID);
}

std::string OpenNewLittleZoo::ToString() const {
    return fmt::format("OpenNewLittleZoo littleZooID={0}", littleZooID);
}
