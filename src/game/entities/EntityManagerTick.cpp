#include "game/entities/EntityManagerTick.h"

#include "game/entities/EntityManager.h"

void EntityManagerTick::Tick(int deltaTimeMS) {
    if (!CouldRun()) return;
    entityManager->ApplyAdds();
    // An exception from an entity ends the tick here: the removals wait for the next one.
    entityManager->TickAll(deltaTimeMS);
    entityManager->ApplyRemoves();
}
