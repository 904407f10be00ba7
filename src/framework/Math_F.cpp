/*
 * Stateless helpers for time, geometry and weighted choice; the random ones draw from
 * engine::Random and so advance its sequence. The ground intersection is the general plane test
 * with an upward normal through the origin, and the closest-edge search runs the point-to-line
 * projection on each polygon edge. Small thresholds guard the divisions by a length or a slope.
 */
#include "framework/Math_F.h"

#include <cmath>
#include <limits>

#include "engine/core/Random.h"

using engine::Vector2;
using engine::Vector3;

int Math_F::FloatToInt1000(float seconds) {
    double ms = static_cast<double>(seconds) * 1000.0;
    // NaN fails both range tests below and would reach the cast, which is undefined for it and for
    // values outside int.
    if (std::isnan(ms)) return 0;
    if (ms >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (ms <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(ms);
}

float Math_F::IntToFloat_SToHr(int seconds) {
    return static_cast<float>(seconds) / 3600.0f;
}

std::string Math_F::OnDounbleToFormatTime(int seconds) {
    if (seconds < 0) seconds = 0;
    // Minutes from the tens upward come first, then single digits: 3725 gives 6, 2, 0 and 5, shown
    // as "62:05".
    std::string s = std::to_string(seconds / 600);
    s += std::to_string((seconds / 60) % 10);
    s += ':';
    s += std::to_string((seconds % 60) / 10);
    s += std::to_string(seconds % 10);
    return s;
}

std::optional<Vector3> Math_F::GetIntersectWithLineAndGround(Vector3 point, Vector3 direction) {
    return GetIntersectWithLineAndPlane(point, direction, Vector3::up(), Vector3::zero());
}

std::optional<Vector3> Math_F::GetIntersectWithLineAndPlane(Vector3 point, Vector3 direction,
                                                            Vector3 planeNormal, Vector3 planePoint) {
    Vector3 d = direction.normalized();
    float denom = Vector3::Dot(d, planeNormal);
    // Measured against the unit normal so the test does not depend on the normal's length.
    float n = planeNormal.magnitude();
    if (n <= 0.0f || std::fabs(denom) <= 1e-6f * n) return std::nullopt;
    // The normal's length cancels in this division. From (0, 10, 0) along (0, -2, 0) to the ground
    // it is -10 / -1 = 10 units. A negative result is kept, so the hit may lie behind the point.
    return point + d * (Vector3::Dot(planePoint - point, planeNormal) / denom);
}

Vector3 Math_F::RandomInsideCircle(Vector3 centre, float radius) {
    // Uniform over the disc: the square root spreads the radius by area.
    float angle = engine::Random::value() * 2.0f * PI;
    // A draw of 0.25 gives 0.5, so a quarter of the points fall within half the radius, which is a
    // quarter of the area.
    float dist = std::sqrt(engine::Random::value());
    Vector2 u{std::cos(angle) * dist, std::sin(angle) * dist};
    return {centre.x + u.x * radius, centre.y, centre.z + u.y * radius};
}

bool Math_F::Approximate2D(Vector2 a, Vector2 b, float tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

bool Math_F::Approximate3D(Vector3 a, Vector3 b, float tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

Vector3 Math_F::TwoPositionDir(Vector3 from, Vector3 to) {
    Vector3 d = to - from;
    float m = d.magnitude();
    // Nearly equal points would otherwise be divided by a length close to zero.
    if (m <= 0.00001f) return Vector3::zero();
    return d / m;
}

float Math_F::TwoDirYAngle(Vector3 a, Vector3 b) {
    // Unit inputs can still give a dot a hair beyond 1, where arccos has no value.
    float dot = Vector3::Dot(a, b);
    if (dot > 1.0f) dot = 1.0f;
    if (dot < -1.0f) dot = -1.0f;
    return RadianToAngle(std::acos(dot));
}

int Math_F::TableProbability(const std::vector<int>& weights, int& index) {
    float total = 0.0f;
    for (int w : weights)
        total += static_cast<float>(w);
    // Drawn before the zero check, so a call uses up one random number even when nothing can be
    // picked.
    float r = engine::Random::value();
    if (total == 0.0f) return -1;
    float bound = 0.0f;
    for (size_t i = 0; i < weights.size(); ++i) {
        float lower = bound;
        bound += static_cast<float>(weights[i]) / total;
        // Each entry owns a half-open slice of 0 to 1. Weights 1 and 3 give 0 to 0.25 and 0.25 to
        // 1, so a draw of 0.5 picks index 1 and returns 3. A zero weight has an empty slice and is
        // not picked.
        if (lower <= r && r < bound) {
            index = static_cast<int>(i);
            return weights[i];
        }
    }
    // Reached when the draw is not below the last bound, which rounding can leave slightly short
    // of 1.
    return -1;
}

bool Math_F::IsPointInPolygon(Vector2 p, const std::vector<Vector2>& polygon) {
    const size_t n = polygon.size();
    bool inside = false;
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = polygon[i];
        Vector2 b = polygon[(i + 1) % n];
        // Horizontal edges fail this test, so the division below has a nonzero divisor.
        bool straddles = (a.y < p.y && b.y > p.y) || (a.y > p.y && b.y < p.y);
        if (!straddles) continue;
        float x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
        // Only crossings to the right of p count. For a square from (0, 0) to (4, 4) and p at (1,
        // 2), the edge at x = 4 toggles and the one at x = 0 does not, so p is inside.
        if (x > p.x) inside = !inside;
    }
    return inside;
}

Vector2 Math_F::GetClosestCrossPoint(Vector2 p, const std::vector<Vector2>& polygon, Vector2& startPoint,
                                     int& startIndex, Vector2& endPoint, int& endIndex) {
    float best = std::numeric_limits<float>::max();
    Vector2 result{};
    startPoint = Vector2{};
    endPoint = Vector2{};
    startIndex = -1;
    endIndex = -1;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        Vector2 foot;
        float dist = PointToLineDistanceSqr2D(p, polygon[i], polygon[j], foot);
        // The strict comparison keeps the earlier edge on a tie.
        if (dist < best) {
            best = dist;
            result = foot;
            startPoint = polygon[i];
            endPoint = polygon[j];
            startIndex = static_cast<int>(i);
            endIndex = static_cast<int>(j);
        }
    }
    return result;
}

float Math_F::PointToLineDistanceSqr2D(Vector2 p, Vector2 a, Vector2 b, Vector2& foot) {
    Vector2 ab = b - a;
    float len = ab.magnitude();
    // When a and b nearly coincide the direction is zero, so foot becomes a and the result is the
    // squared distance to a.
    Vector2 d = len <= 0.00001f ? Vector2{} : ab / len;
    Vector2 ap = p - a;
    float t = Vector2::Dot(ap, d);
    foot = a + d * t;
    // Pythagoras: for p (3, 4) and a line along x from (0, 0), t is 3 and the result is 25 - 9 =
    // 16.
    return ap.sqrMagnitude() - t * t;
}
