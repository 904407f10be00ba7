#pragma once
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// A 4x4 matrix acting on column vectors (p' = M p): m[row][column], the translation in the last
// column. Used to place many points of one object at once instead of walking its parents per point.
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static constexpr Matrix4x4 identity() { return {}; }
    // Scale, then rotate, then translate: what a transform does to a point of its local space.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    // A point through the affine part (the last row is taken as 0 0 0 1).
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    // A direction: rotated and scaled, not translated.
    Vector3 MultiplyVector(Vector3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
};

}  // namespace engine
