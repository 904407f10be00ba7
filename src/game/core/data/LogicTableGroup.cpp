/*
 * Derives lookups from the enclosure group table once, at construction, and answers later
 * questions from them without reading the table again. The sorted ids serve the step to the next
 * group, while a copy of the rows in table order serves the searches by enclosure.
 * IsTrigerLoadNextGroupID joins the two.
 */
#include "game/core/data/LogicTableGroup.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "game/core/data/LogicTableKeys.h"

LogicTableGroup::LogicTableGroup() : LogicTableGroup(Config::groupConfig::getInstace().AllData) {}

LogicTableGroup::LogicTableGroup(const Config::OrderedTable<Config::groupCell>& rows) {
    for (const auto& [key, cell] : rows) {
        std::optional<int> groupID = ParseTableKey(key);
        if (!groupID) throw std::runtime_error(fmt::format("group 表错误，groupid 不是数字型 {0}", key));
        sortedGroupID.push_back(*groupID);
        // Ids and weights are paired by index, so unequal lengths are refused before the pairing
        // starts.
        if (cell->startid.size() != cell->groupweight.size())
            throw std::runtime_error("group 表startid和groupweight个数不一致");
        LittleZooWeight weight;
        for (size_t i = 0; i < cell->startid.size(); ++i)
            weight.Add(cell->startid[i], cell->groupweight[i]);
        weightStartIDMaps[*groupID] = std::move(weight);
        sortedWeights[*groupID] = cell->groupweight;
        rowOrder_.push_back({*groupID, cell->startid});
    }
    std::sort(sortedGroupID.begin(), sortedGroupID.end());
    // Runs after all rows are read and asks each group's weight object for one enclosure id per
    // weight entry.
    for (const auto& [groupID, weights] : sortedWeights) {
        auto found = weightStartIDMaps.find(groupID);
        if (found == weightStartIDMaps.end())
            throw std::runtime_error(fmt::format("weightStartIDMaps 没找到 {0}", groupID));
        std::vector<int>& ids = sortedLittleZooIDs[groupID];
        for (size_t i = 0; i < weights.size(); ++i)
            ids.push_back(found->second.GetLittleZooID(static_cast<int>(i)));
    }
}

bool LogicTableGroup::GetNextGroupID(int groupID, int& nextGroupID) const {
    auto it = std::find(sortedGroupID.begin(), sortedGroupID.end(), groupID);
    // With ids 1, 2 and 5, group 2 leads to 5, while 5 and an unknown 3 give false.
    if (it == sortedGroupID.end() || it + 1 == sortedGroupID.end()) return false;
    nextGroupID = *(it + 1);
    return true;
}

int LogicTableGroup::FindGroupID(int littleZooID) const {
    for (const RowGroup& group : rowOrder_) {
        if (std::find(group.startid.begin(), group.startid.end(), littleZooID) != group.startid.end())
            return group.groupID;
    }
    return -1;
}

bool LogicTableGroup::IsLastLittleZooID(int littleZooID, int& groupID) const {
    for (const RowGroup& group : rowOrder_) {
        if (std::find(group.startid.begin(), group.startid.end(), littleZooID) != group.startid.end()) {
            groupID = group.groupID;
            // The list cannot be empty here, because a match was found in it. For 11, 12, 13 only
            // 13 gives true.
            return group.startid.back() == littleZooID;
        }
    }
    return false;
}

bool LogicTableGroup::IsTrigerLoadNextGroupID(int littleZooID, int& nextGroupID) const {
    int groupID = -1;
    if (!IsLastLittleZooID(littleZooID, groupID)) return false;
    // The last enclosure of the highest group id still gives false, as no group follows.
    return GetNextGroupID(groupID, nextGroupID);
}
