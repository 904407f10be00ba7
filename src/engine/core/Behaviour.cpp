/*
 * Switches a behaviour on or off and tells the engine, ignoring calls that change nothing.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InterfaceChanges.h"

namespace engine {

void Behaviour::set_enabled(bool on) {
    if (enabledSelf_ == on) return;
    enabledSelf_ = on;
    // The pass flags are refreshed before OnEnable or OnDisable runs, so those callbacks already
    // find them up to date.
    if (inFramePasses()) Engine::Get().RefreshPasses(this);
    if (gameObject() && gameObject()->transform()->isInterface()) InterfaceChanges::Note();
    Engine::Get().OnBehaviourEnabled(this, on);
}

}  // namespace engine
