#pragma once
#include <string>
#include <utility>
#include <vector>

#include "framework/TickBase.h"

// The game tick: drains the message bus every frame, then, unless paused or stopped, ticks the
// modules and the pages that asked to be ticked.
class GameManagerTick : public TickBase {
  public:
    // Pages by name, ticked in the order they were added. A page is a TickBase.
    std::vector<std::pair<std::string, TickBase*>> tickedPages;

    void Tick(int deltaTimeMS) override;

    // A name already present is refused with std::invalid_argument.
    void AddPageToTick(const std::string& name, TickBase* page);
    // An absent name changes nothing.
    void RemovePageFromTick(const std::string& name);
    bool IsPageTicked(const std::string& name) const;
};
