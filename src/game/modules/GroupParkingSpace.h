#pragma once
#include <cstdint>
#include <vector>

#include "game/modules/ParkingSpace.h"

// One ground-parking group: its spaces by index.
class GroupParkingSpace {
  public:
    int32_t groupID = 0;
    // Made once with the group; the spaces never move.
    std::vector<ParkingSpace> parkingspaces;

    // `count` free spaces with indices 0 to count - 1.
    GroupParkingSpace(int32_t groupID, int count);

    // The first free space, or null.
    ParkingSpace* GetFreeParingSpace();
    // The first space with a parked car, or null.
    ParkingSpace* GetParkingSpace();
    // Null for an index the group does not have.
    ParkingSpace* GetSpace(int idx);
};
