/*
 * Fills the four visitor actions with their weights and effects.
 */
#include "config/npcactionConfig.h"

#include <utility>

namespace Config {

npcactionCell::npcactionCell(std::string actionname, int weight, int effectresid, float effectY)
    : actionname(std::move(actionname)), weight(weight), effectresid(effectresid), effectY(effectY) {}

void npcactionConfig::InitData() {
    AllData = {};
    AddRow("0", "idle", 60, -1, -1.0f);
    // Weights sum to 100, with walk at 0. Effects 9101 and 9100 below are resourceConfig keys.
    AddRow("1", "walk", 0, -1, -1.0f);
    AddRow("2", "pose01", 20, 9101, 5.0f);
    AddRow("3", "pose02", 20, 9100, 5.0f);
}

}  // namespace Config
