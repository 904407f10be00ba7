/*
 * Runs a car through activation, ticking and its return to the pool, with the mover doing the
 * driving. Death to the pool only deactivates, so mover and animation serve the next trip;
 * recovery frees both, and a car without them ticks without moving.
 */
#include "game/entities/EntityVisitorCar.h"

#include "game/entities/EntityKindHelpers.h"

ObjectPool<EntityVisitorCar>& EntityVisitorCar::pool() {
    static auto* p = new ObjectPool<EntityVisitorCar>();
    return *p;
}

void EntityVisitorCar::Active() {
    EntityMovable::Active();
    if (followPath) followPath->Run();
}

void EntityVisitorCar::Deactive() {
    EntityKindHelpers::Hide(*this);
    EntityMovable::Deactive();
}

void EntityVisitorCar::Tick(int deltaTimeMS) {
    if (!CouldActive()) return;
    if (followPath) followPath->Tick(deltaTimeMS);
    // The wheels come after the mover, so they go by its step from this tick.
    EntityKindHelpers::WheelsFollowMover(followPath.get(), anim.get());
    EntityKindHelpers::NoteHotParts(*this, hotParts, followPath.get(), nullptr, anim.get());
}

void EntityVisitorCar::OnDeathToPool() {
    Deactive();
}

void EntityVisitorCar::OnRecovery() {
    Deactive();
    if (followPath) followPath->Release();
    followPath.reset();
    if (anim) anim->Release();
    anim.reset();
}
