/*
 * Draws all numbers from one generator, seeded by the system's random device on first use; after
 * InitState, the same calls in the same order repeat their values.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::Engine() {
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}

void Random::InitState(uint32_t seed) {
    Engine().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, so Range(0, 3) asks for 0 to 2.
    std::uniform_int_distribution<int64_t> d(minInclusive, static_cast<int64_t>(maxExclusive) - 1);
    return static_cast<int>(d(Engine()));
}

float Random::value() {
    // 24 random bits mapped onto [0, 1] inclusive.
    uint32_t bits = Engine()() >> 8;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float minInclusive, float maxInclusive) {
    float t = value();
    return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace engine
