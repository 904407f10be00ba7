#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/Physics.h"

namespace engine {

// Each engine system hooks itself into the frame of a fresh engine here.
void RegisterBuiltinSystems(Engine& engine) {
    (void)engine;
    RegisterEngineComponents();
    Physics::Install(engine);
}

}  // namespace engine
