#pragma once

namespace engine {

// Registers the UI toolkit's component types by name (so layouts can place them) and the sprite
// loader. Called for every fresh engine; registering again is harmless.
void RegisterUIComponents();

}  // namespace engine
