#pragma once
#include <cstdint>

// Run-wide state of the mini-game between levels.
struct LittleGameData {
    static inline int32_t CurrentCoin = 0;
    // The number of animals of the level being built or last played.
    static inline int32_t LastLevelAnimalsNumber = 5;
};
