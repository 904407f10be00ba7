#pragma once

// Ends everything a run of the game keeps between frames — the engine world, then every singleton
// and piece of global state, each of which registered itself when it was made — so that the next
// launch in the same process starts from nothing (tests, benchmarks). Preferences are left as they
// are.
void ForgetGameRun();
