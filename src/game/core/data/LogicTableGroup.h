#pragma once
#include <map>
#include <vector>

#include "config/ConfigTable.h"
#include "config/groupConfig.h"
#include "game/core/economy/LittleZooWeight.h"

// The enclosure groups keyed by integer id. The per-group lists keep the group row's order
// (entry i of the ids pairs with weight i); only sortedGroupID is sorted.
class LogicTableGroup {
  public:
    static constexpr int EndOfGroupID = -2;
    static constexpr int EntryGroupID = -3;

    std::vector<int> sortedGroupID;
    std::map<int, LittleZooWeight> weightStartIDMaps;
    std::map<int, std::vector<int>> sortedWeights;
    std::map<int, std::vector<int>> sortedLittleZooIDs;

    LogicTableGroup();
    explicit LogicTableGroup(const Config::OrderedTable<Config::groupCell>& rows);

    // The group after groupID; false (nextGroupID unchanged) after the last or for no group.
    bool GetNextGroupID(int groupID, int& nextGroupID) const;
    // The first group, in table order, that holds the enclosure; -1 when none does.
    int FindGroupID(int littleZooID) const;
    // Whether the enclosure is the last of the first group that holds it (groupID set to that
    // group); false with groupID unchanged when no group holds it.
    bool IsLastLittleZooID(int littleZooID, int& groupID) const;
    // The enclosure is the last of its group and another group follows (nextGroupID set to it).
    bool IsTrigerLoadNextGroupID(int littleZooID, int& nextGroupID) const;

  private:
    // The group rows' ids and enclosures in table order, for the lookups that go by row order.
    struct RowGroup {
        int groupID;
        std::vector<int> startid;
    };
    std::vector<RowGroup> rowOrder_;
};
