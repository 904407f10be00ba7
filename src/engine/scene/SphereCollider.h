#pragma once
#include "engine/scene/Collider.h"

namespace engine {

// A sphere around `center` (local space) of `radius` (local units, scaled by the largest axis).
class SphereCollider : public Collider {
  public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider& other) = default;

    Vector3 center() const { return center_; }
    void set_center(Vector3 c) { center_ = c; }
    float radius() const { return radius_; }
    void set_radius(float r) { radius_ = r; }

    WorldSphere worldSphere() const;
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
    Vector3 ClosestPoint(Vector3 p) const override;

    void LoadFields(const nlohmann::json& fields) override;

  private:
    Vector3 center_{};
    float radius_ = 0.5f;
};

}  // namespace engine
