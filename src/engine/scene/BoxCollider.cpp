/*
 * Places a box in the world and answers ray and nearest-point queries against it. Both queries
 * rebuild a WorldBox from the transform, then work axis by axis on dot products, so a rotated box
 * needs no separate case. Nothing derived is kept between calls.
 */
#include "engine/scene/BoxCollider.h"

#include <cmath>

#include "engine/core/JsonFields.h"
#include "engine/scene/Transform.h"

namespace engine {

// Scale goes into the half extents and rotation into the axes, which therefore stay unit length.
// The absolute value handles mirrored objects: size 2 at scale -3 gives a half extent of 3.
WorldBox BoxCollider::worldBox() const {
    const Transform* t = transform();
    Quaternion r = t->rotation();
    Vector3 s = t->lossyScale();
    WorldBox b;
    b.center = t->TransformPoint(center_);
    b.axis[0] = r * Vector3::right();
    b.axis[1] = r * Vector3::up();
    b.axis[2] = r * Vector3::forward();
    b.half = {std::fabs(size_.x * s.x) * 0.5f, std::fabs(size_.y * s.y) * 0.5f,
              std::fabs(size_.z * s.z) * 0.5f};
    return b;
}

// Keeps the latest entry and earliest exit over the three slabs. `hit` is written only on success.
bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!gameObject() || ray.direction.sqrMagnitude() == 0.0f) return false;
    WorldBox b = worldBox();
    Vector3 rel = ray.origin - b.center;
    // Slab test in the box's own axes; the axes are unit length, so t stays in world units.
    float tNear = -Mathf::Infinity;
    float tFar = Mathf::Infinity;
    int nearAxis = -1;
    float nearSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float o = Vector3::Dot(rel, b.axis[i]);
        float d = Vector3::Dot(ray.direction, b.axis[i]);
        float h = b.half[i];
        // A ray parallel to this slab never crosses its faces, so it either misses outright or the
        // slab sets no limit; dividing by `d` would blow up.
        if (std::fabs(d) < 1e-8f) {
            if (o < -h || o > h) return false;
            continue;
        }
        float t1 = (-h - o) / d;
        float t2 = (h - o) / d;
        float sign = -1.0f;  // entering through the -axis face
        // With h = 1, o = 5 and d = -1 the values come out as 6 and 4; swapping makes 4 the entry,
        // through the +axis face.
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = i;
            nearSign = sign;
        }
        if (t2 < tFar) tFar = t2;
        if (tNear > tFar) return false;
    }
    // The axis stays -1 when a tiny direction counts as parallel to all three slabs, and must not
    // index `axis` below.
    if (nearAxis < 0 || tNear < 0.0f || tNear > maxDistance) return false;  // behind, inside or too far
    hit.collider = const_cast<BoxCollider*>(this);
    hit.distance = tNear;
    hit.point = ray.GetPoint(tNear);
    hit.normal = b.axis[nearAxis] * nearSign;
    return true;
}

Vector3 BoxCollider::ClosestPoint(Vector3 p) const {
    WorldBox b = worldBox();
    Vector3 rel = p - b.center;
    Vector3 out = b.center;
    for (int i = 0; i < 3; ++i) {
        // With a half extent of 1, an offset of 3 becomes 1 while 0.4 is kept, so an inside point
        // is rebuilt as itself.
        float d = Mathf::Clamp(Vector3::Dot(rel, b.axis[i]), -b.half[i], b.half[i]);
        out += b.axis[i] * d;
    }
    return out;
}

void BoxCollider::LoadFields(const nlohmann::json& f) {
    Collider::LoadFields(f);
    center_ = fields::ReadVector3(f, "center", center_);
    size_ = fields::ReadVector3(f, "size", size_);
}

}  // namespace engine
