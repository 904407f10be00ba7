/*
 * Builds affine placement matrices from translation, rotation and scale, and multiplies matrices
 * so that a parent's placement can be chained with a child's.
 */
#include "engine/core/Matrix4x4.h"

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    // The rotation of a unit quaternion as a matrix, the same turn operator*(Quaternion, Vector3) makes.
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    float r[3][3] = {{1.0f - 2.0f * (yy + zz), 2.0f * (xy - wz), 2.0f * (xz + wy)},
                     {2.0f * (xy + wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz - wx)},
                     {2.0f * (xz - wy), 2.0f * (yz + wx), 1.0f - 2.0f * (xx + yy)}};
    Matrix4x4 out;
    const float scale[3] = {s.x, s.y, s.z};
    const float move[3] = {t.x, t.y, t.z};
    // Scaling column j stretches local axis j before it is rotated. The bottom row is not written
    // and keeps the identity's 0 0 0 1.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            out.m[i][j] = r[i][j] * scale[j];
        out.m[i][3] = move[i];
    }
    return out;
}

// With column vectors the product applies b first, then a, so a parent goes on the left.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 out;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out.m[i][j] =
                a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return out;
}

}  // namespace engine
