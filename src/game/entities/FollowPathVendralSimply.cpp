#include "game/entities/FollowPathVendralSimply.h"

#include "framework/EntityMovable.h"
#include "framework/MessageManager.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageGroundParkingSpace.h"
#include "game/entities/FollowPathVendralSimplyState.h"
#include "game/entities/StateFollowPathVendralSimply_InParkingSpace.h"
#include "game/entities/StateFollowPathVendralSimply_OutParkingSpace.h"
#include "game/entities/StateFollowPathVendralSimply_StayParking.h"

void FollowPathVendralSimply::Init(EntityMovable* owner, int group, int space, PathListPtr path,
                                   engine::Vector3 org, int index, float moveSpeed) {
    FollowPathRightAngles::Init(owner, group, space, std::move(path), org, index, moveSpeed);
    AddState();
    // A pooled car's mover is set up again at each use: the set is renewed, not added to (the bus
    // record revives in its place), so its list does not grow by an entry per use.
    subscriptions_.Drop();
    subscriptions_.Listen(this,
                          Subscriptions::On<&FollowPathVendralSimply::OnBroadcastLetGroundParingCarLeave>(
                              GameMessageDefine::BroadcastLetGroundParingCarLeave));
}

void FollowPathVendralSimply::AddState() {
    if (fsm) {
        fsm->GotoState(FollowPathVendralSimplyState::InParkingSpace);
        return;
    }
    fsm = std::make_unique<FSMFollowPathVendralSimply>(this);
    fsm->AddState(std::make_unique<StateFollowPathVendralSimply_InParkingSpace>(
        FollowPathVendralSimplyState::InParkingSpace, fsm.get()));
    fsm->AddState(std::make_unique<StateFollowPathVendralSimply_StayParking>(
        FollowPathVendralSimplyState::StayParking, fsm.get()));
    fsm->AddState(std::make_unique<StateFollowPathVendralSimply_OutParkingSpace>(
        FollowPathVendralSimplyState::OutParkingSpace, fsm.get()));
    fsm->SetDefaultState(FollowPathVendralSimplyState::InParkingSpace);
}

void FollowPathVendralSimply::Run() {
    TickBase::Run();
    if (fsm) fsm->Run();
}

void FollowPathVendralSimply::Stop() {
    TickBase::Stop();
    if (fsm) fsm->Stop();
}

void FollowPathVendralSimply::Tick(int deltaTimeMS) {
    FollowPathRightAngles::Tick(deltaTimeMS);
    if (fsm) fsm->Tick(deltaTimeMS);
}

void FollowPathVendralSimply::WhenArrivedEndPos() {
    if (!fsm) return;
    if (auto* state = static_cast<StateFollowPathVendralSimply*>(fsm->GetCurrentState()))
        state->WhenArrivedEnd();
}

void FollowPathVendralSimply::Release() {
    if (fsm) fsm->Release();
    fsm.reset();
    subscriptions_.Drop();
    FollowPathRightAngles::Release();
}

void FollowPathVendralSimply::OnBroadcastLetGroundParingCarLeave(const MessageGroundParkingSpace& space) {
    if (space.groupID != groupID || space.idx != idx || !fsm) return;
    // A pooled car keeps its handler and its last space, and a car still driving in has no
    // visitor yet: only an active car parked and waiting leaves.
    FSMState* current = fsm->GetCurrentState();
    const bool parked = current != nullptr && current->stateName == FollowPathVendralSimplyState::StayParking;
    EntityMovable* car = ownerEntity;
    if (!parked || car == nullptr || !car->CouldActive()) return;
    fsm->GotoState(FollowPathVendralSimplyState::OutParkingSpace);
}
