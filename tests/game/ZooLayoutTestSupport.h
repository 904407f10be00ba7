#pragma once
// Access to the generated zoo layout (the built-in data and the scene JSON) and the plane geometry the
// layout tests need. Points are (x, z) on the ground plane.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/globalConfig.h"
#include "config/groupConfig.h"
#include "engine/core/Vector3.h"
#include "game/entities/BuiltinPathData.h"

namespace zoolayout {

struct P2 {
    double x = 0;
    double z = 0;
    bool operator==(const P2&) const = default;
};

inline P2 operator+(P2 a, P2 b) {
    return {a.x + b.x, a.z + b.z};
}
inline P2 operator-(P2 a, P2 b) {
    return {a.x - b.x, a.z - b.z};
}
inline double Cross(P2 a, P2 b) {
    return a.x * b.z - a.z * b.x;
}
inline double Dot(P2 a, P2 b) {
    return a.x * b.x + a.z * b.z;
}
inline double Length(P2 a) {
    return std::hypot(a.x, a.z);
}
inline double Distance(P2 a, P2 b) {
    return Length(a - b);
}
inline P2 Flat(const engine::Vector3& v) {
    return {v.x, v.z};
}

inline std::string Str(P2 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.z) + ")";
}

struct Rect {
    double x0, z0, x1, z1;
    bool Contains(P2 p) const { return p.x >= x0 && p.x <= x1 && p.z >= z0 && p.z <= z1; }
    bool ContainsStrictly(P2 p) const { return p.x > x0 && p.x < x1 && p.z > z0 && p.z < z1; }
};

// --- the generated data ------------------------------------------------------------------------------

inline const BuiltinPathData::NamedPath* FindPath(std::string_view name) {
    for (const auto& p : BuiltinPathData::kPaths)
        if (p.name == name) return &p;
    return nullptr;
}

// The path's points on the plane; throws when the store lacks it (the test then fails with the name).
inline std::vector<P2> Path(std::string_view name) {
    const auto* p = FindPath(name);
    if (!p) throw std::runtime_error("no built-in path " + std::string(name));
    std::vector<P2> out;
    for (const auto& v : p->points)
        out.push_back(Flat(v));
    return out;
}

inline const BuiltinPathData::LittleZooPositions* FindZoo(int id) {
    for (const auto& z : BuiltinPathData::kLittleZooPositions)
        if (z.littleZooID == id) return &z;
    return nullptr;
}

inline std::vector<P2> Flat(std::span<const engine::Vector3> points) {
    std::vector<P2> out;
    for (const auto& v : points)
        out.push_back(Flat(v));
    return out;
}

inline const std::vector<int>& Enclosures() {
    static const std::vector<int> ids = {1001, 1002, 1003, 1004, 1005, 1007, 1008, 1009, 1010, 1011,
                                         1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019, 1020};
    return ids;
}

inline const nlohmann::json& Scene() {
    static const nlohmann::json scene = [] {
        std::ifstream in(std::string(ZOO_SOURCE_DIR) + "/content/layout/zoo_layout.json");
        if (!in) throw std::runtime_error("content/layout/zoo_layout.json is missing");
        return nlohmann::json::parse(in);
    }();
    return scene;
}

// A JSON position: (x, y, z) or (x, z). Values pass through float as the game's data does.
inline P2 JsonP2(const nlohmann::json& v) {
    auto f = [](const nlohmann::json& n) { return static_cast<double>(static_cast<float>(n.get<double>())); };
    return v.size() == 3 ? P2{f(v[0]), f(v[2])} : P2{f(v[0]), f(v[1])};
}

inline P2 Node(const std::string& path) {
    return JsonP2(Scene().at("nodes").at(path));
}
inline P2 Marker(const std::string& name) {
    return JsonP2(Scene().at("markers").at(name));
}

inline Rect JsonRect(const nlohmann::json& min, const nlohmann::json& max) {
    P2 a = JsonP2(min), b = JsonP2(max);
    return {a.x, a.z, b.x, b.z};
}

inline Rect Fence(int id) {
    const auto& e = Scene().at("enclosures").at(std::to_string(id));
    return JsonRect(e.at("fenceMin"), e.at("fenceMax"));
}

inline std::vector<Rect> AllFences() {
    std::vector<Rect> out;
    for (int id : Enclosures())
        out.push_back(Fence(id));
    return out;
}

// --- plane geometry ----------------------------------------------------------------------------------

constexpr double kEps = 1e-4;

inline bool OnSegment(P2 p, P2 a, P2 b) {
    return std::abs(Cross(b - a, p - a)) <= kEps * std::max(1.0, Length(b - a)) &&
           std::min(a.x, b.x) - kEps <= p.x && p.x <= std::max(a.x, b.x) + kEps &&
           std::min(a.z, b.z) - kEps <= p.z && p.z <= std::max(a.z, b.z) + kEps;
}

