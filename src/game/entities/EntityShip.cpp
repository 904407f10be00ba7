/*
 * Equips a ship, launches it and takes it through the pool's life cycle. GetoffVisitor gives the
 * ship a mover and a state machine if it has none, sets both to the start of the journey and
 * activates it last; Tick then drives them while the ship is active. Death to the pool only
 * deactivates, so both parts wait for the next launch, while recovery frees them.
 */
#include "game/entities/EntityShip.h"

#include <fmt/format.h>

#include <stdexcept>

#include "config/globalConfig.h"
#include "framework/Math_F.h"
#include "game/entities/EntityKindHelpers.h"
#include "game/entities/EntityManager.h"
#include "game/entities/FSMMachineShip.h"
#include "game/entities/PathManager.h"
#include "game/entities/ShipState.h"
#include "game/entities/StateShipGoback.h"
#include "game/entities/StateShipGoto.h"

// The pool is created on the first call and not deleted, so it stays usable while other statics
// are destroyed at exit.
ObjectPool<EntityShip>& EntityShip::pool() {
    static auto* p = new ObjectPool<EntityShip>();
    return *p;
}

EntityShip* EntityShip::GetoffVisitor(int maxSpawnVisitorNum) {
    const auto& global = Config::globalConfig::getInstace();
    EntityManager* registry = EntityManager::GetInstance();
    auto* ship = static_cast<EntityShip*>(registry->GetRandomEntity(ResType::Ship, EntityFuncType::Ship));
    registry->AddToEntityMovables(ship);
    if (!ship->followPath) ship->followPath = std::make_unique<FollowPath>();
    ship->moveSpeed = global.ZooShipSpeed;
    PathListPtr path = PathManager::GetInstance()->GetPath(global.AdvertVisitorInto_1);
    if (!path || path->empty())
        throw std::runtime_error(fmt::format("路 {0} 数据异常", global.AdvertVisitorInto_1));
    ship->set_position(path->front());
    // Init throws on a running mover, so the ship has to come here stopped. It stands on point 0
    // already, so its first active tick counts as an arrival there and turns it to point 1.
    ship->followPath->Init(ship, path, path->front(), 0, ship->moveSpeed, false);
    ship->maxSpawnVisitorNum = maxSpawnVisitorNum;
    ship->visitorGetOffInterval = Math_F::FloatToInt1000(global.ShipVisitorGetOffInterval);
    // A reused ship still has its machine and states and is only sent back to Goto.
    if (ship->fsmMachine) {
        ship->fsmMachine->GotoState(ShipState::Goto);
    } else {
        auto machine = std::make_unique<FSMMachineShip>(ship);
        machine->AddState(std::make_unique<StateShipGoto>(ShipState::Goto, machine.get()));
        machine->AddState(std::make_unique<StateShipGoback>(ShipState::Goback, machine.get()));
        machine->SetDefaultState(ShipState::Goto);
        // The states hold the raw machine pointer; moving the unique_ptr leaves the machine at the
        // same address.
        ship->fsmMachine = std::move(machine);
    }
    ship->Active();
    return ship;
}

void EntityShip::Active() {
    EntityMovable::Active();
    if (followPath) followPath->Run();
    if (fsmMachine) fsmMachine->Run();
}

void EntityShip::Deactive() {
    EntityKindHelpers::Hide(*this);
    if (followPath) followPath->Stop();
    if (fsmMachine) fsmMachine->Stop();
    entityID = -1;
    EntityMovable::Deactive();
}

void EntityShip::Tick(int deltaTimeMS) {
    if (!CouldActive()) return;
    // The mover goes first, so the states see the position reached in this tick.
    if (followPath) followPath->Tick(deltaTimeMS);
    if (fsmMachine) fsmMachine->Tick(deltaTimeMS);
}

void EntityShip::OnDeathToPool() {
    Deactive();
}

void EntityShip::OnRecovery() {
    Deactive();
    if (followPath) followPath->Release();
    followPath.reset();
    if (fsmMachine) fsmMachine->Release();
    fsmMachine.reset();
}
