/*
 * Ends a run by destroying everything the singleton registry holds.
 */
#include "game/core/GameRun.h"

#include "engine/SingletonRegistry.h"

void ForgetGameRun() {
    engine::SingletonRegistry::DestroyAll();
}
