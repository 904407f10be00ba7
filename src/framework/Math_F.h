#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

// Maths helpers: time conversions, a weighted random pick, ground-plane intersection, polygon
// tests, directions and angles. Randomness comes from engine::Random.
class Math_F {
  public:
    static constexpr float PI = 3.1415927f;

    // Whole milliseconds, truncated toward zero (computed in double precision); saturates
    // outside the int range, NaN gives 0.
    static int FloatToInt1000(float seconds);
    static float IntToFloat_SToHr(int seconds);
    // "mm:ss" with as many minute digits as needed (6000 -> "100:00"); a negative time shows "00:00".
    static std::string OnDounbleToFormatTime(int seconds);

    static engine::Vector2 Vector3_2D(engine::Vector3 p) { return {p.x, p.z}; }
    // Where the line meets the ground plane y = 0; none for a line parallel to it.
    static std::optional<engine::Vector3> GetIntersectWithLineAndGround(engine::Vector3 point,
                                                                        engine::Vector3 direction);
    // None when the line is parallel to the plane (or the direction or normal is zero).
    static std::optional<engine::Vector3> GetIntersectWithLineAndPlane(engine::Vector3 point,
                                                                       engine::Vector3 direction,
                                                                       engine::Vector3 planeNormal,
                                                                       engine::Vector3 planePoint);
    static engine::Vector3 RandomInsideCircle(engine::Vector3 centre, float radius);

    // Square (per-axis) tolerance, not a circle.
    static bool Approximate2D(engine::Vector2 a, engine::Vector2 b, float tolerance);
    static bool Approximate3D(engine::Vector3 a, engine::Vector3 b, float tolerance);

    // Unit direction from -> to; zero when the points are (nearly) the same.
    static engine::Vector3 TwoPositionDir(engine::Vector3 from, engine::Vector3 to);
    // Unsigned angle in degrees between two unit vectors.
    static float TwoDirYAngle(engine::Vector3 a, engine::Vector3 b);
    static float RadianToAngle(float r) { return r * 180.0f / PI; }

    // Picks an entry with chance proportional to its weight: sets `index` and returns the weight.
    // Returns -1 (index untouched) when nothing is picked, e.g. all weights are 0.
    static int TableProbability(const std::vector<int>& weights, int& index);

    // Even-odd ray test.
    static bool IsPointInPolygon(engine::Vector2 p, const std::vector<engine::Vector2>& polygon);
    // Foot of the perpendicular from p on the nearest edge line; the edge's ends come back through
    // the outputs. An empty polygon gives (0, 0) with index outputs of -1.
    static engine::Vector2 GetClosestCrossPoint(engine::Vector2 p,
                                                const std::vector<engine::Vector2>& polygon,
                                                engine::Vector2& startPoint, int& startIndex,
                                                engine::Vector2& endPoint, int& endIndex);
    // Squared distance from p to the infinite line through a and b; `foot` is p projected on it.
    static float PointToLineDistanceSqr2D(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b,
                                          engine::Vector2& foot);
};
