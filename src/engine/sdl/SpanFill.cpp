#include "engine/sdl/SpanFill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

bool IsByteChannel(Uint32 mask, Uint8 loss) {
    return mask != 0 && loss == 0 && (mask >> __builtin_ctz(mask)) == 0xFFu;
}

// The channels of one 32-bit format, 8 bits each.
struct Channels {
    Uint8 r, g, b, a;  // shifts
    bool hasAlpha;
};

inline Uint32 Blend(Uint32 dst, const Channels& ch, Uint32 sr, Uint32 sg, Uint32 sb, Uint32 sa) {
    const Uint32 inv = 255u - sa;
    // Source over, rounded: (s·a + d·(255 − a)) / 255.
    auto mix = [&](Uint32 s, Uint8 shift) {
        Uint32 d = (dst >> shift) & 0xFFu;
        Uint32 v = s * sa + d * inv + 128u;
        return ((v + (v >> 8)) >> 8) << shift;
    };
    Uint32 out = mix(sr, ch.r) | mix(sg, ch.g) | mix(sb, ch.b);
    if (ch.hasAlpha) {
        Uint32 d = (dst >> ch.a) & 0xFFu;
        Uint32 v = sa * 255u + d * inv + 128u;
        out |= ((v + (v >> 8)) >> 8) << ch.a;
    }
    return out;
}

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Two triangles of one colour that make an axis-aligned rectangle split along the diagonal from
// its least corner to its greatest: SDL's software renderer fills such a pair as a rectangle,
// with its corner and size cut to whole pixels (at least one), not as two triangles.
bool AsRectangle(const SDL_Vertex* v, float& x, float& y, float& w, float& h) {
    // Half of an axis-aligned rectangle has two edges along the axes: most triangles stop here.
    auto alongAxis = [](const SDL_FPoint& a, const SDL_FPoint& b) { return a.x == b.x || a.y == b.y; };
    if (!alongAxis(v[0].position, v[1].position) && !alongAxis(v[1].position, v[2].position)) return false;
    for (int i = 1; i < 6; ++i)
        if (!SameColor(v[i].color, v[0].color)) return false;
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (int i = 1; i < 6; ++i) {
        minX = std::min(minX, v[i].position.x);
        maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y);
        maxY = std::max(maxY, v[i].position.y);
    }
    if (!(minX < maxX) || !(minY < maxY)) return false;
    auto corner = [&](const SDL_FPoint& p) {
        // 0 least, 1 (max x, min y), 2 greatest, 3 (min x, max y); -1 elsewhere
        const bool left = p.x == minX, right = p.x == maxX, top = p.y == minY, bottom = p.y == maxY;
        if (left && top) return 0;
        if (right && top) return 1;
        if (right && bottom) return 2;
        if (left && bottom) return 3;
        return -1;
    };
    int a[3], b[3];
    for (int i = 0; i < 3; ++i) {
        a[i] = corner(v[i].position);
        b[i] = corner(v[3 + i].position);
        if (a[i] < 0 || b[i] < 0) return false;
    }
    auto has = [](const int* t, int c) { return t[0] == c || t[1] == c || t[2] == c; };
    auto distinct = [](const int* t) { return t[0] != t[1] && t[1] != t[2] && t[0] != t[2]; };
    if (!distinct(a) || !distinct(b)) return false;
    // Both hold the diagonal 0–2, and one holds 1, the other 3.
    if (!has(a, 0) || !has(a, 2) || !has(b, 0) || !has(b, 2)) return false;
    if (has(a, 1) == has(b, 1)) return false;
    x = minX;
    y = minY;
    w = maxX - minX;
    h = maxY - minY;
    return true;
}

}  // namespace

bool SpanFill::Supports(const SDL_Surface* surface) {
    if (!surface || !surface->pixels || !surface->format || surface->format->BytesPerPixel != 4) return false;
    const SDL_PixelFormat& f = *surface->format;
    if (SDL_MUSTLOCK(surface)) return false;
    return IsByteChannel(f.Rmask, f.Rloss) && IsByteChannel(f.Gmask, f.Gloss) &&
           IsByteChannel(f.Bmask, f.Bloss) && (f.Amask == 0 || IsByteChannel(f.Amask, f.Aloss));
}

SDL_Surface* SpanFill::ScreenOf(SDL_Renderer* renderer, SDL_Surface* headless, SDL_Window* window) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0)
        return nullptr;
    if (SDL_GetRenderTarget(renderer) != nullptr) return nullptr;
    SDL_Surface* surface = headless ? headless : window ? SDL_GetWindowSurface(window) : nullptr;
    if (!Supports(surface)) return nullptr;
    SDL_RenderFlush(renderer);
    return surface;
}

