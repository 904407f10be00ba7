/*
 * Turns the text keys of the exit-gate table into a sorted list of numbers, and throws on the
 * first key that is not an integer.
 */
#include "game/core/data/LogicTableExitGate.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "game/core/data/LogicTableKeys.h"

LogicTableExitGate::LogicTableExitGate() : LogicTableExitGate(Config::exitgateConfig::getInstace().AllData) {}

LogicTableExitGate::LogicTableExitGate(const Config::OrderedTable<Config::exitgateCell>& rows) {
    for (const auto& row : rows) {
        std::optional<int> id = ParseTableKey(row.first);
        if (!id)
            throw std::runtime_error(fmt::format("exitGate 表错误，exitGateID 不是数字型 {0}", row.first));
        sortExitGateIDs.push_back(*id);
    }
    // Ordered by value, not by text: 10, 9, 2 becomes 2, 9, 10.
    std::sort(sortExitGateIDs.begin(), sortExitGateIDs.end());
}
