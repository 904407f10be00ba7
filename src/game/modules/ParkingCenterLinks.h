#pragma once
#include <functional>

class EntityMovable;

// What the car park uses of the tutorial page. Set by the page when it is made; while they are not
// set the car park has no tutorial to drive. `hasGuidePage` answers whether the page exists.
struct ParkingCenterLinks {
    std::function<bool()> hasGuidePage;
    std::function<int()> getProcedure;
    std::function<void(int)> setProcedure;
    std::function<int()> getNumber;
    // The entity the tutorial's camera follows.
    std::function<void(EntityMovable*)> setEntity;
    std::function<void()> onClickDialogBoxButton;
};
