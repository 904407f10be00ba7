#pragma once
#include "framework/TickBase.h"

class GameModuleManager;

// The module tick: its operations fan out to every module in tick order.
class GameModuleTick : public TickBase {
  public:
    GameModuleManager* manager = nullptr;

    // Each module decides through its own CouldRun whether it does anything.
    void Tick(int deltaTimeMS) override;
    void Run() override;
    void Stop() override;
    // Toggles the paused flag of this tick and of every module.
    void Pause() override;
};
