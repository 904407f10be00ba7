/*
 * Takes the car out in two legs driven by the same mover. Enter starts it backwards along the
 * reversed inbound path, the first arrival switches it to the forward way out, and the second
 * removes the car. The points and turn data of each leg are generated when first needed and kept
 * in the parking space's path unit, where later departures find them.
 */
#include "game/entities/StateFollowPathVendralSimply_OutParkingSpace.h"

#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageGroundParkingSpace.h"
#include "game/entities/EntityGroundParkingCar.h"
#include "game/entities/EntityManager.h"
#include "game/entities/FollowPathVendralSimply.h"
#include "game/entities/GroundParingSpacePathManager.h"

using GP = GroundParingSpacePathManager;

void StateFollowPathVendralSimply_OutParkingSpace::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    FollowPathVendralSimply* mover = Mover();
    if (Car()->anim) Car()->anim->SetAutoPlay(true);
    isFinishedBack = false;
    GroundParingSpacePathUnit* unit = GP::GetInstance()->GetPathUnit(mover->groupID, mover->idx);
    // Generated from the list the mover still holds, so this has to come before ctrList is
    // replaced below. The same order holds for pathPosList.
    if (!GP::IsExist(unit->inPathBackRac))
        GP::AddPath(GroundParingSpacePathType::InPathBackRac, unit, nullptr, GP::GenBackRac(*mover->ctrList));
    mover->ctrList = unit->inPathBackRac;
    if (!GP::IsExist(unit->inPathReverse))
        GP::AddPath(GroundParingSpacePathType::InPathReverse, unit, GP::GenReversePath(*mover->pathPosList),
                    nullptr);
    mover->pathPosList = unit->inPathReverse;
    mover->idxCtr = 0;
    mover->isForward = false;
}

void StateFollowPathVendralSimply_OutParkingSpace::WhenArrivedEnd() {
    FollowPathVendralSimply* mover = Mover();
    // False at the first arrival, which ends the backward leg; true at the second, which ends the
    // way out.
    if (isFinishedBack) {
        EntityManager::GetInstance()->RemoveFromEntityMovables(Car());
        return;
    }
    isFinishedBack = true;
    GroundParingSpacePathUnit* unit = GP::GetInstance()->GetPathUnit(mover->groupID, mover->idx);
    if (!GP::IsExist(unit->outPath)) {
        GP::AddPath(GroundParingSpacePathType::OutPath, unit, GP::GenOutPath(mover->groupID, mover->idx),
                    nullptr);
        // GenRAC reads unit->outPath, which the call above has just filled, so the points must be
        // added before the turn data. Testing outPath alone is enough here because the two are
        // stored together.
        GP::AddPath(GroundParingSpacePathType::OutPathRac, unit, nullptr,
                    GP::GenRAC(*unit->outPath, mover->turnOffset));
    }
    mover->pathPosList = unit->outPath;
    mover->ctrList = unit->outPathRac;
    mover->idxCtr = 0;
    mover->isForward = true;
    // Sent when the car has finished backing out, not when the state begins.
    MessageGroundParkingSpace::Send(GameMessageDefine::LetGroundParingCarLeave, mover->groupID, mover->idx);
}
