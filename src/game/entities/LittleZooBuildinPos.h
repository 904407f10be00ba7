#pragma once
#include <memory>
#include <vector>

#include "engine/core/Vector3.h"
#include "framework/SimpleParticle.h"

// One enclosure's built-in positions by index: visit seats (with one coin-effect player each),
// wait spots and animal spots.
class LittleZooBuildinPos {
  public:
    LittleZooBuildinPos() = default;
    // Empties the lists and releases the coin players; the enclosure's own release calls it.
    void Realse();

    int LittleZooID = 0;
    std::vector<engine::Vector3> visitPosList;
    std::vector<engine::Vector3> waitPosList;
    std::vector<std::unique_ptr<SimpleParticle>> visitCoinSpList;
    std::vector<engine::Vector3> animalPosList;
};
