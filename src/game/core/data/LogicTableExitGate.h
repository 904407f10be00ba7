#pragma once
#include <vector>

#include "config/ConfigTable.h"
#include "config/exitgateConfig.h"

// The exit-gate ids in ascending order.
class LogicTableExitGate {
  public:
    std::vector<int> sortExitGateIDs;

    LogicTableExitGate();
    explicit LogicTableExitGate(const Config::OrderedTable<Config::exitgateCell>& rows);
};
