#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

// A queue moved forward by one place. Sent under an id given at send time.
class BroadcastForwardOneStepInQueue : public PooledMessage<BroadcastForwardOneStepInQueue> {
  public:
    int entityID = 0;
    int entryID = 0;

    void Init(int id, int entityID, int entryID);
    static BroadcastForwardOneStepInQueue* Send(int id, int entityID, int entryID);
    std::string ToString() const override;
};
