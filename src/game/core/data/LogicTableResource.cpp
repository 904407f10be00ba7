/*
 * Groups the resource rows by type once, at construction, so a lookup by type is a single map
 * search; the default constructor hands the global config table to the other one.
 */
#include "game/core/data/LogicTableResource.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>

#include "game/core/data/LogicTableKeys.h"

LogicTableResource::LogicTableResource() : LogicTableResource(Config::resourceConfig::getInstace().AllData) {}

LogicTableResource::LogicTableResource(const Config::OrderedTable<Config::resourceCell>& rows) {
    for (const auto& [key, cell] : rows) {
        std::optional<int> id = ParseTableKey(key);
        if (!id) throw std::runtime_error(fmt::format("资源表数据异常 {0}", key));
        // Only a bare pointer is kept, so the table's rows must outlive this object.
        resTypeMap[cell->restype].push_back(ResourceKeyCell{*id, cell.get()});
    }
}

const std::vector<ResourceKeyCell>* LogicTableResource::GetResListByResType(int resType) const {
    auto it = resTypeMap.find(resType);
    return it == resTypeMap.end() ? nullptr : &it->second;
}
