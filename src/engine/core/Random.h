#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The game's one source of randomness; tests seed it for deterministic runs.
class Random {
  public:
    // Integer range: max is exclusive; an empty range (max <= min) returns min.
    static int Range(int minInclusive, int maxExclusive);
    // Float range: both ends inclusive.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1].
    static float value();
    static void InitState(uint32_t seed);

  private:
    static std::mt19937& Engine();
};

}  // namespace engine
