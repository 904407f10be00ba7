#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

// The enclosure module has freed the seat; the visit is paid on it.
class VisitorVisitCDFinshedReply : public PooledMessage<VisitorVisitCDFinshedReply> {
  public:
    int entityID = 0;
    int indexInVisitQueue = 0;
    int littleZooID = 0;

    VisitorVisitCDFinshedReply();
    void Init(int entityID, int indexInVisitQueue, int littleZooID);
    static VisitorVisitCDFinshedReply* Send(int entityID, int indexInVisitQueue, int littleZooID);
    std::string ToString() const override;
};
