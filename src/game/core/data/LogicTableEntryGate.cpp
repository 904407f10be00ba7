/*
 * Collects the keys of the ticket table as numbers and sorts them; a key that is not an integer
 * ends construction with an exception.
 */
#include "game/core/data/LogicTableEntryGate.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "game/core/data/LogicTableKeys.h"

LogicTableEntryGate::LogicTableEntryGate()
    : LogicTableEntryGate(Config::ticketConfig::getInstace().AllData) {}

LogicTableEntryGate::LogicTableEntryGate(const Config::OrderedTable<Config::ticketCell>& rows) {
    for (const auto& row : rows) {
        std::optional<int> id = ParseTableKey(row.first);
        if (!id) throw std::runtime_error(fmt::format("ticket 表错误，主键不是数字型 {0}", row.first));
        sortGateIDs.push_back(*id);
    }
    // Sorted as numbers, so 2 comes before 10.
    std::sort(sortGateIDs.begin(), sortGateIDs.end());
}
