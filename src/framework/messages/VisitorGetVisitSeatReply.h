/*
 * Declares the message that carries a seat request's outcome: Send takes the same four values as
 * Init, which stores them in the fields that ToString can print.
 */
#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

// The seat a visitor got, if any.
class VisitorGetVisitSeatReply : public PooledMessage<VisitorGetVisitSeatReply> {
  public:
    int entityID = 0;
    bool result = false;
    int littleZooID = 0;
    int idxOfQueue = 0;

    VisitorGetVisitSeatReply();
    void Init(int entityID, bool result, int littleZooID, int idxOfQueue);
    static VisitorGetVisitSeatReply* Send(int entityID, bool result, int littleZooID, int idxOfQueue);
    std::string ToString() const override;
};
