/*
 * Drives an entity along straight legs joined by quarter-circle corners. Init stores the route,
 * works out the turning rate and takes the corner list from a shared store, generating it if it is
 * not there yet. Follow moves along a leg up to the next corner's backPos and starts turnCD;
 * TickTurn then swings the entity round turnOrg to forwardPos and advances idxCtr. After the last
 * corner one straight leg leads to the path's last point, where the arrival message is sent.
 */
#include "game/entities/FollowPathRightAngles.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/Const.h"
#include "framework/EntityMovable.h"
#include "framework/Math_F.h"
#include "framework/VelmoraBuildinMessage.h"
#include "framework/messages/MessageArrivedEx.h"
#include "game/entities/CalcPathManager.h"
#include "game/entities/GroundParingSpacePathManager.h"

namespace {

// Turns a ground-plane vector about the vertical axis; positive degrees turn +z towards +x.
engine::Vector3 Yaw(engine::Vector3 v, float degrees) {
    return engine::Quaternion::Euler(0.0f, degrees, 0.0f) * v;
}

}  // namespace

FollowPathRightAngles::FollowPathRightAngles() : cornerAngle(Const::RightAngles) {}

void FollowPathRightAngles::InitCommon(EntityMovable* owner, PathListPtr path, engine::Vector3 org, int index,
                                       float moveSpeed) {
    if (isRunning)
        throw std::runtime_error(
            fmt::format("{0} {1} FollowPathRightAngles非法初始化", owner->entityID,
                        owner->mainSceneObject ? owner->mainSceneObject->GetInstanceID() : 0));
    if (!path || index < 0 || index >= static_cast<int>(path->size()))
        throw std::out_of_range("FollowPathRightAngles: the start index is outside the path");
    ownerEntity = owner;
    pathPosList = std::move(path);
    orgPos = org;
    nextPosIdx = index;
    nextPos = (*pathPosList)[static_cast<size_t>(index)];
    // Speed is kept per millisecond here: 5 units per second become 0.005, and a 20 ms tick moves
    // 0.1.
    speed = moveSpeed * 0.001f;
    orgRotation = ownerEntity->rotation();
    isArrivedEnd = false;
    idxCtr = 0;
    turnCD.Stop();
    // A corner cut off by an earlier journey would otherwise block Follow for good.
    turnCD.cd = 0;
    turnSpeed = CalcTurnSpeed(speed);
    // At 0.005 per ms and a turnOffset of 2 the rate is about 0.1432 degrees per ms, so a
    // 90-degree corner takes 628 ms. The fraction is cut off; TickTurn makes up for it by placing
    // the entity on forwardPos.
    turnCDVal = static_cast<int>(cornerAngle / turnSpeed);
}

// IsPassed measures along the entity's own z axis, so the entity has to face its target before the
// first tick. Facing away, it would count the target as passed at once.
void FollowPathRightAngles::FaceFirstTarget() {
    // A straight road has no corner: the car faces its last point instead.
    if (ctrList && !ctrList->empty())
        ownerEntity->LookAt(ctrList->front().backPos);
    else
        ownerEntity->LookAt(pathPosList->back());
    isForward = true;
}

void FollowPathRightAngles::Init(EntityMovable* owner, const std::string& name, PathListPtr path,
                                 engine::Vector3 org, int index, float moveSpeed) {
    InitCommon(owner, std::move(path), org, index, moveSpeed);
    pathName = name;
    CalcPathManager* cache = CalcPathManager::GetInstance();
    // Corners are stored by name alone: those built from the first points and turnOffset serve
    // later cars with the same name, so one name has to stand for one road.
    ctrList = cache->GetRac(pathName);
    if (!ctrList) {
        cache->AddRac(pathName, GenControllNodeList(*pathPosList, turnOffset));
        ctrList = cache->GetRac(pathName);
    }
    FaceFirstTarget();
}

