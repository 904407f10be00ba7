/*
 * Looks up the transform, object and rigidbody through the collider that was hit, giving null for
 * a hit that has none, such as a default-made one.
 */
#include "engine/scene/RaycastHit.h"

#include "engine/scene/Collider.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace engine {

Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

}  // namespace engine
