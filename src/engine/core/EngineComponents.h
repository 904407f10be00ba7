#pragma once

namespace engine {

// Registers the engine's own component types by name (so content can place them) and the asset
// loaders they need. Called for every fresh engine; registering again is harmless.
void RegisterEngineComponents();

}  // namespace engine
