/*
 * Derives the hit's objects from its collider, so a hit without one gives null throughout. The
 * rigidbody is the one the collider is attached to.
 */
#include "engine/RaycastHit.h"

#include "engine/Collider.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"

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
