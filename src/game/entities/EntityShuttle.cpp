/*
 * Runs a shuttle through activation, ticking and its return to the pool. Active starts the mover
 * and the machine if they are there, and Deactive stops them and drops the riders, so a new list
 * has to be set for each journey. Death to the pool keeps mover, machine and animation for reuse;
 * recovery deactivates first and then frees them.
 */
#include "game/entities/EntityShuttle.h"

#include "game/entities/EntityKindHelpers.h"

ObjectPool<EntityShuttle>& EntityShuttle::pool() {
    static auto* p = new ObjectPool<EntityShuttle>();
    return *p;
}

void EntityShuttle::Active() {
    EntityMovable::Active();
    if (followPath) followPath->Run();
    if (fsmMachine) fsmMachine->Run();
}

void EntityShuttle::Deactive() {
    EntityKindHelpers::Hide(*this);
    if (followPath) followPath->Stop();
    if (fsmMachine) fsmMachine->Stop();
    entityID = -1;
    shuttleVisitorList.clear();
    EntityMovable::Deactive();
}

void EntityShuttle::SetVisistorList(const std::vector<ShuttleVisitor>& visitors) {
    shuttleVisitorList.assign(visitors.begin(), visitors.end());
}

void EntityShuttle::Tick(int deltaTimeMS) {
    if (!CouldActive()) return;
    // The machine goes before the mover, so a leg that a state starts now is already driven in
    // this tick; the wheels come last, after the mover's step.
    if (fsmMachine) fsmMachine->Tick(deltaTimeMS);
    if (followPath) followPath->Tick(deltaTimeMS);
    EntityKindHelpers::WheelsFollowMover(followPath.get(), anim.get());
}

void EntityShuttle::OnDeathToPool() {
    Deactive();
}

void EntityShuttle::OnRecovery() {
    Deactive();
    if (followPath) followPath->Release();
    followPath.reset();
    if (fsmMachine) fsmMachine->Release();
    fsmMachine.reset();
    if (anim) anim->Release();
    anim.reset();
}
