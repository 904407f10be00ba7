#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

// A message without payload, sent by bare id.
class OnlyMessageID : public PooledMessage<OnlyMessageID> {
  public:
    void Init(int id) { messageID = id; }
    static OnlyMessageID* Send(int id) { return SendNew(id); }
    std::string ToString() const override;
};
