#pragma once
#include <vector>

#include "config/ConfigTable.h"
#include "config/ticketConfig.h"

// The ticket-gate ids in ascending order: the order in which entry gates are opened.
class LogicTableEntryGate {
  public:
    std::vector<int> sortGateIDs;

    LogicTableEntryGate();
    explicit LogicTableEntryGate(const Config::OrderedTable<Config::ticketCell>& rows);
};
