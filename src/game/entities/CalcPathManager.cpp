/*
 * Caches corner lists by path name and shares one copy among the callers of GetRac. Look up before
 * calling AddRac, which never replaces an entry.
 */
#include "game/entities/CalcPathManager.h"

#include <memory>
#include <stdexcept>

RacListPtr CalcPathManager::GetRac(std::string_view pathName) const {
    auto it = racDic.find(pathName);
    return it == racDic.end() ? nullptr : it->second;
}

void CalcPathManager::AddRac(const std::string& pathName, const RacList& list) {
    if (racDic.count(pathName) != 0)
        throw std::invalid_argument("An item with the same key has already been added. Key: " + pathName);
    racDic.emplace(pathName, std::make_shared<RacList>(list));
}
