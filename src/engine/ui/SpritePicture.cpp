/*
 * Builds a fixed set of small vector pictures and finds them by sprite path. The shape helpers
 * return triangle fans in the unit square, and MakeBuiltins stacks them from back to front. The
 * finished table is built once, on first use, and is constant afterwards, so the alias table and
 * callers of Find can hold plain pointers into it.
 */
#include "engine/ui/SpritePicture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;

Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, 1.0f};
}

// The centre comes first, then 41 rim points for 40 segments: the last repeats the first so that
// the fan closes.
SpritePicture::Part Disc(float cx, float cy, float r, unsigned rgb) {
    SpritePicture::Part p{{{cx, cy}}, Hex(rgb)};
    constexpr int kSegments = 40;
    for (int i = 0; i <= kSegments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kSegments;
        p.points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

SpritePicture::Part Box(float x0, float y0, float x1, float y1, unsigned rgb) {
    return {{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}, Hex(rgb)};
}

// Five points, the first straight up.
SpritePicture::Part Star(float cx, float cy, float outer, float inner, unsigned rgb) {
    SpritePicture::Part p{{{cx, cy}}, Hex(rgb)};
    // Steps of 36 degrees alternate between tips (even i) and notches (odd i); i = 10 lands on the
    // first tip again and closes the outline.
    for (int i = 0; i <= 10; ++i) {
        const float a = kPi / 2 + kPi * static_cast<float>(i) / 5;
        const float r = i % 2 == 0 ? outer : inner;
        p.points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

void AddCoin(SpritePicture& pic, float cx, float cy, float r) {
    pic.parts.push_back(Disc(cx, cy, r, 0xb26b00));
    pic.parts.push_back(Disc(cx, cy, r * 0.8f, 0xffc83d));
    pic.parts.push_back(Box(cx - r * 0.12f, cy - r * 0.45f, cx + r * 0.12f, cy + r * 0.45f, 0xb26b00));
}

std::map<std::string, SpritePicture> MakeBuiltins() {
    std::map<std::string, SpritePicture> out;
    AddCoin(out["builtin/coin"], 0.5f, 0.5f, 0.5f);

    // This reference survives the later insertions, because std::map does not move its elements.
    SpritePicture& coins = out["builtin/coins"];
    AddCoin(coins, 0.29f, 0.3f, 0.28f);
    AddCoin(coins, 0.71f, 0.3f, 0.28f);
    // Added last so that it lies over the two lower coins, which it overlaps.
    AddCoin(coins, 0.5f, 0.68f, 0.3f);

    SpritePicture& star = out["builtin/star"];
    // The centre sits below the middle because a star reaches further up than down: the top tip is
    // at 0.99, the lower ones near 0.05.
    star.parts.push_back(Star(0.5f, 0.47f, 0.52f, 0.23f, 0xb26b00));
    star.parts.push_back(Star(0.5f, 0.47f, 0.41f, 0.18f, 0xffd23f));

    // Gold coming in: a green disc with an arrow pointing up.
    SpritePicture& income = out["builtin/income"];
    income.parts.push_back(Disc(0.5f, 0.5f, 0.5f, 0x1b5e20));
    income.parts.push_back(Disc(0.5f, 0.5f, 0.42f, 0x43a047));
    income.parts.push_back({{{0.5f, 0.84f}, {0.22f, 0.5f}, {0.78f, 0.5f}}, Hex(0xffffff)});
    // The shaft ends at 0.52, slightly inside the arrowhead that starts at 0.5, so no gap shows
    // between them.
    income.parts.push_back(Box(0.41f, 0.2f, 0.59f, 0.52f, 0xffffff));

    SpritePicture& person = out["builtin/person"];
    person.parts.push_back(Disc(0.5f, 0.5f, 0.5f, 0x1565c0));
    person.parts.push_back(
        {{{0.5f, 0.1f}, {0.2f, 0.2f}, {0.3f, 0.5f}, {0.7f, 0.5f}, {0.8f, 0.2f}}, Hex(0xffb74d)});
    person.parts.push_back(Disc(0.5f, 0.66f, 0.17f, 0xf6d2b0));

    SpritePicture& clock = out["builtin/clock"];
    clock.parts.push_back(Disc(0.5f, 0.5f, 0.5f, 0x5a3a14));
    clock.parts.push_back(Disc(0.5f, 0.5f, 0.41f, 0xffffff));
    clock.parts.push_back(Box(0.46f, 0.48f, 0.54f, 0.82f, 0x5a3a14));
    clock.parts.push_back(Box(0.48f, 0.46f, 0.74f, 0.54f, 0x5a3a14));
    // The hub covers the square where the two hands cross.
    clock.parts.push_back(Disc(0.5f, 0.5f, 0.07f, 0xd32f2f));

    SpritePicture& ticket = out["builtin/ticket"];
    ticket.parts.push_back({{{0.04f, 0.22f}, {0.04f, 0.78f}, {0.96f, 0.78f}, {0.96f, 0.22f}}, Hex(0xc62828)});
    ticket.parts.push_back(Box(0.1f, 0.3f, 0.9f, 0.7f, 0xef5350));
    // Three dashes 0.09 high with gaps of 0.05, from 0.3 to 0.67, which keeps them inside the
    // inner panel.
    for (float y : {0.3f, 0.44f, 0.58f})
        ticket.parts.push_back(Box(0.66f, y, 0.71f, y + 0.09f, 0xffffff));
    ticket.parts.push_back(Star(0.36f, 0.5f, 0.16f, 0.07f, 0xffffff));
    return out;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

const std::map<std::string, SpritePicture>& Builtins() {
    static const std::map<std::string, SpritePicture> pictures = MakeBuiltins();
    return pictures;
}

// Constant for the process: which picture a sprite path shows is content, not game state.
std::map<std::string, const SpritePicture*>& Aliases() {
    static std::map<std::string, const SpritePicture*> aliases;
    return aliases;
}

}  // namespace

const SpritePicture* SpritePictures::Find(std::string_view path) {
    if (path.empty()) return nullptr;
    const std::string key = Lower(path);
    // Aliases are checked first, so an alias may also replace what a built-in path shows.
    if (auto it = Aliases().find(key); it != Aliases().end()) return it->second;
    auto it = Builtins().find(key);
    return it == Builtins().end() ? nullptr : &it->second;
}

bool SpritePictures::Alias(std::string_view path, std::string_view picturePath) {
    // The target is looked up among the built-ins alone, so the name of another alias is refused.
    auto it = Builtins().find(Lower(picturePath));
    if (it == Builtins().end() || path.empty()) return false;
    Aliases()[Lower(path)] = &it->second;
    return true;
}

}  // namespace engine
