#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

// A visitor asks to join the queue of its gate.
class AddVisitorToEntryQueueApply : public PooledMessage<AddVisitorToEntryQueueApply> {
  public:
    int entityID = 0;
    int entryID = 0;

    AddVisitorToEntryQueueApply();
    void Init(int entityID, int entryID);
    static AddVisitorToEntryQueueApply* Send(int entityID, int entryID);
    std::string ToString() const override;
};
