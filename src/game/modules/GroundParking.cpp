/*
 * Keeps the ground parking as a map of equal-sized groups and answers space lookups by asking the
 * groups in turn, or by going straight to a group id.
 */
#include "game/modules/GroundParking.h"

#include "config/globalConfig.h"
#include "game/core/economy/ParkingCenter_Formula.h"

void GroundParking::Init(int parkingSpaceLevel) {
    // Pointers to spaces handed out earlier are dead after this.
    groupParkingSpaceDic.clear();
    AddGroupsUpTo(parkingSpaceLevel);
}

void GroundParking::AddGroupsUpTo(int parkingSpaceLevel) {
    const int perGroup = Config::globalConfig::getInstace().NumGroundParkingGroupSpace;
    // Whole groups only: 10 spaces at 4 per group give 2 groups, and the remaining 2 spaces are
    // not built. perGroup must not be zero.
    const int groups = ParkingCenter_Formula::GetGroundParkingNumber(parkingSpaceLevel) / perGroup;
    for (int g = GroupCount(); g < groups; ++g)
        groupParkingSpaceDic.emplace(g, GroupParkingSpace(g, perGroup));
}

ParkingSpace* GroundParking::GetFreeParkingSpace() {
    for (auto& [id, group] : groupParkingSpaceDic)
        if (ParkingSpace* space = group.GetFreeParingSpace()) return space;
    return nullptr;
}

ParkingSpace* GroundParking::GetParkingSpace() {
    for (auto& [id, group] : groupParkingSpaceDic)
        if (ParkingSpace* space = group.GetParkingSpace()) return space;
    return nullptr;
}

ParkingSpace* GroundParking::GetSpace(int groupID, int idx) {
    auto group = groupParkingSpaceDic.find(groupID);
    return group == groupParkingSpaceDic.end() ? nullptr : group->second.GetSpace(idx);
}
