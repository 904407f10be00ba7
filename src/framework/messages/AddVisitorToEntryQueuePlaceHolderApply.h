#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

// A visitor asks to reserve a place in an entry gate's queue.
class AddVisitorToEntryQueuePlaceHolderApply : public PooledMessage<AddVisitorToEntryQueuePlaceHolderApply> {
  public:
    int entityID = 0;

    AddVisitorToEntryQueuePlaceHolderApply();
    void Init(int entityID);
    static AddVisitorToEntryQueuePlaceHolderApply* Send(int entityID);
    std::string ToString() const override;
};
