/*
 * Drives a pooled parking car by its path mover, with the wheel animation following the mover's
 * running state. Active starts the mover, Deactive hides the car and stops it, and OnRecovery also
 * drops both parts.
 */
#include "game/entities/EntityGroundParkingCar.h"

#include "game/entities/EntityKindHelpers.h"

ObjectPool<EntityGroundParkingCar>& EntityGroundParkingCar::pool() {
    static auto* p = new ObjectPool<EntityGroundParkingCar>();
    return *p;
}

void EntityGroundParkingCar::Active() {
    EntityMovable::Active();
    if (followPath) followPath->Run();
}

void EntityGroundParkingCar::Deactive() {
    EntityKindHelpers::Hide(*this);
    if (followPath) followPath->Stop();
    EntityMovable::Deactive();
}

void EntityGroundParkingCar::Tick(int deltaTimeMS) {
    if (!CouldActive()) return;
    if (followPath) followPath->Tick(deltaTimeMS);
    // Follows the mover's tick, so a mover that stops in it stops the wheels in the same tick.
    EntityKindHelpers::WheelsFollowMover(followPath.get(), anim.get());
    EntityKindHelpers::NoteHotParts(*this, hotParts, followPath.get(),
                                    followPath ? followPath->fsm.get() : nullptr, anim.get());
}

void EntityGroundParkingCar::OnDeathToPool() {
    Deactive();
}

void EntityGroundParkingCar::OnRecovery() {
    Deactive();
    if (followPath) followPath->Release();
    followPath.reset();
    if (anim) anim->Release();
    anim.reset();
}
