#pragma once
#include <map>
#include <memory>

#include "engine/core/Vector3.h"
#include "framework/Singleton.h"
#include "game/entities/GroundParingSpacePathType.h"
#include "game/entities/GroundParingSpacePathUnit.h"

// Cache of the generated paths of every ground parking space. Entries are only ever added.
class GroundParingSpacePathManager : public Singleton<GroundParingSpacePathManager> {
  public:
    GroundParingSpacePathManager() = default;
    void Init() override {}

    // Creates and stores the unit (and its group's map) when missing, so this never fails.
    GroundParingSpacePathUnit* GetPathUnit(int groupID, int idx);
    // Stores the point list (types 0, 2, 3, 5, 7) or the node list (1, 4, 6) in the unit,
    // replacing what was there; throws for any other type.
    static void AddPath(GroundParingSpacePathType pathType, GroundParingSpacePathUnit* unit,
                        PathListPtr pathList, RacListPtr racList);
    static bool IsExist(const PathListPtr& pathList) { return pathList && !pathList->empty(); }
    static bool IsExist(const RacListPtr& racList) { return racList && !racList->empty(); }

    // The generators return new lists and store nothing. The base lines hold one point per group.
    static PathListPtr GenInPath(int groupID, int idx, float roadOffset, float spaceSpacing, float sideOffset,
                                 int side);
    static RacListPtr GenRAC(const PathList& pathPosList, float turnOffset);
    static PathListPtr GenReversePath(const PathList& path);
    static RacListPtr GenBackRac(const RacList& racList);
    static PathListPtr GenObservePath(int groupID, int idx);
    static PathListPtr GenOutPath(int groupID, int idx);
    static PathListPtr GenVisitorBackPath(int groupID, int idx);

    // Where the space's car leaves the road: the in line's group point moved back along the zoo's
    // forward direction by the space's distance.
    static engine::Vector3 RoadPoint(int groupID, int idx);

    std::map<int, std::map<int, std::unique_ptr<GroundParingSpacePathUnit>>> pathUnitTowLevelDic;
};
