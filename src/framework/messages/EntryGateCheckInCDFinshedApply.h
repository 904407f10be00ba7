#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

// A visitor's check-in time at the gate has run out.
class EntryGateCheckInCDFinshedApply : public PooledMessage<EntryGateCheckInCDFinshedApply> {
  public:
    int entityID = 0;
    int entryID = 0;

    EntryGateCheckInCDFinshedApply();
    void Init(int entityID, int entryID);
    static EntryGateCheckInCDFinshedApply* Send(int entityID, int entryID);
    std::string ToString() const override;
};
