#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

// The visitor has passed the gate; the ticket is paid on it.
class EntryGateCheckInCDFinshedReply : public PooledMessage<EntryGateCheckInCDFinshedReply> {
  public:
    int entityID = 0;

    EntryGateCheckInCDFinshedReply();
    void Init(int entityID);
    static EntryGateCheckInCDFinshedReply* Send(int entityID);
    std::string ToString() const override;
};
