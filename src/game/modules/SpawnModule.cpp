/*
 * Answers spawn requests from the message bus by taking a visitor or shuttle from EntityManager,
 * fitting it with an animation player, a speed, a path follower and a state machine, then
 * activating it. The car and ground parking handlers only choose the first state and whether a
 * parking space is recorded; SpawnVisitor does the rest, while the shuttle handler runs its own
 * similar sequence. Entities may be recycled, so their parts are created only when missing, while
 * speed and first state are set on every spawn. An unknown stage or an entity of the wrong class
 * ends the request with an exception.
 */
#include "game/modules/SpawnModule.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

#include "config/globalConfig.h"
#include "framework/MessageManager.h"
#include "framework/SimpleAnimation.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/SpawnVisitorFromCar.h"
#include "framework/messages/SpawnVisitorFromGroundParking.h"
#include "game/entities/EntityFuncType.h"
#include "game/entities/EntityManager.h"
#include "game/entities/EntityShuttle.h"
#include "game/entities/EntityVisitor.h"
#include "game/entities/FSMMachineShuttle.h"
#include "game/entities/FSMMachineVisitor.h"
#include "game/entities/FollowPath.h"
#include "game/entities/ResType.h"
#include "game/entities/ShuttleState.h"
#include "game/entities/StateShuttleGobackCalcPath.h"
#include "game/entities/StateShuttleGobackDynamicPath.h"
#include "game/entities/StateShuttleGotoCalcPath.h"
#include "game/entities/StateShuttleGotoDynamicPath.h"
#include "game/entities/StateVisitorChoseLittleZoo.h"
#include "game/entities/StateVisitorEnterLittleZooApply.h"
#include "game/entities/StateVisitorEntryQueue.h"
#include "game/entities/StateVisitorGotoGroundParking.h"
#include "game/entities/StateVisitorGotoParking.h"
#include "game/entities/StateVisitorGotoZooEntry.h"
#include "game/entities/StateVisitorLeaveFromZooEntry.h"
#include "game/entities/StateVisitorLeaveNonLittleZoo.h"
#include "game/entities/StateVisitorLeaveZooEntryQueueFull.h"
#include "game/entities/StateVisitorStayFirstPosInEntryQueue.h"
#include "game/entities/StateVisitorStayVisitSeat.h"
#include "game/entities/VisitorState.h"
#include "game/modules/SpawnShuttle.h"

namespace {

using Id = GameMessageDefine;

// The state keeps its id and is handed a plain pointer to the machine that owns it. The machine
// therefore has to stay at one heap address; moving the unique_ptr that holds it is fine, since
// the machine itself does not move.
template <class State>
void Add(FSMMachine& machine, int id) {
    machine.AddState(std::make_unique<State>(id, &machine));
}

// The eleven visitor states, in the order the machine is given them.
std::unique_ptr<FSMMachineVisitor> NewVisitorMachine(EntityVisitor* visitor) {
    // The machine is returned without a first state; the caller has to set one, and the order of
    // the Add calls does not choose it.
    auto machine = std::make_unique<FSMMachineVisitor>(visitor);
    Add<StateVisitorGotoZooEntry>(*machine, VisitorState::GotoZooEntry);
    Add<StateVisitorLeaveZooEntryQueueFull>(*machine, VisitorState::LeaveZooEntryQueueFull);
    Add<StateVisitorEntryQueue>(*machine, VisitorState::EntryQueue);
    Add<StateVisitorStayFirstPosInEntryQueue>(*machine, VisitorState::StayFirstPosInEntryQueue);
    Add<StateVisitorChoseLittleZoo>(*machine, VisitorState::ChoseLittleZoo);
    Add<StateVisitorEnterLittleZooApply>(*machine, VisitorState::EnterLittleZooApply);
    Add<StateVisitorStayVisitSeat>(*machine, VisitorState::StayVisitSeat);
    Add<StateVisitorLeaveNonLittleZoo>(*machine, VisitorState::LeaveNonLittleZoo);
    Add<StateVisitorLeaveFromZooEntry>(*machine, VisitorState::LeaveFromZooEntry);
    Add<StateVisitorGotoParking>(*machine, VisitorState::GotoParking);
    Add<StateVisitorGotoGroundParking>(*machine, VisitorState::GotoGroundParking);
    return machine;
}

// The shuttle's four states.
std::unique_ptr<FSMMachineShuttle> NewShuttleMachine(EntityShuttle* shuttle) {
    auto machine = std::make_unique<FSMMachineShuttle>(shuttle);
    Add<StateShuttleGotoDynamicPath>(*machine, ShuttleState::GotoDynamicPath);
    Add<StateShuttleGotoCalcPath>(*machine, ShuttleState::GotoCalcPath);
    Add<StateShuttleGobackCalcPath>(*machine, ShuttleState::GobackCalcPath);
    Add<StateShuttleGobackDynamicPath>(*machine, ShuttleState::GobackDynamicPath);
    return machine;
}

}  // namespace

// Ties each message id to a handler on this object. The ship message is subscribed too, but its
// handler has an empty body, so it spawns nothing.
void SpawnModule::Init() {
    subscriptions_.Listen(
        this, Subscriptions::On<&SpawnModule::OnSpawnVisitorFromCar>(Id::SpawnVisitorFromCar),
        Subscriptions::On<&SpawnModule::OnSpawnVisitorFromShip>(Id::SpawnVisitorFromShip),
        Subscriptions::On<&SpawnModule::OnSpawnShuttle>(Id::SpawnShuttle),
        Subscriptions::On<&SpawnModule::OnSpawnVisitorFromGroundParking>(Id::SpawnVisitorFromGroundParking));
}

