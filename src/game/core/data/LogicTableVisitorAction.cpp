/*
 * Flattens the keyed action table into a list of borrowed row pointers, so the table must outlive
 * the list.
 */
#include "game/core/data/LogicTableVisitorAction.h"

LogicTableVisitorAction::LogicTableVisitorAction()
    : LogicTableVisitorAction(Config::npcactionConfig::getInstace().AllData) {}

LogicTableVisitorAction::LogicTableVisitorAction(const Config::OrderedTable<Config::npcactionCell>& rows) {
    for (const auto& entry : rows)
        actionList.push_back(entry.second.get());
}
