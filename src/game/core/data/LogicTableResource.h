#pragma once
#include <map>
#include <vector>

#include "config/ConfigTable.h"
#include "config/resourceConfig.h"

// A resource-table row with its id as an integer.
struct ResourceKeyCell {
    int key = 0;
    const Config::resourceCell* cell = nullptr;
};

// The resource table grouped by resource type, each list in the table's row order.
class LogicTableResource {
  public:
    std::map<int, std::vector<ResourceKeyCell>> resTypeMap;

    LogicTableResource();
    explicit LogicTableResource(const Config::OrderedTable<Config::resourceCell>& rows);

    // Null when the type has no rows.
    const std::vector<ResourceKeyCell>* GetResListByResType(int resType) const;
};
