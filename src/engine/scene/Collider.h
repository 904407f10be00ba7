#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector3.h"
#include "engine/scene/RaycastHit.h"

namespace engine {

class Rigidbody;

// A collider's shape placed in the world: boxes as oriented boxes, spheres as spheres. Scale comes
// from the transform's lossy scale; a sphere takes the largest axis, as the original engine does.
struct WorldBox {
    Vector3 center;
    Vector3 axis[3];  // unit axes of the box
    Vector3 half;     // half extents along those axes (never negative)
};
struct WorldSphere {
    Vector3 center;
    float radius = 0.0f;
};

// Base of the shapes that ray casts and triggers see. Only colliders that are enabled on active,
// live objects take part. A trigger collider reports overlaps instead of blocking; ray casts still
// hit it.
class Collider : public Behaviour {
  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void set_isTrigger(bool on) { isTrigger_ = on; }
    // The rigidbody on this object or the nearest parent that has one.
    Rigidbody* attachedRigidbody() const;

    // Nearest entry point of `ray` within `maxDistance`. A ray that starts inside the shape does not
    // hit it, as with the original engine.
    virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;
    // The point of the shape nearest to `p` (p itself when inside).
    virtual Vector3 ClosestPoint(Vector3 p) const = 0;

    void LoadFields(const nlohmann::json& fields) override;

    // --- engine side ---
    // Every collider that exists (templates included); callers filter with isActiveAndEnabled().
    static const std::vector<Collider*>& All();

  protected:
    Collider();
    Collider(const Collider& other);

  private:
    bool isTrigger_ = false;
    // attachedRigidbody's answer and the change counters it was worked out at; a copy starts
    // without one.
    mutable Rigidbody* body_ = nullptr;
    mutable uint64_t bodyHierarchyEpoch_ = 0;
    mutable uint64_t bodyComponentEpoch_ = 0;
};

}  // namespace engine
