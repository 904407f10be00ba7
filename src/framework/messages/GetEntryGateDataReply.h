/*
 * Declares the pooled reply that hands a gate pointer to the entity named by its id.
 */
#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

// Enough here, as the message stores the pointer and never looks inside.
class EntryGate;

// The entry-gate module answers with the gate object.
class GetEntryGateDataReply : public PooledMessage<GetEntryGateDataReply> {
  public:
    int entityID = 0;
    EntryGate* entryGate = nullptr;

    GetEntryGateDataReply();
    void Init(int entityID, EntryGate* entryGate);
    static GetEntryGateDataReply* Send(int entityID, EntryGate* entryGate);
    std::string ToString() const override;
};
