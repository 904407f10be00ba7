#pragma once
#include <vector>

#include "config/ConfigTable.h"
#include "config/npcactionConfig.h"

// The visitor-action rows in table order; a seated visitor picks one by index.
class LogicTableVisitorAction {
  public:
    std::vector<const Config::npcactionCell*> actionList;

    LogicTableVisitorAction();
    explicit LogicTableVisitorAction(const Config::OrderedTable<Config::npcactionCell>& rows);
};
