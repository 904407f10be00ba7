#include "engine/Engine.h"

namespace engine {

// Each engine system hooks itself into the frame of a fresh engine here.
void RegisterBuiltinSystems(Engine& engine) {
    (void)engine;
}

}  // namespace engine
