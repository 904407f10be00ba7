/*
 * Resets the game's process-wide state by destroying every registered singleton.
 */
#include "game/core/loop/GameRun.h"

#include "engine/core/SingletonRegistry.h"

void ForgetGameRun() {
    engine::SingletonRegistry::DestroyAll();
}
