#include "game/modules/MoveMovableEntityMoudle.h"

void MoveMovableEntityMoudle::Release() {
    Stop();
}

void MoveMovableEntityMoudle::Tick(int deltaTimeMS) {
    if (!CouldRun()) return;
    // The entity registry is ticked here, EntityManager::GetInstance()->Tick(deltaTimeMS), once it
    // exists; until then there are no entities to move.
    (void)deltaTimeMS;
}
