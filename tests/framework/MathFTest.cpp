/*
 * Checks the helpers of Math_F against values worked out by hand: time conversion and formatting,
 * lines and planes, angles, directions, weighted picks and polygons. Most groups pair a small case
 * struct with one parameterised test, so a new example is one more row in the table. The random
 * tests share a fixture that seeds engine::Random before each test, which makes their counts
 * repeatable. Results that went through float arithmetic are mostly compared with a tolerance,
 * while values that must be passed through or set outright are compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "framework/Math_F.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// One conversion from seconds to whole milliseconds.
struct MsCase {
    float seconds;
    int ms;
};

class MathFToMs : public ::testing::TestWithParam<MsCase> {};

// The fraction is cut off, not rounded down: -0.0015 s is -1.5 ms and gives -1, where rounding
// down would give -2. The 2.3f row also needs the product in more than float precision, because
// 2299.99995 rounded to a float is 2300. Values outside the int range, such as 3.0e9 s, stick to
// the nearest limit, and NaN gives 0.
TEST_P(MathFToMs, TruncatesTowardZero) {
    EXPECT_EQ(Math_F::FloatToInt1000(GetParam().seconds), GetParam().ms) << GetParam().seconds;
}

INSTANTIATE_TEST_SUITE_P(Cases, MathFToMs,
                         ::testing::Values(MsCase{0.0f, 0}, MsCase{0.6f, 600}, MsCase{1.5f, 1500},
                                           // 2.3f is 2.2999999523..., so truncation gives 2299.
                                           MsCase{2.3f, 2299}, MsCase{0.0011f, 1}, MsCase{-0.0015f, -1},
                                           MsCase{3.0e9f, std::numeric_limits<int>::max()},
                                           MsCase{-3.0e9f, std::numeric_limits<int>::min()},
                                           MsCase{std::numeric_limits<float>::quiet_NaN(), 0}));

TEST(MathFTime, HoursFromSeconds) {
    EXPECT_FLOAT_EQ(Math_F::IntToFloat_SToHr(3600), 1.0f);
    // 5400 / 3600 must be divided as floating point; integer division would give 1.
    EXPECT_FLOAT_EQ(Math_F::IntToFloat_SToHr(5400), 1.5f);
    EXPECT_FLOAT_EQ(Math_F::IntToFloat_SToHr(0), 0.0f);
}

struct ClockCase {
    int seconds;
    std::string text;
};

class MathFClock : public ::testing::TestWithParam<ClockCase> {};

// Minutes are padded to two digits but never turned into hours, so 3600 s reads 60:00 and 6000 s
// takes three digits, 100:00. Times below zero are shown as zero.
TEST_P(MathFClock, MinutesAndSeconds) {
    EXPECT_EQ(Math_F::OnDounbleToFormatTime(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, MathFClock,
                         ::testing::Values(ClockCase{754, "12:34"}, ClockCase{59, "00:59"},
                                           ClockCase{6000, "100:00"}, ClockCase{0, "00:00"},
                                           ClockCase{3599, "59:59"}, ClockCase{3600, "60:00"},
                                           ClockCase{61, "01:01"},
                                           // A negative time never shows minus signs in the digits.
                                           ClockCase{-1, "00:00"}, ClockCase{-754, "00:00"}));

// An empty hit means that the line and the plane have no single common point.
struct PlaneCase {
    std::string name;
    Vector3 point, direction, normal, planePoint;
    std::optional<Vector3> hit;
};

class MathFPlane : public ::testing::TestWithParam<PlaneCase> {};

// The line runs both ways from its point, and neither direction nor normal needs unit length. For
// Slanted, five steps of (1,-1,0) from (1,5,2) reach (6,0,2); for BehindThePoint the step count is
// -2 and gives (0,0,-2). A direction at right angles to the normal gives no hit, even when the
// line lies in the plane, and so does a zero direction or normal.
TEST_P(MathFPlane, LineMeetsPlane) {
    const PlaneCase& c = GetParam();
    std::optional<Vector3> hit =
        Math_F::GetIntersectWithLineAndPlane(c.point, c.direction, c.normal, c.planePoint);
    // An assertion and not an expectation, because the lines below read both optionals.
    ASSERT_EQ(hit.has_value(), c.hit.has_value());
    if (!hit) return;
    EXPECT_NEAR(hit->x, c.hit->x, 1e-4f);
    EXPECT_NEAR(hit->y, c.hit->y, 1e-4f);
    EXPECT_NEAR(hit->z, c.hit->z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MathFPlane,
    ::testing::Values(
        PlaneCase{"StraightDown", {0, 10, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, 0}, Vector3{0, 0, 0}},
        PlaneCase{"Slanted", {1, 5, 2}, {1, -1, 0}, {0, 1, 0}, {0, 0, 0}, Vector3{6, 0, 2}},
        PlaneCase{"DirectionNotUnit", {3, 4, 5}, {0, -2, 0}, {0, 1, 0}, {0, 0, 0}, Vector3{3, 0, 5}},
        PlaneCase{"BehindThePoint", {0, 2, 0}, {0, 1, 1}, {0, 1, 0}, {0, 0, 0}, Vector3{0, 0, -2}},
        PlaneCase{"OtherPlaneLongNormal", {0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 5}, Vector3{0, 0, 5}},
        PlaneCase{"Parallel", {0, 5, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, std::nullopt},
        PlaneCase{"ParallelInsideThePlane", {0, 0, 0}, {1, 0, 1}, {0, 1, 0}, {0, 0, 0}, std::nullopt},
        PlaneCase{"ZeroDirection", {0, 5, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}, std::nullopt},
        PlaneCase{"ZeroNormal", {0, 5, 0}, {0, -1, 0}, {0, 0, 0}, {0, 0, 0}, std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(MathFPlane, GroundIsYZero) {
    // Eight steps of (0,-1,1) from (2,8,-1) bring y to 0 and z to 7.
    std::optional<Vector3> hit = Math_F::GetIntersectWithLineAndGround({2, 8, -1}, {0, -1, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->x, 2.0f, 1e-4f);
    EXPECT_NEAR(hit->y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit->z, 7.0f, 1e-4f);
    EXPECT_FALSE(Math_F::GetIntersectWithLineAndGround({2, 8, -1}, {0, 0, 1}).has_value());
}

// The arc cosine is only defined from -1 to 1, and rounding can push the dot product of two unit
// vectors just past that. Without clamping, the angle between equal or opposite vectors could come
// out as NaN.
TEST(MathFAngle, DotBeyondOneIsClampedNotNaN) {
    // Find a normalised vector whose float dot with itself rounds above 1.
    Vector3 u;
    bool found = false;
    for (int i = 1; i < 1000 && !found; ++i) {
        u = Vector3{static_cast<float>(i), 7.0f, 3.0f}.normalized();
        found = Vector3::Dot(u, u) > 1.0f;
    }
    // Makes sure the search really found such a vector; otherwise the checks below would not reach
    // the clamped case.
    ASSERT_TRUE(found);
    EXPECT_EQ(Math_F::TwoDirYAngle(u, u), 0.0f);
    Vector3 v = -u;
    ASSERT_LT(Vector3::Dot(u, v), -1.0f);
    EXPECT_NEAR(Math_F::TwoDirYAngle(u, v), 180.0f, 1e-3f);
}

// Swapping the arguments gives the same 90 degrees, so the result carries no turning direction.
// The 45 degree check has height in both vectors, which shows that the full 3D angle is measured
// and not one projected on the ground.
TEST(MathFAngle, UnsignedAngleInDegrees) {
    EXPECT_NEAR(Math_F::TwoDirYAngle({1, 0, 0}, {0, 0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(Math_F::TwoDirYAngle({0, 0, 1}, {1, 0, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(Math_F::TwoDirYAngle({0, 1, 0}, Vector3{1, 1, 0}.normalized()), 45.0f, 1e-3f);
    EXPECT_NEAR(Math_F::RadianToAngle(Math_F::PI), 180.0f, 1e-5f);
}

TEST(MathFDirection, UnitOrZero) {
    // The difference is (3,0,4) with length 5, hence (0.6, 0, 0.8).
    Vector3 d = Math_F::TwoPositionDir({1, 1, 1}, {4, 1, 5});
    EXPECT_NEAR(d.x, 0.6f, 1e-6f);
    EXPECT_NEAR(d.y, 0.0f, 1e-6f);
    EXPECT_NEAR(d.z, 0.8f, 1e-6f);
    // A gap of about 0.000005 counts as no distance: the answer is the zero vector, not a unit
    // vector made from rounding noise. Callers must be ready for a direction of length zero.
    Vector3 z = Math_F::TwoPositionDir({1, 1, 1}, {1, 1, 1.000005f});
    EXPECT_EQ(z.x, 0.0f);
    EXPECT_EQ(z.y, 0.0f);
    EXPECT_EQ(z.z, 0.0f);
    EXPECT_EQ(Math_F::Vector3_2D({1, 2, 3}).x, 1.0f);
    // The second component comes from z; the height y is dropped.
    EXPECT_EQ(Math_F::Vector3_2D({1, 2, 3}).y, 3.0f);
}

// Each axis is compared on its own, and a difference equal to the limit still passes. (0.9, 0.9)
// is about 1.27 away from the origin, beyond a circle of radius 1, but neither axis differs by
// more than 1.
TEST(MathFApproximate, SquareNotCircle) {
    EXPECT_TRUE(Math_F::Approximate2D({0, 0}, {0.9f, 0.9f}, 1.0f));
    EXPECT_TRUE(Math_F::Approximate2D({0, 0}, {1.0f, -1.0f}, 1.0f));
    EXPECT_FALSE(Math_F::Approximate2D({0, 0}, {1.1f, 0}, 1.0f));
    EXPECT_TRUE(Math_F::Approximate3D({0, 0, 0}, {0.9f, -0.9f, 0.9f}, 1.0f));
    EXPECT_FALSE(Math_F::Approximate3D({0, 0, 0}, {0, 0, 1.5f}, 1.0f));
}

class MathFRandom : public ::testing::Test {
  protected:
    // With a fixed seed, the statistical checks below give the same counts on each run instead of
    // failing now and then.
    void SetUp() override { engine::Random::InitState(12345); }
};

// The function returns the weight picked and writes its position to index. Zero weights on both
// sides of the 5 cover both ends of the draw: neither the lowest nor the highest value may land on
// a neighbour. Starting index at -7 shows that it was really written.
TEST_F(MathFRandom, ZeroWeightsAreNeverPicked) {
    for (int i = 0; i < 2000; ++i) {
        int index = -7;
        ASSERT_EQ(Math_F::TableProbability({0, 5, 0}, index), 5);
        ASSERT_EQ(index, 1);
    }
}

TEST_F(MathFRandom, EqualWeightsSplitEvenly) {
    int counts[2] = {0, 0};
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        int index = -1;
        int w = Math_F::TableProbability({1, 1}, index);
        ASSERT_EQ(w, 1);
        ASSERT_TRUE(index == 0 || index == 1);
        ++counts[index];
    }
    // Each share may differ by 1000 from 10000. The usual spread for 20000 even draws is about 71,
    // so only a real bias would get that far.
    EXPECT_NEAR(counts[0], draws / 2, draws / 20);
    EXPECT_NEAR(counts[1], draws / 2, draws / 20);
}

TEST_F(MathFRandom, WeightedShares) {
    int counts[3] = {0, 0, 0};
    const int draws = 30000;
    for (int i = 0; i < draws; ++i) {
        int index = -1;
        Math_F::TableProbability({1, 2, 7}, index);
        ASSERT_GE(index, 0);
        ++counts[index];
    }
    // The weights add up to 10, so 30000 draws should give about 3000, 6000 and 21000, each within
    // 600.
    EXPECT_NEAR(counts[0], draws * 0.1, draws * 0.02);
    EXPECT_NEAR(counts[1], draws * 0.2, draws * 0.02);
    EXPECT_NEAR(counts[2], draws * 0.7, draws * 0.02);
}

// With no weight to pick from, the return value is -1 and index keeps its old 4. A caller has to
// look at the return value, since index alone does not show that nothing was picked.
TEST_F(MathFRandom, NothingPickedGivesMinusOneAndKeepsIndex) {
    for (const std::vector<int>& weights : {std::vector<int>{0, 0, 0}, std::vector<int>{}}) {
        int index = 4;
        EXPECT_EQ(Math_F::TableProbability(weights, index), -1);
        EXPECT_EQ(index, 4);
    }
}

TEST_F(MathFRandom, PointsInsideCircleStayInsideOnTheCentrePlane) {
    const Vector3 centre{10, 3, -4};
    int quadrants[4] = {0, 0, 0, 0};
    for (int i = 0; i < 2000; ++i) {
        Vector3 p = Math_F::RandomInsideCircle(centre, 2.0f);
        // Compared exactly because the height must be taken over from the centre unchanged.
        ASSERT_EQ(p.y, centre.y);
        float dx = p.x - centre.x, dz = p.z - centre.z;
        // The squared distance is held against the squared radius, with a little room for
        // rounding.
        ASSERT_LE(dx * dx + dz * dz, 4.0f + 1e-4f);
        // Index bit 0 is set for negative dx and bit 1 for negative dz. An even spread puts about
        // 500 of the 2000 points in each quarter, so the lower limit of 350 catches points that
        // crowd to one side.
        ++quadrants[(dx >= 0 ? 0 : 1) + (dz >= 0 ? 0 : 2)];
    }
    for (int q : quadrants)
        EXPECT_GT(q, 350);
}

TEST_F(MathFRandom, SameSeedSameDraws) {
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) {
        int index = -1;
        Math_F::TableProbability({3, 1, 4, 1, 5}, index);
        first.push_back(index);
    }
    // Going back to the seed used in SetUp must replay the same picks, which holds only if the
    // function draws its numbers from engine::Random and keeps no state of its own between calls.
    engine::Random::InitState(12345);
    for (int i = 0; i < 20; ++i) {
        int index = -1;
        Math_F::TableProbability({3, 1, 4, 1, 5}, index);
        EXPECT_EQ(index, first[static_cast<size_t>(i)]);
    }
}

struct PolygonCase {
    std::string name;
    std::vector<Vector2> polygon;
    Vector2 p;
    bool inside;
};

// Corners are listed in order and the last one joins the first, so the closing edge is not written
// out. The triangle has its corner (4,2) at mid height for the vertex level case.
const std::vector<Vector2> kSquare = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
const std::vector<Vector2> kTriangle = {{0, 0}, {4, 2}, {0, 4}};

class MathFPolygon : public ::testing::TestWithParam<PolygonCase> {};

// An odd number of edges crossed on the way to the right means inside. From (2,2) in the square
// only the edge at x = 4 is crossed, so it is inside; from (-1,2) both upright edges are, so it is
// outside. An edge counts only if its ends lie strictly above and below the point's level, so a
// point level with the top or bottom of the square is reported as outside.
TEST_P(MathFPolygon, EvenOddWithStrictComparisons) {
    const PolygonCase& c = GetParam();
    EXPECT_EQ(Math_F::IsPointInPolygon(c.p, c.polygon), c.inside);
}

INSTANTIATE_TEST_SUITE_P(Cases, MathFPolygon,
                         ::testing::Values(PolygonCase{"Centre", kSquare, {2, 2}, true},
                                           PolygonCase{"Right", kSquare, {5, 2}, false},
                                           PolygonCase{"Left", kSquare, {-1, 2}, false},
                                           PolygonCase{"Above", kSquare, {2, 5}, false},
                                           PolygonCase{"OnBottomEdgeLevel", kSquare, {2, 0}, false},
                                           PolygonCase{"OnTopEdgeLevel", kSquare, {2, 4}, false},
                                           PolygonCase{"TriangleInside", kTriangle, {1, 1}, true},
                                           // At a vertex's level neither adjoining edge counts.
                                           PolygonCase{"TriangleAtVertexLevel", kTriangle, {1, 2}, false},
                                           PolygonCase{"Empty", {}, {0, 0}, false}),
                         [](const auto& info) { return info.param.name; });

struct ClosestCase {
    std::string name;
    Vector2 p;
    Vector2 foot, start, end;
};

class MathFClosest : public ::testing::TestWithParam<ClosestCase> {};

// Besides the foot, the function returns the ends of the edge it chose through its reference
// arguments. LeftOutside picks (0,4) to (0,0), the closing edge, so its end is the first corner of
// the polygon again. On a tie a later edge replaces the current one only if it is strictly nearer.
TEST_P(MathFClosest, FootOnNearestEdge) {
    const ClosestCase& c = GetParam();
    Vector2 s, e;
    int si = -9, ei = -9;
    Vector2 foot = Math_F::GetClosestCrossPoint(c.p, kSquare, s, si, e, ei);
    EXPECT_NEAR(foot.x, c.foot.x, 1e-5f);
    EXPECT_NEAR(foot.y, c.foot.y, 1e-5f);
    EXPECT_EQ(s.x, c.start.x);
    EXPECT_EQ(s.y, c.start.y);
    EXPECT_EQ(e.x, c.end.x);
    EXPECT_EQ(e.y, c.end.y);
}

INSTANTIATE_TEST_SUITE_P(Cases, MathFClosest,
                         ::testing::Values(ClosestCase{"Bottom", {2, 1}, {2, 0}, {0, 0}, {4, 0}},
                                           ClosestCase{"Right", {3.5f, 2}, {4, 2}, {4, 0}, {4, 4}},
                                           ClosestCase{"LeftOutside", {-1, 2}, {0, 2}, {0, 4}, {0, 0}},
                                           // All four edges tie: the first one listed wins.
                                           ClosestCase{"CentreTie", {2, 2}, {2, 0}, {0, 0}, {4, 0}}),
                         [](const auto& info) { return info.param.name; });

TEST(MathFClosest, EmptyPolygonGivesOrigin) {
    // Non-zero starting values show that the outputs are reset even when there is no edge to
    // choose.
    Vector2 s{5, 5}, e{5, 5};
    int si = 3, ei = 3;
    Vector2 foot = Math_F::GetClosestCrossPoint({7, 7}, {}, s, si, e, ei);
    EXPECT_EQ(foot.x, 0.0f);
    EXPECT_EQ(foot.y, 0.0f);
    EXPECT_EQ(s.x, 0.0f);
    EXPECT_EQ(e.y, 0.0f);
}

TEST(MathFLine, DistanceToInfiniteLine) {
    Vector2 foot;
    // Beyond the segment's end the foot is still on the line, not clamped.
    EXPECT_NEAR(Math_F::PointToLineDistanceSqr2D({5, 3}, {0, 0}, {2, 0}, foot), 9.0f, 1e-5f);
    EXPECT_NEAR(foot.x, 5.0f, 1e-5f);
    EXPECT_NEAR(foot.y, 0.0f, 1e-5f);
    // A degenerate edge measures to its point.
    EXPECT_NEAR(Math_F::PointToLineDistanceSqr2D({3, 4}, {0, 0}, {0, 0}, foot), 25.0f, 1e-5f);
    EXPECT_EQ(foot.x, 0.0f);
    EXPECT_EQ(foot.y, 0.0f);
}

}  // namespace
