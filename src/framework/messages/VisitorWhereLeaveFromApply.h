#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

// A leaving visitor asks the car park where it came from.
class VisitorWhereLeaveFromApply : public PooledMessage<VisitorWhereLeaveFromApply> {
  public:
    int entityID = 0;

    VisitorWhereLeaveFromApply();
    void Init(int entityID);
    static VisitorWhereLeaveFromApply* Send(int entityID);
    std::string ToString() const override;
};
