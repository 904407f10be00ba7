/*
 * Holds the ship still until 5 seconds of tick time have built up, then fills backPath with the
 * reverse of the inbound lane and sends the ship's mover along it. The mover reports its arrival
 * by message, and OnArrived then removes the ship from the movables.
 */
#include "game/entities/StateShipGoback.h"

#include <fmt/format.h>

#include <stdexcept>

#include "config/globalConfig.h"
#include "framework/MessageManager.h"
#include "framework/VelmoraBuildinMessage.h"
#include "game/entities/EntityManager.h"
#include "game/entities/EntityShip.h"
#include "game/entities/FSMMachineShip.h"
#include "game/messages/MessageArrived.h"

EntityShip* StateShipGoback::Ship() const {
    return static_cast<FSMMachineShip*>(fsmCtr)->ownerEntity;
}

void StateShipGoback::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    waitAccumulativeTime = 0;
    waitInterval = 5000;
    couldWait = true;
    subscriptions_.Listen(this,
                          Subscriptions::On<&StateShipGoback::OnArrived>(VelmoraBuildinMessage::Arrived));
}

void StateShipGoback::Tick(int deltaTimeMS) {
    if (!couldWait) return;
    waitAccumulativeTime += deltaTimeMS;
    if (waitAccumulativeTime < waitInterval) return;
    // Cleared so that the departure starts once per entry. With ticks of 100 ms the 50th brings
    // the sum to 5000 and starts it; later ticks return at the top.
    couldWait = false;
    const std::string& name = Config::globalConfig::getInstace().AdvertVisitorInto_1;
    if (!PathManager::GetInstance()->GetReversePath(name, *backPath))
        throw std::runtime_error(fmt::format("路 {0} 数据异常", name));
    EntityShip* ship = Ship();
    ship->followPath->Init(ship, backPath, backPath->front(), 0, ship->moveSpeed, false);
    ship->followPath->Run();
}

void StateShipGoback::OnArrived(const MessageArrived& msg) {
    FollowPath* mover = msg.followPath;
    EntityShip* ship = Ship();
    // Arrivals of other entities can come through this subscription too, so the ids are compared,
    // and a mover that is not at its path's end is ignored.
    if (mover == nullptr || mover->ownerEntity == nullptr || mover->ownerEntity->entityID != ship->entityID ||
        !mover->isArrivedEnd)
        return;
    EntityManager::GetInstance()->RemoveFromEntityMovables(ship);
}

void StateShipGoback::Leave() {
    subscriptions_.Drop();
    FSMState::Leave();
}
