/*
 * Keeps a shared count of woken bodies, where a flag on each body makes sure it is added once and
 * taken off once.
 */
#include "engine/scene/Rigidbody.h"

#include "engine/core/JsonFields.h"

namespace engine {

Rigidbody::~Rigidbody() {
    Forget();
}

void Rigidbody::Awake() {
    if (counted_) return;
    counted_ = true;
    ++woken_;
}

void Rigidbody::OnDestroy() {
    Forget();
}

// Reached from both OnDestroy and the destructor, so the second call must do nothing.
void Rigidbody::Forget() {
    if (!counted_) return;
    counted_ = false;
    --woken_;
}

void Rigidbody::LoadFields(const nlohmann::json& f) {
    isKinematic_ = fields::Read<bool>(f, "isKinematic", isKinematic_);
    useGravity_ = fields::Read<bool>(f, "useGravity", useGravity_);
}

}  // namespace engine
