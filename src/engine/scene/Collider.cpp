#include "engine/scene/Collider.h"

#include <algorithm>

#include "engine/core/JsonFields.h"
#include "engine/scene/Rigidbody.h"

namespace engine {

namespace {
// Never freed: colliders of the last world may still unregister while the process exits.
std::vector<Collider*>& Registry() {
    static auto* all = new std::vector<Collider*>();
    return *all;
}
}  // namespace

Collider::Collider() {
    Registry().push_back(this);
}

Collider::Collider(const Collider& other) : Behaviour(other), isTrigger_(other.isTrigger_) {
    Registry().push_back(this);
}

Collider::~Collider() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Collider*>& Collider::All() {
    return Registry();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!gameObject()) return nullptr;
    // Asked for every collider on every fixed step; worked out again after any change.
    const uint64_t hierarchy = GameObject::hierarchyEpoch();
    const uint64_t components = GameObject::componentEpoch();
    if (bodyHierarchyEpoch_ != hierarchy || bodyComponentEpoch_ != components) {
        body_ = GetComponentInParent<Rigidbody>();
        bodyHierarchyEpoch_ = hierarchy;
        bodyComponentEpoch_ = components;
    }
    return body_;
}

void Collider::LoadFields(const nlohmann::json& f) {
    isTrigger_ = fields::Read<bool>(f, "isTrigger", isTrigger_);
    set_enabled(fields::Read<bool>(f, "enabled", enabled()));
}

}  // namespace engine