void SpanFill::Fill(SDL_Surface* surface, const SDL_Rect& clip, int originX, int originY,
                    const SDL_Vertex* vertices, size_t count) {
    const SDL_PixelFormat& f = *surface->format;
    const Channels ch{f.Rshift, f.Gshift, f.Bshift, f.Ashift, f.Amask != 0};
    const int clipX0 = std::max(0, clip.x);
    const int clipY0 = std::max(0, clip.y);
    const int clipX1 = std::min(surface->w, clip.x + clip.w);
    const int clipY1 = std::min(surface->h, clip.y + clip.h);
    if (clipX0 >= clipX1 || clipY0 >= clipY1) return;
    auto* base = static_cast<std::uint8_t*>(surface->pixels);
    const float ox = static_cast<float>(originX);
    const float oy = static_cast<float>(originY);
    const float fx0 = static_cast<float>(clipX0), fx1 = static_cast<float>(clipX1);
    const float fy0 = static_cast<float>(clipY0), fy1 = static_cast<float>(clipY1);

    // The shapes' triangles come in runs of one colour.
    SDL_Color lastColor{0, 0, 0, 0};
    Uint32 lastMapped = SDL_MapRGBA(surface->format, 0, 0, 0, 0);
    auto mapped = [&](SDL_Color c) {
        if (!SameColor(c, lastColor)) {
            lastColor = c;
            lastMapped = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
        }
        return lastMapped;
    };
    auto fillRow = [&](int row, int col0, int col1, SDL_Color c, Uint32 opaque) {
        auto* line = reinterpret_cast<Uint32*>(base + static_cast<std::ptrdiff_t>(row) * surface->pitch);
        if (c.a == 255) {
            std::fill(line + col0, line + col1, opaque);
        } else {
            for (int px = col0; px < col1; ++px)
                line[px] = Blend(line[px], ch, c.r, c.g, c.b, c.a);
        }
    };
    for (size_t t = 0; t + 3 <= count; t += 3) {
        const SDL_Color c = vertices[t].color;
        float rx, ry, rw, rh;
        if (t + 6 <= count && AsRectangle(vertices + t, rx, ry, rw, rh)) {
            t += 3;
            if (c.a == 0 || !std::isfinite(rx + ry + rw + rh)) continue;
            auto whole = [](float v) { return static_cast<long long>(std::clamp(v, -1e9f, 1e9f)); };
            const long long x0 = whole(rx + ox), y0 = whole(ry + oy);
            const long long x1 = x0 + std::max(1LL, whole(rw)), y1 = y0 + std::max(1LL, whole(rh));
            const int col0 = static_cast<int>(std::clamp<long long>(x0, clipX0, clipX1));
            const int col1 = static_cast<int>(std::clamp<long long>(x1, clipX0, clipX1));
            const int row0 = static_cast<int>(std::clamp<long long>(y0, clipY0, clipY1));
            const int row1 = static_cast<int>(std::clamp<long long>(y1, clipY0, clipY1));
            if (col0 >= col1) continue;
            const Uint32 opaque = mapped(c);
            for (int row = row0; row < row1; ++row)
                fillRow(row, col0, col1, c, opaque);
            continue;
        }
        if (c.a == 0) continue;
        float x[3], y[3];
        for (int i = 0; i < 3; ++i) {
            x[i] = vertices[t + static_cast<size_t>(i)].position.x + ox;
            y[i] = vertices[t + static_cast<size_t>(i)].position.y + oy;
        }
        if (!std::isfinite(x[0] + x[1] + x[2] + y[0] + y[1] + y[2])) continue;
        // Rows whose centres lie in [top, bottom).
        const float top = std::min({y[0], y[1], y[2]});
        const float bottom = std::max({y[0], y[1], y[2]});
        // Clamped before the cast: a point near the camera plane can lie far outside any int.
        const int row0 = static_cast<int>(std::ceil(std::clamp(top - kSample, fy0, fy1)));
        const int row1 = static_cast<int>(std::ceil(std::clamp(bottom - kSample, fy0, fy1)));
        if (row0 >= row1) continue;
        // Each non-flat edge: where it starts and ends in y and its x step per unit of y.
        struct Edge {
            float y0, y1, x0, slope;
        } edges[3];
        int edgeCount = 0;
        for (int i = 0; i < 3; ++i) {
            int j = (i + 1) % 3;
            if (y[i] == y[j]) continue;
            int a = y[i] < y[j] ? i : j;
            int b = a == i ? j : i;
            edges[edgeCount++] = {y[a], y[b], x[a], (x[b] - x[a]) / (y[b] - y[a])};
        }
        const Uint32 opaque = mapped(c);
        for (int row = row0; row < row1; ++row) {
            const float yc = static_cast<float>(row) + kSample;
            float left = 0.0f, right = 0.0f;
            int found = 0;
            for (int e = 0; e < edgeCount; ++e) {
                const Edge& E = edges[e];
                if (yc < E.y0 || yc >= E.y1) continue;
                const float xe = E.x0 + (yc - E.y0) * E.slope;
                if (found == 0) {
                    left = right = xe;
                } else {
                    left = std::min(left, xe);
                    right = std::max(right, xe);
                }
                ++found;
            }
            if (found < 2) continue;
            const int col0 = static_cast<int>(std::ceil(std::clamp(left - kSample, fx0, fx1)));
            const int col1 = static_cast<int>(std::ceil(std::clamp(right - kSample, fx0, fx1)));
            if (col0 >= col1) continue;
            fillRow(row, col0, col1, c, opaque);
        }
    }
}

}  // namespace engine
