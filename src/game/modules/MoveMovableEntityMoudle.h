#pragma once
#include "game/modules/GameModule.h"

// Advances the zoo's entities once per game tick.
class MoveMovableEntityMoudle : public GameModule {
  public:
    using GameModule::GameModule;

    void Init() override {}
    void Release() override;
    void Tick(int deltaTimeMS) override;
};
