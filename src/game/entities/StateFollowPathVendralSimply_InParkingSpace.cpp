/*
 * Keeps the car animated while it drives in; the end-of-path callback then raises the flag that
 * leads to StayParking.
 */
#include "game/entities/StateFollowPathVendralSimply_InParkingSpace.h"

#include "game/entities/EntityGroundParkingCar.h"
#include "game/entities/FollowPathVendralSimplyState.h"

void StateFollowPathVendralSimply_InParkingSpace::AddAllConvertCond() {
    AddConvertCond(FollowPathVendralSimplyState::StayParking, &isToStateStayParking);
}

void StateFollowPathVendralSimply_InParkingSpace::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    if (Car()->anim) Car()->anim->SetAutoPlay(true);
    // Cleared on entry, because a flag left set from an earlier stay would end this one too soon.
    isToStateStayParking = false;
}
