#pragma once
#include <array>
#include <cstdint>

// Frame times of a run of any length in a fixed amount of memory: counts in bins that grow by 2%
// each from 1 microsecond to beyond 100 seconds, plus the exact largest time. A percentile reads
// as the middle of its bin (within 1% of the true value), never above the largest time.
class FrameTimeHistogram {
  public:
    static constexpr double kLowestMs = 0.001;
    static constexpr double kGrowth = 1.02;
    static constexpr int kBins = 960;

    void Add(double milliseconds);
    // The smallest time at or below which a fraction p (0 to 1) of the frames lie; 0 with none.
    double Percentile(double p) const;
    double max() const { return max_; }
    int64_t count() const { return count_; }

  private:
    static int BinOf(double milliseconds);
    std::array<int64_t, kBins> bins_{};
    int64_t count_ = 0;
    double max_ = 0.0;
};
