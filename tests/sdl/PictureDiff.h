#pragma once
// How far two pictures of the same scene differ. Drawing shapes with fewer pieces or filling them
// another way moves outlines by less than a pixel, so a differing pixel is fine when the other
// picture has nearly its colour within one pixel of it; a missing or wrongly coloured shape shows
// as a pixel with no such match.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace testsupport {

struct PictureDiff {
    int differing = 0;  // pixels that differ by more than blending rounds
    int unmatched = 0;  // differing pixels with no near colour within one pixel in the other picture
    int worst = 0;      // the largest channel difference to the nearest match, over all pixels
};

inline int ChannelDistance(const uint8_t* a, const uint8_t* b) {
    int d = 0;
    for (int c = 0; c < 3; ++c)
        d = std::max(d, std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])));
    return d;
}

// Blending rounds differently by a few levels of a channel.
constexpr int kRounding = 3;

// RGBA pictures of `width` × `height`; `tolerance` is the channel difference to the nearest match
// still taken as the same colour.
inline PictureDiff Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width,
                           int height, int tolerance) {
    PictureDiff diff;
    auto at = [&](const std::vector<uint8_t>& p, int x, int y) {
        return p.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    };
    // The nearest colour to `pixel` in the 3×3 neighbourhood of (x, y) in `other`.
    auto nearest = [&](const uint8_t* pixel, const std::vector<uint8_t>& other, int x, int y) {
        int best = 256;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                best = std::min(best, ChannelDistance(pixel, at(other, nx, ny)));
            }
        return best;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* pa = at(a, x, y);
            const uint8_t* pb = at(b, x, y);
            if (ChannelDistance(pa, pb) <= kRounding) continue;
            ++diff.differing;
            int d = std::max(nearest(pa, b, x, y), nearest(pb, a, x, y));
            diff.worst = std::max(diff.worst, d);
            if (d > tolerance) ++diff.unmatched;
        }
    return diff;
}

}  // namespace testsupport
