/*
 * Answers for a component from its owning object, with a fallback while it is attached to nothing,
 * and lets it drop out of its frame passes.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    return gameObject_ ? gameObject_->name() : Object::name();
}

void Component::SetFrameIdle(bool idle) {
    if (frameIdle_ == idle) return;
    frameIdle_ = idle;
    // Before registration there are no pass slots, so the flag is only stored; RegisterLive takes
    // it into account later through RefreshPasses.
    if (inFramePasses()) Engine::Get().RefreshPasses(this);
}

const std::string& Component::tag() const {
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag() : untagged;
}

}  // namespace engine
