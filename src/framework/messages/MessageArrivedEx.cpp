/*
 * Queues a pooled arrival notice that borrows a behaviour pointer, under the caller's id.
 */
#include "framework/messages/MessageArrivedEx.h"

void MessageArrivedEx::Init(int id, BehaviourBase* behaviour) {
    messageID = id;
    followPath = behaviour;
}

MessageArrivedEx* MessageArrivedEx::Send(int id, BehaviourBase* behaviour) {
    return SendNew(id, behaviour);
}

void MessageArrivedEx::OnDeathToPool() {
    // Leaves no stale address in an instance that waits for its next use.
    followPath = nullptr;
}

std::string MessageArrivedEx::ToString() const {
    return "MessageArrivedEx";
}
