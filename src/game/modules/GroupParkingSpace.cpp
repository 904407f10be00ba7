/*
 * Builds a fixed row of spaces for one group and finds one by scanning from index 0 or by checked
 * index.
 */
#include "game/modules/GroupParkingSpace.h"

#include <cstddef>

GroupParkingSpace::GroupParkingSpace(int32_t groupID, int count) : groupID(groupID) {
    // A negative count cast to size_t would ask for a huge reservation, so it becomes 0 and the
    // group stays empty.
    parkingspaces.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        parkingspaces.emplace_back(groupID, i);
}

ParkingSpace* GroupParkingSpace::GetFreeParingSpace() {
    for (ParkingSpace& space : parkingspaces)
        if (space.IsFree()) return &space;
    return nullptr;
}

ParkingSpace* GroupParkingSpace::GetParkingSpace() {
    for (ParkingSpace& space : parkingspaces)
        if (space.IsParking()) return &space;
    return nullptr;
}

ParkingSpace* GroupParkingSpace::GetSpace(int idx) {
    if (idx < 0 || static_cast<std::size_t>(idx) >= parkingspaces.size()) return nullptr;
    return &parkingspaces[static_cast<std::size_t>(idx)];
}
