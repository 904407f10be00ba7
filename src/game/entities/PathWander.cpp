/*
 * Moves an animal along its path by elapsed clock time, so the frame length does not affect the
 * speed. Init measures the path, Run stamps the start time, and Tick turns the time since then
 * into a fraction that AnimTo places and faces. At an end Tick flips the direction and sends
 * WanderArrived but leaves the start time alone, so the next traverse begins with another Run.
 */
#include "game/entities/PathWander.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Time.h"
#include "framework/EntityMovable.h"
#include "framework/messages/WanderArrived.h"

void PathWander::Init(EntityMovable* owner, PathListPtr path, float moveSpeed, float) {
    if (isRunning)
        throw std::runtime_error(
            fmt::format("{0}, {1}, {2} PathWander非法初始化", owner->entityID,
                        owner->mainSceneObject ? owner->mainSceneObject->name() : "",
                        owner->mainSceneObject ? owner->mainSceneObject->GetInstanceID() : 0));
    InitPath(path, pathData);
    ownerEntity = owner;
    speed = moveSpeed;
    // The share of the path covered per second: speed 2 over a length of 8 gives 0.25, a traverse
    // of 4 seconds. A path without length gets 0.1, which avoids dividing by zero.
    normalizedSpeed = pathData.lenTotal > 0.0f ? speed / pathData.lenTotal : 0.1f;
}

void PathWander::InitPath(const PathListPtr& path, PathWanderData& data) {
    data.vertices = path;
    data.lenTotal = 0.0f;
    data.segmentLens.clear();
    if (!path || path->empty()) return;
    // The leading 0 makes segmentLens[k] the length of the segment that ends at point k.
    data.segmentLens.push_back(0.0f);
    for (size_t k = 1; k < path->size(); ++k) {
        const float len = engine::Vector3::Distance((*path)[k], (*path)[k - 1]);
        data.segmentLens.push_back(len);
        data.lenTotal += len;
    }
}

engine::Vector3 PathWander::PathEvaluate(const PathWanderData& data, float t, engine::Vector3& segmentEnd,
                                         engine::Vector3& segmentStart) {
    if (!data.vertices || data.vertices->empty()) {
        segmentEnd = segmentStart = {};
        return {};
    }
    const PathList& points = *data.vertices;
    if (points.size() == 1) {
        segmentEnd = segmentStart = points[0];
        return points[0];
    }
    const float d = data.lenTotal * t;
    const size_t segments = points.size() - 1;
    // Default for d at or past the end, which the loop matches to no segment. With lengths 3 and
    // 1, t = 1 gives d = 4, before = 3 and fraction 1, the last point; t = 0.5 gives d = 2, two
    // thirds along the first segment.
    size_t k = segments - 1;
    float before = data.lenTotal - data.segmentLens[segments];
    float walked = 0.0f;
    for (size_t i = 0; i < segments; ++i) {
        const float len = data.segmentLens[i + 1];
        // The half-open range skips zero-length segments, left by repeated points.
        if (walked <= d && d < walked + len) {
            k = i;
            before = walked;
            break;
        }
        walked += len;
    }
    segmentStart = points[k];
    segmentEnd = points[k + 1];
    const float len = data.segmentLens[k + 1];
    const float fraction = len > 0.0f ? std::clamp((d - before) / len, 0.0f, 1.0f) : 0.0f;
    return segmentStart + (segmentEnd - segmentStart) * fraction;
}

void PathWander::AnimTo(float t) {
    engine::Vector3 end;
    engine::Vector3 start;
    ownerEntity->set_position(PathEvaluate(pathData, t, end, start));
    // Going back, the animal walks towards the segment's start, so it faces that point.
    const engine::Vector3 target = reverse ? start : end;
    if (facing_ && target == facedPoint_) return;
    ownerEntity->LookAt(target);
    facedPoint_ = target;
    facing_ = true;
}

void PathWander::Run() {
    TickBase::Run();
    // Forgets the faced point, so the first AnimTo of a traverse turns the animal even if the
    // target is the same.
    facing_ = false;
    beginTime = engine::Time::timeAsDouble();
    AnimTo(reverse ? 1.0f : 0.0f);
}

void PathWander::Tick(int) {
    if (!CouldRun()) return;
    float t = static_cast<float>((engine::Time::timeAsDouble() - beginTime) * normalizedSpeed);
    if (!reverse) {
        if (t - 1.0f < 0.001f) {
            AnimTo(t);
            return;
        }
    } else {
        t = 1.0f - t;
        if (t > 0.001f) {
            AnimTo(t);
            return;
        }
    }
    reverse = !reverse;
    WanderArrived::Send(ownerEntity->entityID);
}
