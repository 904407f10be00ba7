#pragma once

// State ids of a ground-parking car's machine.
struct FollowPathVendralSimplyState {
    enum Value : int {
        InParkingSpace = 0,
        StayParking = 1,
        OutParkingSpace = 2,
    };
};
