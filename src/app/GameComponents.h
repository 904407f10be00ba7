#pragma once

// Registers every game component type by name, so scenes and templates can place them.
// Called once at start-up (and by tests that load game content).
void RegisterGameComponents();
