#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

// A seated visitor asks for the data of its enclosure.
class LittleZooData : public PooledMessage<LittleZooData> {
  public:
    int entityID = 0;
    int littleZooID = 0;

    LittleZooData();
    void Init(int entityID, int littleZooID);
    static LittleZooData* Send(int entityID, int littleZooID);
    std::string ToString() const override;
};
