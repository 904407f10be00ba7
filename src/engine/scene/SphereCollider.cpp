/*
 * Places the sphere in world space through its transform, then answers ray and closest-point
 * queries against that world sphere.
 */
#include "engine/scene/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/JsonFields.h"
#include "engine/scene/Transform.h"

namespace engine {

WorldSphere SphereCollider::worldSphere() const {
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    // Takes absolute values because mirrored objects have negative scale: scale (1, -3, 2) with
    // radius 0.5 gives a world radius of 1.5.
    float k = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return {t->TransformPoint(center_), std::fabs(radius_) * k};
}

bool SphereCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!gameObject() || ray.direction.sqrMagnitude() == 0.0f) return false;
    WorldSphere s = worldSphere();
    Vector3 rel = ray.origin - s.center;
    float c = rel.sqrMagnitude() - s.radius * s.radius;
    if (c <= 0.0f) return false;  // starts inside (or on) the sphere
    float b = Vector3::Dot(rel, ray.direction);
    if (b > 0.0f) return false;  // pointing away
    // Solves t*t + 2*b*t + c = 0, which holds for a direction of unit length. From 5 units away,
    // aimed at the centre of a sphere of radius 1, b = -5, c = 24 and disc = 1, so the near hit is
    // at t = 4.
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    float t = -b - std::sqrt(disc);
    if (t < 0.0f || t > maxDistance) return false;
    hit.collider = const_cast<SphereCollider*>(this);
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = (hit.point - s.center).normalized();
    return true;
}

Vector3 SphereCollider::ClosestPoint(Vector3 p) const {
    WorldSphere s = worldSphere();
    Vector3 rel = p - s.center;
    float d = rel.magnitude();
    // Points inside are their own closest point. Returning here also keeps the division below away
    // from zero.
    if (d <= s.radius) return p;
    return s.center + rel * (s.radius / d);
}

void SphereCollider::LoadFields(const nlohmann::json& f) {
    Collider::LoadFields(f);
    center_ = fields::ReadVector3(f, "center", center_);
    radius_ = fields::Read<float>(f, "radius", radius_);
}

}  // namespace engine
