#pragma once
#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

// What a ray cast met. The collider pointer is good for the frame the cast was made in; keep a
// Ref<Collider> to hold on to it longer.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;

    Transform* transform() const;
    GameObject* gameObject() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
