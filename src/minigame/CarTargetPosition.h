#pragma once
#include <cstdint>

#include "engine/core/Vector3.h"

// One lane: where its cars enter and leave, and which way they run (+1 or -1).
struct CarTargetPosition {
    engine::Vector3 startPos;
    engine::Vector3 endPos;
    int32_t dir = 0;
};