// Closed segments: touching counts.
inline bool SegmentsIntersect(P2 a, P2 b, P2 c, P2 d) {
    double d1 = Cross(d - c, a - c), d2 = Cross(d - c, b - c);
    double d3 = Cross(b - a, c - a), d4 = Cross(b - a, d - a);
    if (((d1 > kEps && d2 < -kEps) || (d1 < -kEps && d2 > kEps)) &&
        ((d3 > kEps && d4 < -kEps) || (d3 < -kEps && d4 > kEps)))
        return true;
    return OnSegment(a, c, d) || OnSegment(b, c, d) || OnSegment(c, a, b) || OnSegment(d, a, b);
}

inline double PointSegmentDistance(P2 p, P2 a, P2 b) {
    P2 ab = b - a;
    double len2 = Dot(ab, ab);
    double t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    return Distance(p, a + P2{ab.x * t, ab.z * t});
}

inline double SegmentSegmentDistance(P2 a, P2 b, P2 c, P2 d) {
    if (SegmentsIntersect(a, b, c, d)) return 0;
    return std::min({PointSegmentDistance(a, c, d), PointSegmentDistance(b, c, d),
                     PointSegmentDistance(c, a, b), PointSegmentDistance(d, a, b)});
}

inline std::vector<std::pair<P2, P2>> Edges(const Rect& r) {
    P2 a{r.x0, r.z0}, b{r.x1, r.z0}, c{r.x1, r.z1}, d{r.x0, r.z1};
    return {{a, b}, {b, c}, {c, d}, {d, a}};
}

// 0 when the segment touches or crosses the rectangle.
inline double RectSegmentDistance(const Rect& r, P2 a, P2 b) {
    if (r.Contains(a) || r.Contains(b)) return 0;
    double best = 1e300;
    for (auto [c, d] : Edges(r))
        best = std::min(best, SegmentSegmentDistance(a, b, c, d));
    return best;
}

// Whether the segment passes through the open interior of the rectangle (running along an edge does not).
inline bool SegmentEntersInterior(const Rect& r, P2 a, P2 b) {
    // Clip the segment to the open rectangle (Liang-Barsky with a small inward tolerance).
    double t0 = 0, t1 = 1;
    P2 d = b - a;
    const double p[4] = {-d.x, d.x, -d.z, d.z};
    const double q[4] = {a.x - (r.x0 + kEps), (r.x1 - kEps) - a.x, a.z - (r.z0 + kEps), (r.z1 - kEps) - a.z};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] <= 0) return false;
        } else {
            double t = q[i] / p[i];
            if (p[i] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
    }
    return t0 < t1;
}

inline bool InsideConvex(const std::vector<P2>& poly, P2 p) {
    double sign = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        double c = Cross(poly[(i + 1) % poly.size()] - poly[i], p - poly[i]);
        if (std::abs(c) <= kEps) return false;  // on the border is not inside
        if (sign == 0) sign = c;
        if ((c > 0) != (sign > 0)) return false;
    }
    return true;
}

// Whether an axis-aligned rectangle and a convex polygon overlap (touching counts).
inline bool RectMeetsConvex(const Rect& r, const std::vector<P2>& poly) {
    for (P2 v : poly)
        if (r.Contains(v)) return true;
    for (auto [a, b] : Edges(r)) {
        if (InsideConvex(poly, a)) return true;
        for (size_t i = 0; i < poly.size(); ++i)
            if (SegmentsIntersect(a, b, poly[i], poly[(i + 1) % poly.size()])) return true;
    }
    return false;
}

// --- camera ------------------------------------------------------------------------------------------

// The camera area as the zoo camera builds it at load with the first `loadedGroups` groups: the
// upper corners moved along x by the ground of each group not loaded, up to InitMaxGroupNum.
inline std::vector<P2> CameraArea(int loadedGroups) {
    const auto& c = Scene().at("camera");
    std::vector<P2> area = {JsonP2(c.at("editorCamLeftDownPos")), JsonP2(c.at("editorCamLeftUpPos")),
                            JsonP2(c.at("editorCamRightUpPos")), JsonP2(c.at("editorCamRightDownPos"))};
    double shift = 0.0;
    for (int id = loadedGroups + 1; id <= Config::globalConfig::getInstace().InitMaxGroupNum; ++id)
        shift += Config::groupConfig::getInstace().getCell(id)->groundsize;
    area[1].x += shift;
    area[2].x += shift;
    return area;
}

// Half the ground seen around the camera's centre point, along x and z, fully zoomed out.
inline P2 VisibleHalfExtent() {
    return JsonP2(Scene().at("camera").at("visibleHalfExtentXZ"));
}

// Whether a point comes within `margin` of the screen from some camera position in the area.
inline bool CanBeSeen(P2 p, double margin, const std::vector<P2>& area) {
    P2 h = VisibleHalfExtent();
    Rect r{p.x - h.x - margin, p.z - h.z - margin, p.x + h.x + margin, p.z + h.z + margin};
    return RectMeetsConvex(r, area);
}

}  // namespace zoolayout
