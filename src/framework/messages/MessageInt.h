#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

// An integer under an id given at send time.
class MessageInt : public PooledMessage<MessageInt> {
  public:
    int val = 0;

    void Init(int id, int value);
    static MessageInt* Send(int id, int value);
    std::string ToString() const override;
};
