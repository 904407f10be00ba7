#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

// A saved value of one enclosure or gate changed. Sent under an id given at send time.
class BroadcastDetailValueOfPlayerData : public PooledMessage<BroadcastDetailValueOfPlayerData> {
  public:
    int detailVal = 0;
    int currVal = 0;
    int deltaVal = 0;

    void Init(int id, int detailVal, int currVal, int deltaVal);
    static BroadcastDetailValueOfPlayerData* Send(int id, int detailVal, int currVal, int deltaVal);
    std::string ToString() const override;
};
