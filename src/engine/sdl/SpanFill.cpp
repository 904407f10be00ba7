#include "engine/sdl/SpanFill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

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

namespace {

// ceil(v) for v clamped into [lo, hi], both whole and at least 0.
inline int CeilWithin(float v, float lo, float hi) {
    v = std::clamp(v, lo, hi);
    const int i = static_cast<int>(v);
    return i + (static_cast<float>(i) < v ? 1 : 0);
}

}  // namespace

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
    // Every channel at a byte of its own: blended two channels at a time, with the same rounding.
    const bool packed = ((ch.r | ch.g | ch.b | (ch.hasAlpha ? ch.a : 0)) & 7) == 0;
    const Uint32 keep = ch.hasAlpha ? 0xFFFFFFFFu : (f.Rmask | f.Gmask | f.Bmask);

    // The shapes' triangles come in runs of one colour.
    SDL_Color lastColor{0, 0, 0, 0};
    Uint32 lastMapped = 0;
    bool anyMapped = false;
    auto mapped = [&](SDL_Color c) {
        if (!anyMapped || !SameColor(c, lastColor)) {
            anyMapped = true;
            lastColor = c;
            lastMapped = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
        }
        return lastMapped;
    };
    // What a span needs of its colour, worked out once per triangle.
    struct Paint {
        SDL_Color c;
        Uint32 opaque;
        Uint32 inv;
        Uint32 lo, hi;  // the source's even and odd bytes times its alpha, plus the rounding
    };
    auto paintOf = [&](SDL_Color c) {
        Paint p{c, mapped(c), 255u - c.a, 0, 0};
        if (c.a != 255 && packed) {
            // The alpha channel blends as a channel whose source is 255.
            const Uint32 s = (static_cast<Uint32>(c.r) << ch.r) | (static_cast<Uint32>(c.g) << ch.g) |
                             (static_cast<Uint32>(c.b) << ch.b) | (ch.hasAlpha ? 0xFFu << ch.a : 0u);
            p.lo = (s & 0x00FF00FFu) * c.a + 0x00800080u;
            p.hi = ((s >> 8) & 0x00FF00FFu) * c.a + 0x00800080u;
        }
        return p;
    };
    auto fillRow = [&](int row, int col0, int col1, const Paint& p) {
        auto* line = reinterpret_cast<Uint32*>(base + static_cast<std::ptrdiff_t>(row) * surface->pitch);
        if (p.c.a == 255) {
            std::fill(line + col0, line + col1, p.opaque);
        } else if (packed) {
            // Source over, rounded, per byte: (s·a + d·(255 − a) + 128) · 257 / 65536.
            for (int px = col0; px < col1; ++px) {
                const Uint32 d = line[px];
                Uint32 lo = (d & 0x00FF00FFu) * p.inv + p.lo;
                Uint32 hi = ((d >> 8) & 0x00FF00FFu) * p.inv + p.hi;
                lo = ((lo + ((lo >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
                hi = (hi + ((hi >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
                line[px] = (lo | hi) & keep;
            }
        } else {
            for (int px = col0; px < col1; ++px)
                line[px] = Blend(line[px], ch, p.c.r, p.c.g, p.c.b, p.c.a);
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
            const Paint paint = paintOf(c);
            for (int row = row0; row < row1; ++row)
                fillRow(row, col0, col1, paint);
            continue;
        }
        if (c.a == 0) continue;
        float x[3], y[3];
        for (int i = 0; i < 3; ++i) {
            x[i] = vertices[t + static_cast<size_t>(i)].position.x + ox;
            y[i] = vertices[t + static_cast<size_t>(i)].position.y + oy;
        }
        if (!std::isfinite(x[0] + x[1] + x[2] + y[0] + y[1] + y[2])) continue;
        // Rows whose sample points lie in [top, bottom).
        int a = 0, b = 1, m = 2;  // top, middle, bottom by y
        if (y[b] < y[a]) std::swap(a, b);
        if (y[m] < y[b]) std::swap(b, m);
        if (y[b] < y[a]) std::swap(a, b);
        const float top = y[a], mid = y[b], bottom = y[m];
        // Clamped before the cast: a point near the camera plane can lie far outside any int.
        const int row0 = CeilWithin(top - kSample, fy0, fy1);
        const int row1 = CeilWithin(bottom - kSample, fy0, fy1);
        if (row0 >= row1) continue;
        // The long edge from the top to the bottom corner, and the two short ones through the
        // middle corner: each starts at its upper end and steps in x per unit of y. A row's span
        // lies between the long edge and the short edge beside it.
        struct Edge {
            float y0, y1, x0, slope;
            bool Holds(float yc) const { return yc >= y0 && yc < y1; }
            float At(float yc) const { return x0 + (yc - y0) * slope; }
        };
        auto edge = [&](int from, int to) {
            return Edge{y[from], y[to], x[from], (x[to] - x[from]) / (y[to] - y[from])};
        };
        const Edge along = edge(a, m);
        // A flat short edge is no edge: it holds no row.
        const Edge upper = top != mid ? edge(a, b) : Edge{top, top, 0.0f, 0.0f};
        const Edge lower = mid != bottom ? edge(b, m) : Edge{mid, mid, 0.0f, 0.0f};
        const Paint paint = paintOf(c);
        for (int row = row0; row < row1; ++row) {
            const float yc = static_cast<float>(row) + kSample;
            if (!along.Holds(yc)) continue;
            const Edge& side = yc < mid ? upper : lower;
            if (!side.Holds(yc)) continue;
            const float xa = along.At(yc), xs = side.At(yc);
            const int col0 = CeilWithin(std::min(xa, xs) - kSample, fx0, fx1);
            const int col1 = CeilWithin(std::max(xa, xs) - kSample, fx0, fx1);
            if (col0 < col1) fillRow(row, col0, col1, paint);
        }
    }
}

}  // namespace engine
