#pragma once
#include <map>

#include "game/modules/GroupParkingSpace.h"

// The ground-parking spaces: groups added in ascending id from 0, never removed, walked in id
// order.
class GroundParking {
  public:
    std::map<int, GroupParkingSpace> groupParkingSpaceDic;

    // The groups of that space level.
    void Init(int parkingSpaceLevel);
    // Adds groups up to the space level's count; existing groups and their cars stay as they are.
    void AddGroupsUpTo(int parkingSpaceLevel);
    int GroupCount() const { return static_cast<int>(groupParkingSpaceDic.size()); }

    // The first free space over the groups in order, or null.
    ParkingSpace* GetFreeParkingSpace();
    // The first space with a parked car, or null.
    ParkingSpace* GetParkingSpace();
    // Null when the group or the space does not exist.
    ParkingSpace* GetSpace(int groupID, int idx);
};
