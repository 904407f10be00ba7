/*
 * Checks the engine's 4x4 matrix against the transform hierarchy and against products worked out
 * by hand. The first test builds chains of objects and requires the matrix of the deepest one to
 * place points and directions as its Transform does. The second fixes the order in which
 * multiplied matrices apply.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Matrix4x4.h"

using namespace engine;

namespace {

class Matrix4x4Test : public enginetest::EngineTest {};

// A parent chain placed by local position, rotation (Euler) and scale, root first.
struct Placement {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

TEST_F(Matrix4x4Test, LocalToWorldPlacesPointsLikeTransformPoint) {
    const std::vector<std::vector<Placement>> chains = {
        {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}},
        {{{3, -2, 5}, {0, 90, 0}, {1, 1, 1}}},
        {{{1, 2, 3}, {30, 45, 60}, {2, 0.5f, 3}}},
        // Non-uniform scale above a turned child: the child's box is sheared in the world.
        {{{10, 0, -4}, {0, 30, 0}, {2, 1, 0.5f}}, {{1, 0.5f, 2}, {20, -35, 10}, {1.5f, 1.5f, 1.5f}}},
        {{{-50, 0, 20}, {0, 0, 0}, {1, 1, 1}},
         {{5, 0, 0}, {0, 180, 0}, {-1, 1, 1}},  // mirrored
         {{0, 1, 0}, {90, 0, 0}, {0.25f, 4, 1}},
         {{2, 2, 2}, {-15, 70, 5}, {1, 2, 1}}},
    };
    // The origin shows the translation alone, the three unit points show one axis each, and the
    // last point mixes all three.
    const std::vector<Vector3> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-2.5f, 3, 0.75f}};
    for (size_t c = 0; c < chains.size(); ++c) {
        SCOPED_TRACE(c);
        // Null makes the first node a root. Each later node is created under the previous one, so
        // after the loop `parent` is the deepest node.
        Transform* parent = nullptr;
        for (const Placement& p : chains[c]) {
            Transform* t = GameObject::Create("Node", parent)->transform();
            t->set_localPosition(p.position);
            t->set_localEulerAngles(p.euler);
            t->set_localScale(p.scale);
            parent = t;
        }
        Matrix4x4 m = parent->localToWorldMatrix();
        for (Vector3 p : points) {
            Vector3 expected = parent->TransformPoint(p);
            Vector3 got = m.MultiplyPoint3x4(p);
            // Coordinates reach about 50, where neighbouring floats are some 4e-6 apart, so the
            // tolerance leaves room for rounding through several levels.
            EXPECT_NEAR(got.x, expected.x, 1e-4f);
            EXPECT_NEAR(got.y, expected.y, 1e-4f);
            EXPECT_NEAR(got.z, expected.z, 1e-4f);
            // A direction is the difference of two placed points.
            Vector3 d = m.MultiplyVector(p);
            // Subtracting the placed origin cancels the translation but keeps rotation, scale and
            // shear, which is what MultiplyVector must apply.
            Vector3 expectedD = parent->TransformPoint(p) - parent->TransformPoint({0, 0, 0});
            EXPECT_NEAR(d.x, expectedD.x, 1e-4f);
            EXPECT_NEAR(d.y, expectedD.y, 1e-4f);
            EXPECT_NEAR(d.z, expectedD.z, 1e-4f);
        }
    }
}

TEST_F(Matrix4x4Test, ProductsApplyTheRightHandSideFirst) {
    Matrix4x4 move = Matrix4x4::TRS({1, 2, 3}, Quaternion::identity(), {1, 1, 1});
    Matrix4x4 turn = Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 90, 0), {1, 1, 1});
    Matrix4x4 grow = Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {2, 2, 2});
    Vector3 p{1, 0, 0};
    // Grown to (2, 0, 0), turned to (0, 0, -2), moved to (1, 2, 1).
    Vector3 a = (move * turn * grow).MultiplyPoint3x4(p);
    EXPECT_NEAR(a.x, 1, 1e-5f);
    EXPECT_NEAR(a.y, 2, 1e-5f);
    EXPECT_NEAR(a.z, 1, 1e-5f);
    // Moved first, then turned and grown: a different point.
    Vector3 b = (grow * turn * move).MultiplyPoint3x4(p);
    // Moved to (2, 2, 3), turned to (3, 2, -2), then doubled to (6, 4, -4).
    EXPECT_NEAR(b.x, 6, 1e-5f);
    EXPECT_NEAR(b.y, 4, 1e-5f);
    EXPECT_NEAR(b.z, -4, 1e-5f);
    Vector3 same = Matrix4x4::identity().MultiplyPoint3x4({4, -5, 6});
    EXPECT_EQ(same, (Vector3{4, -5, 6}));
}

}  // namespace
