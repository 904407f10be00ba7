#pragma once
#include <memory>
#include <vector>

#include "framework/Singleton.h"
#include "game/core/loop/GameModuleTick.h"
#include "game/modules/GameModule.h"

// Owns the game modules, kept sorted by order id, and starts, stops, pauses, ticks and releases
// them together.
class GameModuleManager : public Singleton<GameModuleManager> {
  public:
    std::unique_ptr<GameModuleTick> tickObj;
    std::vector<std::unique_ptr<GameModule>> gameModules;

    GameModuleManager() = default;
    // Released first, so no handler of a freed module stays on the bus.
    ~GameModuleManager() override { Realse(); }
    // Creates the module tick and runs it.
    void Init() override;

    // Adds the module in order-id order and initialises it at once.
    void AddMoudle(std::unique_ptr<GameModule> module);
    void Run();
    void Stop();
    void Pause();
    void Tick(int deltaTimeMS);
    // Stops every module, releases each in tick order and forgets them.
    void Realse();

    static bool SortFunc(const std::unique_ptr<GameModule>& a, const std::unique_ptr<GameModule>& b) {
        return a->orderID < b->orderID;
    }
};
