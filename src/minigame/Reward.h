#pragma once
#include <cstdint>
#include <vector>

// The reward of a won level as the victory page is told it.
struct Reward {
    float Coin = 0.0f;
    float RMB = 0.0f;
    int32_t Multiple = 0;
    std::vector<int32_t> DropList;
};
