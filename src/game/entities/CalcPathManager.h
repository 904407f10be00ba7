#pragma once
#include <map>
#include <string>
#include <string_view>

#include "framework/Singleton.h"
#include "game/entities/RightAnglesControllNode.h"

// Corner nodes of the visitor cars' roads, computed once per path name by the first car.
class CalcPathManager : public Singleton<CalcPathManager> {
  public:
    CalcPathManager() = default;
    void Init() override {}

    // Null when nothing is cached under the name.
    RacListPtr GetRac(std::string_view pathName) const;
    // Stores a copy of the list; throws std::invalid_argument when the name is taken.
    void AddRac(const std::string& pathName, const RacList& list);

    std::map<std::string, RacListPtr, std::less<>> racDic;
};
