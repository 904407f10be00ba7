#include "game/core/loop/GameManagerTick.h"

#include <algorithm>
#include <stdexcept>

#include "framework/MessageManager.h"
#include "game/core/loop/GameModuleManager.h"

void GameManagerTick::Tick(int deltaTimeMS) {
    // The bus drains also while the game is paused: the tutorial and the pages keep talking.
    MessageManager::GetInstance()->Tick();
    if (!CouldRun()) return;
    GameModuleManager::GetInstance()->tickObj->Tick(deltaTimeMS);
    // By index: a page added from inside a page tick must not invalidate the walk.
    const size_t count = tickedPages.size();
    for (size_t i = 0; i < count && i < tickedPages.size(); ++i) {
        if (TickBase* page = tickedPages[i].second) page->Tick(deltaTimeMS);
    }
}

void GameManagerTick::AddPageToTick(const std::string& name, TickBase* page) {
    if (IsPageTicked(name)) throw std::invalid_argument("page " + name + " is already ticked");
    tickedPages.emplace_back(name, page);
}

void GameManagerTick::RemovePageFromTick(const std::string& name) {
    std::erase_if(tickedPages, [&](const auto& entry) { return entry.first == name; });
}

bool GameManagerTick::IsPageTicked(const std::string& name) const {
    return std::any_of(tickedPages.begin(), tickedPages.end(),
                       [&](const auto& entry) { return entry.first == name; });
}
