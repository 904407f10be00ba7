#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

// The visitor at the head of a queue asks for its gate.
class GetEntryGateDataApply : public PooledMessage<GetEntryGateDataApply> {
  public:
    int entityID = 0;
    int entryID = 0;

    GetEntryGateDataApply();
    void Init(int entityID, int entryID);
    static GetEntryGateDataApply* Send(int entityID, int entryID);
    std::string ToString() const override;
};
