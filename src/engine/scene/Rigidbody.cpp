#include "engine/scene/Rigidbody.h"

#include "engine/core/JsonFields.h"

namespace engine {

void Rigidbody::LoadFields(const nlohmann::json& f) {
    isKinematic_ = fields::Read<bool>(f, "isKinematic", isKinematic_);
    useGravity_ = fields::Read<bool>(f, "useGravity", useGravity_);
}

}  // namespace engine
