#pragma once
#include <cstdint>

class EntityGroundParkingCar;

enum class ParkingSpaceState : int32_t {
    Free = 0,
    // A car drives in, or a leaving visitor has claimed the parked car.
    BeLocked = 1,
    Parking = 2,
};

// One numbered space of a ground-parking group.
class ParkingSpace {
  public:
    int32_t groupID = 0;
    int32_t idx = 0;
    // The car that was sent to this space; pooled entities are never destroyed during play.
    EntityGroundParkingCar* parkingCar = nullptr;
    ParkingSpaceState spaceState = ParkingSpaceState::Free;

    ParkingSpace(int32_t groupID, int32_t idx) : groupID(groupID), idx(idx) {}

    bool IsFree() const { return spaceState == ParkingSpaceState::Free; }
    bool IsParking() const { return spaceState == ParkingSpaceState::Parking; }
    // Locked, keeping the car.
    void SetBeLocked() { spaceState = ParkingSpaceState::BeLocked; }
    void SetBeLocked(EntityGroundParkingCar* car) {
        parkingCar = car;
        spaceState = ParkingSpaceState::BeLocked;
    }
    void SetParking() { spaceState = ParkingSpaceState::Parking; }
    // Forgets the car.
    void SetFree() {
        parkingCar = nullptr;
        spaceState = ParkingSpaceState::Free;
    }
};
