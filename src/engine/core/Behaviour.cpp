#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"

namespace engine {

void Behaviour::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Engine::Get().OnBehaviourEnabled(this, on);
}

}  // namespace engine
