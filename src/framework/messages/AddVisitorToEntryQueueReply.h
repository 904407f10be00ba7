/*
 * Declares a message of two plain ints, filled by Init and sent through Send.
 */
#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

// The visitor's place in the gate queue.
class AddVisitorToEntryQueueReply : public PooledMessage<AddVisitorToEntryQueueReply> {
  public:
    int entityID = 0;
    int indexInQueue = 0;

    AddVisitorToEntryQueueReply();
    void Init(int entityID, int indexInQueue);
    static AddVisitorToEntryQueueReply* Send(int entityID, int indexInQueue);
    std::string ToString() const override;
};
