/*
 * Applies run, stop and pause to its own flags first and then to the manager's modules in list
 * order.
 */
#include "game/core/loop/GameModuleTick.h"

#include "game/core/loop/GameModuleManager.h"

void GameModuleTick::Tick(int deltaTimeMS) {
    if (!CouldRun()) return;
    auto& modules = manager->gameModules;
    // Indexing survives a module's tick growing the vector, where an iterator would be left
    // dangling.
    const size_t count = modules.size();
    for (size_t i = 0; i < count; ++i)
        modules[i]->Tick(deltaTimeMS);
}

void GameModuleTick::Run() {
    TickBase::Run();
    for (auto& module : manager->gameModules)
        module->Run();
}

void GameModuleTick::Stop() {
    TickBase::Stop();
    for (auto& module : manager->gameModules)
        module->Stop();
}

void GameModuleTick::Pause() {
    TickBase::Pause();
    for (auto& module : manager->gameModules)
        module->Pause();
}
