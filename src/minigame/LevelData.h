#pragma once
#include <cstdint>
#include <vector>

// The reward of the level just won.
struct LevelData {
    static inline int32_t isStageCleared = -1;
    static inline int32_t firstGoldReward = 0;
    static inline int32_t repeatGoldReward = 0;
    static inline int32_t firstDropWard = 0;
    static inline int32_t firstDropNum = 0;
    static inline int32_t repeatDropWard = 0;
    static inline int32_t wardDouble = 0;
    // The diamond reward.
    static inline int32_t RMB = 0;

    static std::vector<int32_t> CalculatorDropList() { return {}; }
};