void FollowPathRightAngles::Init(EntityMovable* owner, int group, int space, PathListPtr path,
                                 engine::Vector3 org, int index, float moveSpeed) {
    InitCommon(owner, std::move(path), org, index, moveSpeed);
    groupID = group;
    idx = space;
    GroundParingSpacePathUnit* unit = GroundParingSpacePathManager::GetInstance()->GetPathUnit(groupID, idx);
    if (!GroundParingSpacePathManager::IsExist(unit->inPathRac))
        GroundParingSpacePathManager::AddPath(GroundParingSpacePathType::InPathRac, unit, nullptr,
                                              GroundParingSpacePathManager::GenRAC(*pathPosList, turnOffset));
    // Read after AddPath, so that corners generated just now are picked up too.
    ctrList = unit->inPathRac;
    FaceFirstTarget();
}

// By the law of cosines, a step of s taken as a chord of a circle with radius r spans the angle
// theta. Turning by theta per millisecond therefore keeps the speed of the straight legs through
// the corner. The result is in degrees per millisecond.
float FollowPathRightAngles::CalcTurnSpeed(float speedPerMS) {
    const double r = turnOffset;
    const double s = speedPerMS;
    // Double precision: the cosine is within 1e-4 of 1 at car speeds.
    const double theta = std::acos((2.0 * r * r - s * s) / (2.0 * r * r));
    turnSpeed = static_cast<float>(theta * 180.0 / 3.14159265358979323846);
    return turnSpeed;
}

RacList FollowPathRightAngles::GenControllNodeList(const PathList& points, float r) {
    RacList nodes;
    // Each inner point is a corner, so n points give n - 2 nodes; with fewer than three the road
    // is one straight leg.
    if (points.size() < 3) return nodes;
    nodes.reserve(points.size() - 2);
    for (size_t k = 1; k + 1 < points.size(); ++k) {
        const engine::Vector3 b = points[k];
        const engine::Vector3 in = Math_F::TwoPositionDir(points[k - 1], b);
        const engine::Vector3 out = Math_F::TwoPositionDir(b, points[k + 1]);
        const float s = out.z * in.x - in.z * out.x;
        RightAnglesControllNode node;
        node.turnSign = s > 0.0f ? -1 : 1;
        node.backPos = b - in * r;
        node.forwardPos = b + out * r;
        // The centre lies square to the incoming leg, so the arc ends on forwardPos when the legs
        // meet at a right angle. Coming along +z to a corner at (0,0,10) and leaving along +x with
        // r = 2, s is -1, turnSign 1, backPos (0,0,8), forwardPos (2,0,10) and turnOrg (2,0,8).
        node.turnOrg = node.backPos + Yaw(in, node.turnSign * 90.0f) * r;
        nodes.push_back(node);
    }
    return nodes;
}

void FollowPathRightAngles::Tick(int deltaTimeMS) {
    if (!CouldRun()) return;
    // Follow goes first, so the tick that reaches a corner already starts turning.
    Follow(deltaTimeMS);
    TickTurn(deltaTimeMS);
}

void FollowPathRightAngles::Follow(int deltaTimeMS) {
    // During a corner TickTurn alone moves the entity.
    if (turnCD.isRunning || turnCD.cd > 0) return;
    const int count = ctrList ? static_cast<int>(ctrList->size()) : 0;
    if (idxCtr < count) {
        const RightAnglesControllNode& node = (*ctrList)[static_cast<size_t>(idxCtr)];
        if (IsArrivedTarget(node.backPos)) {
            // The full duration stays in org, from which TickTurn works out the elapsed time.
            turnCD.org = turnCDVal;
            turnCD.cd = turnCDVal;
            turnCD.Run();
        } else {
            UnArrived(deltaTimeMS, node.backPos);
        }
        return;
    }
    const engine::Vector3 last = pathPosList->back();
    if (IsArrivedTarget(last)) {
        WhenArrivedEndPos();
        isArrivedEnd = true;
    } else {
        UnArrived(deltaTimeMS, last);
    }
}

