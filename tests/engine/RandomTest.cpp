/*
 * Checks the range and seeding rules of the static Random generator. Its state is shared, so each
 * test seeds it first.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"

using engine::Random;

namespace {

TEST(RandomTest, IntRangeExcludesMaxFloatRangeIncludesItAndEmptyRangesGiveMin) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(Random::Range(2, 5));
    // With 2000 draws from three values, missing one is practically impossible, so equality also
    // proves 5 never appears.
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    for (auto [lo, hi] : std::vector<std::pair<int, int>>{{3, 3}, {5, 2}, {-1, -1}})
        EXPECT_EQ(Random::Range(lo, hi), lo) << lo << "," << hi;
    for (int i = 0; i < 2000; ++i) {
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST(RandomTest, SameSeedSameSequence) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 50; ++i)
            v.push_back(Random::Range(0, 1000));
        return v;
    };
    Random::InitState(42);
    auto a = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), a);
    Random::InitState(43);
    // Guards against a generator that ignores its seed.
    EXPECT_NE(draw(), a);
}

}  // namespace
