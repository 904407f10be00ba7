#pragma once

// Ends everything a run of the game keeps between frames — the engine world, the modules, the
// entities, the start-up loader, the data hub, the bus, the resource and page registries and the
// service stand-ins — so that the next launch in the same process starts from nothing (tests,
// benchmarks). Preferences are left as they are.
void ForgetGameRun();
