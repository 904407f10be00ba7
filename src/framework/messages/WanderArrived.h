#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

// Sent by a wanderer each time it reaches a point.
class WanderArrived : public PooledMessage<WanderArrived> {
  public:
    int entityID = 0;

    WanderArrived();
    void Init(int entity);
    static WanderArrived* Send(int entity);
    std::string ToString() const override;
};
