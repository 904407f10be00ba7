/*
 * Passes game ticks to the entity manager while allowed to run; release stops it.
 */
#include "game/modules/MoveMovableEntityMoudle.h"

#include "game/entities/EntityManager.h"

void MoveMovableEntityMoudle::Release() {
    Stop();
}

void MoveMovableEntityMoudle::Tick(int deltaTimeMS) {
    if (!CouldRun()) return;
    EntityManager::GetInstance()->Tick(deltaTimeMS);
}
