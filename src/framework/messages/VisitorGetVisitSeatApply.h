#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

// A visitor asks for a seat at an enclosure.
class VisitorGetVisitSeatApply : public PooledMessage<VisitorGetVisitSeatApply> {
  public:
    int entityID = 0;
    int groupID = 0;
    int littleZooID = 0;

    VisitorGetVisitSeatApply();
    void Init(int entityID, int groupID, int littleZooID);
    static VisitorGetVisitSeatApply* Send(int entityID, int groupID, int littleZooID);
    std::string ToString() const override;
};
