/*
 * On entry stops the car's animation, reports the car as parked, asks for its visitor and passes
 * the car to the guide. It adds no transition condition of its own, so the signal to drive off has
 * to come from outside this state.
 */
#include "game/entities/StateFollowPathVendralSimply_StayParking.h"

#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageGroundParkingSpace.h"
#include "framework/messages/SpawnVisitorFromGroundParking.h"
#include "game/core/loop/ZooGuide.h"
#include "game/entities/EntityFuncType.h"
#include "game/entities/EntityGroundParkingCar.h"

void StateFollowPathVendralSimply_StayParking::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    EntityGroundParkingCar* car = Car();
    if (car->anim) car->anim->Stop();
    // Both messages carry the car's group and index, which tie the visitor to this parking space.
    MessageGroundParkingSpace::Send(GameMessageDefine::ParkingCarInGroundParking, car->groundParkingGroupID,
                                    car->groundParkingIdx);
    SpawnVisitorFromGroundParking::Send(VisitorStage::GotoParking, EntityFuncType::Visitor_From_GroundParking,
                                        car->groundParkingGroupID, car->groundParkingIdx);
    ZooGuide::OnGroundCarParked(car);
}
