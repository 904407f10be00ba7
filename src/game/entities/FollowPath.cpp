/*
 * Moves an entity along a list of points, one target at a time. Init stores the route without
 * starting it; once the mover runs, a tick either steps towards nextPos or, when that point is
 * reached or passed, picks the next one and turns the entity to it. At the end a plain path stops
 * and reports, while a loop carries on.
 */
#include "game/entities/FollowPath.h"

#include <fmt/format.h>

#include <stdexcept>

#include "framework/EntityMovable.h"
#include "framework/Math_F.h"
#include "game/messages/MessageArrived.h"

void FollowPath::Init(EntityMovable* owner, PathListPtr path, engine::Vector3 org, int index, float moveSpeed,
                      bool loop) {
    if (isRunning)
        throw std::runtime_error(
            fmt::format("{0}, {1}, {2} FollowPath非法初始化", owner->entityID,
                        owner->mainSceneObject ? owner->mainSceneObject->name() : "",
                        owner->mainSceneObject ? owner->mainSceneObject->GetInstanceID() : 0));
    if (!path || index < 0 || index >= static_cast<int>(path->size()))
        throw std::out_of_range("FollowPath: the start index is outside the path");
    ownerEntity = owner;
    pathPosList = std::move(path);
    orgPos = org;
    nextPosIdx = index;
    // The target is a copy of the point, so a later change to the list does not reach it by
    // itself.
    nextPos = (*pathPosList)[static_cast<size_t>(index)];
    speed = moveSpeed;
    isLoop = loop;
    orgRotation = ownerEntity->rotation();
    isArrivedEnd = false;
}

void FollowPath::Tick(int deltaTimeMS) {
    if (CouldRun()) Follow(deltaTimeMS);
}

void FollowPath::Release() {
    pathPosList.reset();
}

void FollowPath::Follow(int deltaTimeMS) {
    engine::Vector3 p = ownerEntity->position();
    // A tick that reaches a point makes no step. The passed test catches a step that jumped over
    // the 0.01 tolerance.
    if (Math_F::Approximate3D(p, nextPos, 0.01f) || IsPassed(nextPos))
        Arrived();
    else
        StepFrom(deltaTimeMS, p);
}

void FollowPath::UnArrived(int deltaTimeMS) {
    StepFrom(deltaTimeMS, ownerEntity->position());
}

void FollowPath::StepFrom(int deltaTimeMS, engine::Vector3 p) {
    engine::Vector3 dir = Math_F::TwoPositionDir(p, nextPos);
    tickDir = dir;
    // Speed is per second and the tick in milliseconds: speed 2 over 50 ms moves 0.1. The step is
    // not shortened near the target.
    tickSpeed = speed * static_cast<float>(deltaTimeMS) * 0.001f;
    tickMove = dir * tickSpeed;
    ownerEntity->set_position(p + tickMove);
}

void FollowPath::Arrived() {
    const int last = static_cast<int>(pathPosList->size()) - 1;
    if (nextPosIdx >= last) {
        isArrivedEnd = true;
        if (!isLoop) {
            // The mover stops before it reports, because Init refuses a running one and a receiver
            // may want to start the next leg.
            Stop();
            MessageArrived::Send(this);
            // With four points a loop visits 0, 1, 2, 3, 1, 2, 3; a single point stays its own
            // target.
            return;
        }
        // A loop goes on at the second point, not the first.
        nextPosIdx = last >= 1 ? 1 : 0;
    } else {
        ++nextPosIdx;
    }
    nextPos = (*pathPosList)[static_cast<size_t>(nextPosIdx)];
    ownerEntity->LookAt(nextPos);
}

void FollowPath::ModifyPath(engine::Vector3 offset) {
    if (pathPosList)
        for (auto& p : *pathPosList)
            p += offset;
    // Shifted separately because nextPos is a copy. The points above change in place, for other
    // holders of the list too.
    nextPos += offset;
}

void FollowPath::ModifyPath(const std::function<void(FollowPath*, engine::Vector3)>& modify,
                            engine::Vector3 offset) {
    if (modify) modify(this, offset);
}

void FollowPath::TurnTo(engine::Vector3 pos) {
    ownerEntity->LookAt(pos);
}

void FollowPath::ResetRoation() {
    ownerEntity->set_rotation(orgRotation);
}
