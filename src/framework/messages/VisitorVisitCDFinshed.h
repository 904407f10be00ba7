#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

// A visitor's visit time at a seat has run out.
class VisitorVisitCDFinshed : public PooledMessage<VisitorVisitCDFinshed> {
  public:
    int entityID = 0;
    int indexInVisitQueue = 0;
    int littleZooID = 0;

    VisitorVisitCDFinshed();
    void Init(int entityID, int indexInVisitQueue, int littleZooID);
    static VisitorVisitCDFinshed* Send(int entityID, int indexInVisitQueue, int littleZooID);
    std::string ToString() const override;
};
