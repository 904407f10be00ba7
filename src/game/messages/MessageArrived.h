#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

class FollowPath;

// Sent by a path follower when it reaches the end of its path.
class MessageArrived : public PooledMessage<MessageArrived> {
  public:
    FollowPath* followPath = nullptr;

    MessageArrived();
    void Init(FollowPath* follower);
    static MessageArrived* Send(FollowPath* follower);
    void OnDeathToPool() override;
    std::string ToString() const override;
    // The id of the entity whose mover arrived, as it is when the message is handed out.
    int Receiver() const override;
};
