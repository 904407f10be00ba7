#pragma once
#include <string>
#include <string_view>

#include "framework/messages/PooledMessage.h"

// A text under an id given at send time.
class MessageString : public PooledMessage<MessageString> {
  public:
    std::string str;

    void Init(int id, std::string_view text);
    static MessageString* Send(int id, std::string_view text);
    std::string ToString() const override;
};
