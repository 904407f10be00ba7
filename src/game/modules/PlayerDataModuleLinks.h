#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

// What the player-data module asks of the sound manager, the analytics service, the pages and the
// enclosure loader. Each is called only when set; the parts that provide them set them at start-up.
struct PlayerDataModuleLinks {
    using EventParams = std::vector<std::pair<std::string, int>>;

    // A one-shot sound by resource path.
    std::function<void(const std::string& path)> playSound;
    // An analytics event sent to both services, parameters in this order.
    std::function<void(const std::string& name, const EventParams& params)> sendEvent;
    // The main page's coin fly effect.
    std::function<void()> moneyEffect;
    // Places an animal in the enclosure and records it as owned.
    std::function<void(int littleZooID, int animalID, float moveRadius,
                       const std::vector<float>& wanderOffset)>
        loadAnimal;
    // Redraws the enclosure page from the record and hides it, when that page exists.
    std::function<void()> refreshAndHideZooPage;
    // Shows the new-animal page for the animal's resource.
    std::function<void(int resourceID)> showReceivePage;
};
