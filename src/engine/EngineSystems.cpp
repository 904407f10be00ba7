#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Timer.h"
#include "engine/TweenManager.h"

namespace engine {

// Each engine system hooks itself into the frame of a fresh engine here.
void RegisterBuiltinSystems(Engine& engine) {
    (void)engine;
    RegisterEngineComponents();
    Physics::Install(engine);
    Input::Install(engine);
    TweenManager::Install(engine);  // tweens before timers, after the routines
    Timer::Install(engine);
}

}  // namespace engine
