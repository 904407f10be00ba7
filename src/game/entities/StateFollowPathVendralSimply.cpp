/*
 * Finds a state's mover and car by casting down from the state machine, so these states work only
 * in an FSMFollowPathVendralSimply whose mover belongs to a ground-parking car.
 */
#include "game/entities/StateFollowPathVendralSimply.h"

#include "game/entities/EntityGroundParkingCar.h"
#include "game/entities/FSMFollowPathVendralSimply.h"
#include "game/entities/FollowPathVendralSimply.h"

FollowPathVendralSimply* StateFollowPathVendralSimply::Mover() const {
    return static_cast<FSMFollowPathVendralSimply*>(fsmCtr)->owner;
}

EntityGroundParkingCar* StateFollowPathVendralSimply::Car() const {
    return static_cast<EntityGroundParkingCar*>(Mover()->ownerEntity);
}
