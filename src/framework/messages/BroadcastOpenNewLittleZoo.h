/*
 * Declares a pooled bus message that carries the id of an opened enclosure together with a flag, a
 * group id and a list of enclosure ids for the scene part it may add.
 */
#pragma once
#include <string>
#include <vector>

#include "framework/messages/PooledMessage.h"

// An enclosure was opened, and whether that adds the next group's scene part.
class BroadcastOpenNewLittleZoo : public PooledMessage<BroadcastOpenNewLittleZoo> {
  public:
    int littleZooID = 0;
    bool isTriggerExtend = false;
    int triggerLoadGroupID = 0;
    // A vector of its own rather than a reference, so the ids stay readable while the message
    // waits on the bus.
    std::vector<int> triggerLoadLittleZooIDs;

    BroadcastOpenNewLittleZoo();
    void Init(int littleZooID, bool isTriggerExtend, int triggerLoadGroupID,
              const std::vector<int>& triggerLoadLittleZooIDs);
    static BroadcastOpenNewLittleZoo* Send(int littleZooID, bool isTriggerExtend, int triggerLoadGroupID,
                                           const std::vector<int>& triggerLoadLittleZooIDs);
    std::string ToString() const override;
};
