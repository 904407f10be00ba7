/*
 * Declares the answer about where a visitor leaves from; isFromGround starts false, so a fresh
 * message does not claim a ground space until Init sets it.
 */
#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

// The car park's answer: a ground space, or the garage.
class VisitorWhereLeaveFromReply : public PooledMessage<VisitorWhereLeaveFromReply> {
  public:
    int entityID = 0;
    bool isFromGround = false;
    int groupID = 0;
    int idx = 0;

    VisitorWhereLeaveFromReply();
    void Init(int entityID, bool isFromGround, int groupID, int idx);
    static VisitorWhereLeaveFromReply* Send(int entityID, bool isFromGround, int groupID, int idx);
    std::string ToString() const override;
};
