/*
 * Keeps the modules in one list sorted by order id and passes run, stop, pause and tick to a
 * single tick object that walks that same list. Init has to come first, since those calls use
 * tickObj unchecked.
 */
#include "game/core/loop/GameModuleManager.h"

#include <algorithm>
#include <utility>

void GameModuleManager::Init() {
    tickObj = std::make_unique<GameModuleTick>();
    tickObj->manager = this;
    tickObj->Run();
}

void GameModuleManager::AddMoudle(std::unique_ptr<GameModule> module) {
    GameModule* added = module.get();
    gameModules.push_back(std::move(module));
    // Stable, so modules with equal order ids keep the order they were added in.
    std::stable_sort(gameModules.begin(), gameModules.end(), SortFunc);
    added->Init();
}

void GameModuleManager::Run() {
    tickObj->Run();
}

void GameModuleManager::Stop() {
    tickObj->Stop();
}

void GameModuleManager::Pause() {
    tickObj->Pause();
}

void GameModuleManager::Tick(int deltaTimeMS) {
    tickObj->Tick(deltaTimeMS);
}

void GameModuleManager::Realse() {
    if (tickObj) tickObj->Stop();
    for (auto& module : gameModules)
        module->Release();
    gameModules.clear();
}
