/*
 * Declares the pooled request by which an entity asks for an enclosure.
 */
#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

// A visitor asks which enclosure to visit next.
class VisitorGetRandomLittleZooApply : public PooledMessage<VisitorGetRandomLittleZooApply> {
  public:
    int entityID = 0;
    // Supplied by the sender on each send; the message keeps no count of earlier requests.
    bool isFirstApply = false;

    VisitorGetRandomLittleZooApply();
    void Init(int entityID, bool isFirstApply);
    static VisitorGetRandomLittleZooApply* Send(int entityID, bool isFirstApply);
    std::string ToString() const override;
};
