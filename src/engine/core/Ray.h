#pragma once
#include "engine/core/Vector3.h"

namespace engine {

// A half-line from `origin`; the direction is kept normalised so distances along it are world units.
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
