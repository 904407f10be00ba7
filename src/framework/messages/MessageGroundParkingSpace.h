#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

// A ground parking space: its group and its index in the group. Sent under an id given at send time.
class MessageGroundParkingSpace : public PooledMessage<MessageGroundParkingSpace> {
  public:
    int groupID = 0;
    int idx = 0;

    void Init(int id, int groupID, int idx);
    static MessageGroundParkingSpace* Send(int id, int groupID, int idx);
    std::string ToString() const override;
};
