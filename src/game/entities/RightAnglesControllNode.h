#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector3.h"

// One rounded corner of a right-angle road: the arc from backPos (on the incoming leg) about
// turnOrg to forwardPos (on the outgoing leg).
class RightAnglesControllNode {
  public:
    RightAnglesControllNode() = default;
    RightAnglesControllNode(const RightAnglesControllNode& other) = default;
    RightAnglesControllNode& operator=(const RightAnglesControllNode& other) = default;

    engine::Vector3 forwardPos;
    engine::Vector3 backPos;
    engine::Vector3 turnOrg;
    // +1 clockwise seen from above (positive yaw), -1 the other way.
    int16_t turnSign = 1;
};

// Corner nodes in path order. Lists are shared by every car that drives the same road.
using RacList = std::vector<RightAnglesControllNode>;
using RacListPtr = std::shared_ptr<RacList>;