void FollowPathRightAngles::TickTurn(int deltaTimeMS) {
    if (!turnCD.isRunning || turnCD.cd < 1) return;
    turnCD.Tick(deltaTimeMS);
    const RightAnglesControllNode& node = (*ctrList)[static_cast<size_t>(idxCtr)];
    const float omega = turnSpeed * node.turnSign;
    // With turnCDVal 100 and ticks of 30 ms, cd goes 70, 40, 10, -20: the last tick rotates for 10
    // ms only, and elapsed goes 30, 60, 90, 100.
    const int cd = turnCD.cd;
    // The part of the tick beyond the end of the corner is not turned.
    ownerEntity->Rotate({0.0f, omega * static_cast<float>(deltaTimeMS + std::min(cd, 0)), 0.0f},
                        engine::Space::Self);
    const float elapsed = static_cast<float>(turnCD.org - std::max(cd, 0));
    // The position is worked out from backPos and the elapsed time, not from the previous
    // position, so rounding errors do not add up over the corner.
    ownerEntity->set_position(node.turnOrg + Yaw(node.backPos - node.turnOrg, omega * elapsed));
    if (cd > 0) return;
    turnCD.Stop();
    ownerEntity->set_position(node.forwardPos);
    ++idxCtr;
    if (idxCtr < static_cast<int>(ctrList->size())) {
        ownerEntity->LookAt((*ctrList)[static_cast<size_t>(idxCtr)].backPos);
        // LookAt points the front at the target; in reverse, a half turn puts the tail there, as
        // IsPassed expects.
        if (!isForward) ownerEntity->Rotate({0.0f, 180.0f, 0.0f}, engine::Space::Self);
    }
}

bool FollowPathRightAngles::IsArrivedTarget(engine::Vector3 target) {
    return Math_F::Approximate3D(ownerEntity->position(), target, 0.01f) || IsPassed(target);
}

bool FollowPathRightAngles::IsPassed(engine::Vector3 target) {
    const float z = ownerEntity->InverseTransformPoint(target).z;
    // Going forward, the target starts ahead and is passed once its local z falls to 0 or below.
    // In reverse it starts behind, say at -3, and is passed once z is above 0.
    return isForward ? z <= 0.0f : z > 0.0f;
}

void FollowPathRightAngles::UnArrived(int deltaTimeMS, engine::Vector3 target) {
    const engine::Vector3 p = ownerEntity->position();
    const engine::Vector3 dir = Math_F::TwoPositionDir(p, target);
    tickDir = dir;
    tickSpeed = speed * static_cast<float>(deltaTimeMS);
    tickMove = dir * tickSpeed;
    ownerEntity->set_position(p + tickMove);
}

void FollowPathRightAngles::WhenArrivedEndPos() {
    MessageArrivedEx::Send(VelmoraBuildinMessage::ArrivedRightAngle, this);
    Stop();
}

// Ends the mover's own hold on both lists; other holders keep theirs.
void FollowPathRightAngles::Release() {
    pathPosList.reset();
    ctrList.reset();
}

void FollowPathRightAngles::ModifyPath(engine::Vector3 offset) {
    if (pathPosList)
        for (auto& p : *pathPosList)
            p += offset;
    nextPos += offset;
}

void FollowPathRightAngles::ModifyPath(
    const std::function<void(FollowPathRightAngles*, engine::Vector3)>& modify, engine::Vector3 offset) {
    if (modify) modify(this, offset);
}

void FollowPathRightAngles::TurnTo(engine::Vector3 pos) {
    ownerEntity->LookAt(pos);
}

void FollowPathRightAngles::ResetRoation() {
    // Brings back the heading saved by InitCommon, from before FaceFirstTarget and the corners
    // turned the entity.
    ownerEntity->set_rotation(orgRotation);
}
