/*
 * Feeds the histogram a large random sample and a handful of odd values, and compares its
 * percentiles with those of a sorted list of the same frames. The list keeps each value as it is,
 * so a difference beyond one percent comes from how the histogram groups them.
 */
#include "app/FrameTimeHistogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// The exact percentile as a sorted list of every frame gives it.
double Exact(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    // Nearest rank, counted from one: of 200,001 values p = 0.5 gives ceil(100000.5) = 100001, so
    // index 100000. The max keeps p = 0 on the first element; the list must not be empty.
    const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size())));
    return values[std::max<size_t>(rank, 1) - 1];
}

TEST(FrameTimeHistogramTest, PercentilesStayWithinOnePercentOfTheExactOnes) {
    std::mt19937 random(7);
    std::lognormal_distribution<double> frameMs(1.0, 0.8);
    std::vector<double> all;
    FrameTimeHistogram h;
    for (int i = 0; i < 200'000; ++i) {
        const double ms = frameMs(random);
        all.push_back(ms);
        h.Add(ms);
    }
    all.push_back(2500.0);  // one long hitch
    h.Add(2500.0);
    for (double p : {0.5, 0.9, 0.99, 0.999}) {
        SCOPED_TRACE(p);
        EXPECT_NEAR(h.Percentile(p), Exact(all, p), 0.01 * Exact(all, p));
    }
    EXPECT_EQ(h.max(), 2500.0);
    EXPECT_EQ(h.Percentile(1.0), 2500.0);
    EXPECT_EQ(h.count(), 200'001);
}

TEST(FrameTimeHistogramTest, EdgesOfTheRange) {
    FrameTimeHistogram empty;
    EXPECT_EQ(empty.Percentile(0.5), 0.0);
    EXPECT_EQ(empty.max(), 0.0);

    FrameTimeHistogram one;
    one.Add(16.7);
    EXPECT_LE(one.Percentile(0.5), 16.7);
    EXPECT_NEAR(one.Percentile(0.5), 16.7, 0.167);

    // Below the first bin, beyond the last, and values that are no time at all.
    FrameTimeHistogram odd;
    odd.Add(0.0);
    odd.Add(-3.0);
    odd.Add(std::nan(""));
    odd.Add(1e9);
    EXPECT_EQ(odd.count(), 4);
    // Three of the four values are no usable times, so this holds only if all three were counted
    // at the low end.
    EXPECT_LE(odd.Percentile(0.75), FrameTimeHistogram::kLowestMs);
    EXPECT_EQ(odd.max(), 1e9);
    EXPECT_EQ(odd.Percentile(1.0), 1e9);
}

}  // namespace
