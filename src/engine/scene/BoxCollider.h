/*
 * Declares a collider that stores just a local centre and size; its world box is derived on
 * demand, so setter changes show in the next query.
 */
#pragma once
#include "engine/scene/Collider.h"

namespace engine {

// A box around `center` (local space) with edge lengths `size` (local units).
class BoxCollider : public Collider {
  public:
    BoxCollider() = default;
    // The Collider copy constructor runs here and registers the copy.
    BoxCollider(const BoxCollider& other) = default;
    unsigned framePasses() const override { return 0; }

    Vector3 center() const { return center_; }
    void set_center(Vector3 c) { center_ = c; }
    Vector3 size() const { return size_; }
    void set_size(Vector3 s) { size_ = s; }

    WorldBox worldBox() const;
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
    Vector3 ClosestPoint(Vector3 p) const override;

    void LoadFields(const nlohmann::json& fields) override;

  private:
    Vector3 center_{};
    // Full edge lengths: the default reaches 0.5 each way at scale 1.
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
