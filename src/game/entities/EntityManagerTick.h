#pragma once
#include "framework/TickBase.h"

class EntityManager;

// The registry's tick: additions, then every live entity, then removals.
class EntityManagerTick : public TickBase {
  public:
    explicit EntityManagerTick(EntityManager* manager) : entityManager(manager) {}
    void Tick(int deltaTimeMS) override;

    EntityManager* entityManager;
};
