#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

class BehaviourBase;

// Sent by a movement behaviour when it arrives, under an id given at send time.
class MessageArrivedEx : public PooledMessage<MessageArrivedEx> {
  public:
    BehaviourBase* followPath = nullptr;

    void Init(int id, BehaviourBase* behaviour);
    static MessageArrivedEx* Send(int id, BehaviourBase* behaviour);
    void OnDeathToPool() override;
    std::string ToString() const override;
};
