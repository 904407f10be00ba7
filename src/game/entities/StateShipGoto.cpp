/*
 * Waits for the arrival message of the ship's own mover, then turns tick time into visitors, one
 * spawn message per interval, until maxSpawnVisitorNum are out and the flag towards Goback goes
 * up. Enter resets the flags and counters, so a further trip starts from zero.
 */
#include "game/entities/StateShipGoto.h"

#include "framework/MessageManager.h"
#include "framework/VelmoraBuildinMessage.h"
#include "framework/messages/SpawnVisitorFromCar.h"
#include "game/entities/EntityFuncType.h"
#include "game/entities/EntityShip.h"
#include "game/entities/FSMMachineShip.h"
#include "game/entities/ShipState.h"
#include "game/messages/MessageArrived.h"

EntityShip* StateShipGoto::Ship() const {
    return static_cast<FSMMachineShip*>(fsmCtr)->ownerEntity;
}

void StateShipGoto::AddAllConvertCond() {
    AddConvertCond(ShipState::Goback, &isToStateGoback);
}

void StateShipGoto::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    isToStateGoback = false;
    isArrivedZoo = false;
    spawnVisitorNum = 0;
    getOffAccumulativeTime = 0;
    getOffInterval = Ship()->visitorGetOffInterval;
    subscriptions_.Listen(this, Subscriptions::On<&StateShipGoto::OnArrived>(VelmoraBuildinMessage::Arrived));
}

void StateShipGoto::OnArrived(const MessageArrived& msg) {
    FollowPath* mover = msg.followPath;
    if (mover == nullptr || mover->ownerEntity == nullptr ||
        mover->ownerEntity->entityID != Ship()->entityID || !mover->isArrivedEnd)
        return;
    isArrivedZoo = true;
}

void StateShipGoto::Tick(int deltaTimeMS) {
    // Sailing time is not counted, so the first visitor also waits for a full interval after the
    // arrival.
    if (!isArrivedZoo) return;
    getOffAccumulativeTime += deltaTimeMS;
    EntityShip* ship = Ship();
    if (getOffAccumulativeTime < getOffInterval || spawnVisitorNum >= ship->maxSpawnVisitorNum) return;
    SpawnVisitorFromCar::Send(VisitorStage::GotoZoo, EntityFuncType::Visitor_From_Ship);
    ++spawnVisitorNum;
    // Subtracting instead of zeroing keeps the surplus. With an interval of 100 and ticks of 70,
    // the second tick reaches 140, lets one visitor off and keeps 40; the third reaches 110 and
    // lets off the next.
    getOffAccumulativeTime -= getOffInterval;
    if (spawnVisitorNum >= ship->maxSpawnVisitorNum) isToStateGoback = true;
}

void StateShipGoto::Leave() {
    subscriptions_.Drop();
    FSMState::Leave();
}
