/*
 * Declares the pooled reply that gives an entity its chosen enclosure and any ids that go with a
 * change of group.
 */
#pragma once
#include <string>
#include <vector>

#include "framework/messages/PooledMessage.h"

// The enclosure module's choice for a visitor.
class VisitorGetRandomLittleZooReply : public PooledMessage<VisitorGetRandomLittleZooReply> {
  public:
    int entityID = 0;
    // Stored beside the ids and not derived from them, so a receiver has to test it itself.
    bool result = false;
    int groupID = 0;
    int littleZooID = 0;
    // Independent of the list below; the sender keeps the two in agreement.
    bool isCrossGroup = false;
    std::vector<int> crossLittleZooIDs;

    VisitorGetRandomLittleZooReply();
    void Init(int entityID, bool result, int groupID, int littleZooID, bool isCrossGroup,
              const std::vector<int>& crossLittleZooIDs);
    static VisitorGetRandomLittleZooReply* Send(int entityID, bool result, int groupID, int littleZooID,
                                                bool isCrossGroup, const std::vector<int>& crossLittleZooIDs);
    std::string ToString() const override;
};