// Ends the subscriptions only; entities already spawned are left as they are.
void SpawnModule::Release() {
    subscriptions_.Drop();
}

// Maps the stage to the visitor's first state. The switch runs before an entity is requested, so
// an unsupported stage throws without taking one from the registry.
void SpawnModule::OnSpawnVisitorFromCar(const SpawnVisitorFromCar& request) {
    int defaultState = 0;
    switch (request.stage) {
        case VisitorStage::GotoZoo:
            defaultState = VisitorState::GotoZooEntry;
            break;
        case VisitorStage::GotoParking:
            defaultState = VisitorState::GotoParking;
            break;
        default:
            throw std::runtime_error(fmt::format("VisitorStage 异常{0}", static_cast<int>(request.stage)));
    }
    // The two nulls mean there is no ground space to record, so SpawnVisitor leaves those fields
    // unwritten.
    SpawnVisitor(static_cast<int>(request.funcType), defaultState, nullptr, nullptr);
}

void SpawnModule::OnSpawnShuttle(const SpawnShuttle& request) {
    EntityManager* entities = EntityManager::GetInstance();
    EntityMovable* entity =
        isRandomSpawn ? entities->GetRandomEntity(ResType::Shuttle, EntityFuncType::Shuttle)
                      : entities->GenEntitySceneObject(DefaultShuttleResID, EntityFuncType::Shuttle);
    // dynamic_cast gives null both for a null entity and for one of another class, so the single
    // check below covers both cases, before anything is registered.
    auto* shuttle = dynamic_cast<EntityShuttle*>(entity);
    if (shuttle == nullptr) throw std::logic_error("the shuttle request gave no shuttle");
    entities->AddToEntityMovables(shuttle);
    shuttle->SetVisistorList(request.shuttleVisitorList);
    if (!shuttle->anim) shuttle->anim = std::make_unique<SimpleAnimation>();
    shuttle->anim->Init(shuttle->mainSceneObject.get());
    shuttle->moveSpeed = Config::globalConfig::getInstace().ShuttleBaseSpeed;
    if (!shuttle->followPath) shuttle->followPath = std::make_unique<FollowPath>();
    // A recycled shuttle keeps its machine; either way the first tick enters the outward drive.
    if (!shuttle->fsmMachine) shuttle->fsmMachine = NewShuttleMachine(shuttle);
    shuttle->fsmMachine->SetDefaultState(ShuttleState::GotoDynamicPath);
    shuttle->Active();
}

// Passes the addresses of the request's own fields. That works because SpawnVisitor copies the
// numbers during the call and does not keep the pointers.
void SpawnModule::OnSpawnVisitorFromGroundParking(const SpawnVisitorFromGroundParking& request) {
    // A visitor from a ground space always walks to the gates, whatever the stage says.
    SpawnVisitor(static_cast<int>(request.funcType), VisitorState::GotoZooEntry, &request.groupID,
                 &request.idx);
}

// Either ground pointer may be null, meaning "do not write this field". The result is never null,
// because a failed lookup throws instead.
EntityVisitor* SpawnModule::SpawnVisitor(int funcType, int defaultState, const int* groundGroupID,
                                         const int* groundIdx) {
    EntityManager* entities = EntityManager::GetInstance();
    // The cast does no range check; an unknown number goes on to the registry unchanged.
    const auto type = static_cast<EntityFuncType>(funcType);
    // With isRandomSpawn on, the model is drawn by resource type and function type; with it off,
    // model 101 is requested for the same function type.
    EntityMovable* entity = isRandomSpawn ? entities->GetRandomEntity(ResType::Visitor, type)
                                          : entities->GenEntitySceneObject(DefaultVisitorResID, type);
    auto* visitor = dynamic_cast<EntityVisitor*>(entity);
    if (visitor == nullptr)
        throw std::logic_error(fmt::format("function type {} gave no visitor", EntityFuncTypeName(type)));
    // The test is on the pointer, not the number, so group 0 with index 0 is still recorded as a
    // real space.
    if (groundGroupID != nullptr) visitor->groundParkingGroupID = *groundGroupID;
    if (groundIdx != nullptr) visitor->groundParkingIdx = *groundIdx;
    entities->AddToEntityMovables(visitor);

    if (!visitor->anim) visitor->anim = std::make_unique<SimpleAnimation>();
    visitor->InitAnim();
    const Config::globalConfig& global = Config::globalConfig::getInstace();
    visitor->moveSpeed = global.ZooVisitorSpeed;
    if (!visitor->followPath) visitor->followPath = std::make_unique<FollowPath>();

    // By now the animation, speed and path follower are in place, so a state entered right here
    // finds them ready.
    if (visitor->fsmMachine) {
        // A recycled visitor keeps its machine and starts over at once.
        visitor->fsmMachine->GotoState(defaultState);
    } else {
        // The first state is set while the machine is still local, so the visitor never holds a
        // machine without one.
        std::unique_ptr<FSMMachineVisitor> machine = NewVisitorMachine(visitor);
        machine->SetDefaultState(defaultState);
        visitor->fsmMachine = std::move(machine);
    }
    visitor->Active();
    // Comes last, so the walk clip is requested after a recycled visitor has already entered its
    // new state.
    visitor->anim->Play(global.VisitorWalk);
    return visitor;
}
