#include "app/FrameTimeHistogram.h"

#include <algorithm>
#include <cmath>

int FrameTimeHistogram::BinOf(double milliseconds) {
    if (!(milliseconds > kLowestMs)) return 0;
    const double bin = std::floor(std::log(milliseconds / kLowestMs) / std::log(kGrowth)) + 1.0;
    return static_cast<int>(std::min(bin, static_cast<double>(kBins - 1)));
}

void FrameTimeHistogram::Add(double milliseconds) {
    if (std::isnan(milliseconds) || milliseconds < 0.0) milliseconds = 0.0;
    ++bins_[static_cast<size_t>(BinOf(milliseconds))];
    ++count_;
    max_ = std::max(max_, milliseconds);
}

double FrameTimeHistogram::Percentile(double p) const {
    if (count_ == 0) return 0.0;
    // The rank of the frame wanted, 1-based, as a sorted list would give it.
    const auto rank = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(p * static_cast<double>(count_))));
    // The slowest frame is known exactly.
    if (rank >= count_) return max_;
    int64_t seen = 0;
    for (int b = 0; b < kBins; ++b) {
        seen += bins_[static_cast<size_t>(b)];
        if (seen < rank) continue;
        if (b == 0) return std::min(kLowestMs, max_);
        // Bin b holds (lowest * growth^(b-1), lowest * growth^b]: its geometric middle.
        const double middle = kLowestMs * std::pow(kGrowth, static_cast<double>(b) - 0.5);
        return std::min(middle, max_);
    }
    return max_;
}
