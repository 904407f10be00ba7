#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <list>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "engine/sdl/FixedTextCache.h"
#include "engine/sdl/TextRasterizer.h"

namespace {

// Against a plain map with a recency list: every key finds the value it was last given until it
// is the least recently used of a full cache and another comes in.
TEST(FixedTextCacheTest, KeepsTheMostRecentlyUsedKeys) {
    for (size_t capacity : {size_t{1}, size_t{3}, size_t{7}, size_t{64}}) {
        SCOPED_TRACE(capacity);
        engine::FixedTextCache<int> cache(capacity, 8);
        std::map<std::string, int> model;
        std::list<std::string> recency;  // most recent first
        std::mt19937 rng(static_cast<unsigned>(capacity));
        std::uniform_int_distribution<int> pick(0, static_cast<int>(capacity) * 3);
        for (int step = 0; step < 5000; ++step) {
            // Keys of mixed lengths, some longer than the room reserved for them.
            const int n = pick(rng);
            const std::string key = std::string(static_cast<size_t>(n % 13), 'k') + std::to_string(n);
            int* found = cache.Find(key);
            auto known = model.find(key);
            ASSERT_EQ(found != nullptr, known != model.end()) << "step " << step << " key " << key;
            if (found) {
                EXPECT_EQ(*found, known->second);
                recency.remove(key);
                recency.push_front(key);
                continue;
            }
            std::string evicted;
            cache.Insert(key, [&evicted, &model](int& v) {
                for (const auto& [k, value] : model)
                    if (value == v) evicted = k;
            }) = step;
            if (model.size() == capacity) {
                ASSERT_EQ(evicted, recency.back()) << "step " << step;
                model.erase(recency.back());
                recency.pop_back();
            } else {
                ASSERT_TRUE(evicted.empty());
            }
            model[key] = step;
            recency.push_front(key);
            ASSERT_EQ(cache.size(), model.size());
        }
    }
}

struct SoftwareTarget {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SoftwareTarget() {
        SDL_Init(0);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 200, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~SoftwareTarget() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // The picture as it shows on a black target.
    std::vector<std::uint8_t> Shown(const engine::TextRasterizer::Result& r) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_Rect dst{0, 0, r.width, r.height};
        SDL_RenderCopy(renderer, r.texture, nullptr, &dst);
        SDL_RenderFlush(renderer);
        const auto* px = static_cast<const std::uint8_t*>(surface->pixels);
        return {px, px + static_cast<size_t>(surface->pitch) * static_cast<size_t>(surface->h)};
    }
};

// A shown number that changes every frame takes the room of the texts it replaces: once warm, the
// cache allocates nothing for it, past the point where the cache is full, and still draws each
// text as a fresh rasteriser does.
TEST(TextRasterizerTest, AChangingNumberAllocatesNothingOnceWarm) {
    SoftwareTarget target;
    ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
    engine::TextRasterizer text(target.renderer, engine::FontChain::ForLocale("en"));
    if (!text.hasFonts()) GTEST_SKIP() << "no fonts on this machine";
    std::vector<engine::TextRasterizer::Request> looks(4);
    looks[0].pixelSize = 20;
    looks[1].pixelSize = 31;
    looks[1].bold = true;
    looks[1].align = 2;
    looks[2].pixelSize = 16;
    looks[2].maxWidth = 60;
    looks[2].align = 1;
    looks[3].pixelSize = 24;
    looks[3].outline = {10, 20, 30, 255};
    looks[3].fill = {250, 200, 100, 255};
    looks[3].outlineOffset = 2;
    std::string shown;
    shown.reserve(64);
    auto frame = [&](int n) {
        shown = "Coins 12 ";
        shown += std::to_string(n);
        shown += " / day";
        for (auto& look : looks) {
            look.text = shown;
            int w = 0, h = 0;
            text.Measure(look, w, h);
            if (!text.Render(look).texture) ADD_FAILURE() << "no picture for " << shown;
        }
    };
    for (int n = 0; n < 50; ++n)
        frame(n);
    // Enough frames to fill the cache and evict from it many times over.
    const std::uint64_t before = testsupport::ThreadAllocations();
    for (int n = 50; n < 1500; ++n)
        frame(n);
    EXPECT_EQ(testsupport::ThreadAllocations() - before, 0u);

    // Each look of a few numbers, kept or made anew after the evictions, against a fresh cache.
    engine::TextRasterizer fresh(target.renderer, engine::FontChain::ForLocale("en"));
    for (int n : {3, 1200, 1499, 777777}) {
        shown = "Coins 12 " + std::to_string(n) + " / day";
        for (auto& look : looks) {
            SCOPED_TRACE(shown + " look " + std::to_string(&look - looks.data()));
            look.text = shown;
            int w = 0, h = 0, fw = 0, fh = 0;
            text.Measure(look, w, h);
            fresh.Measure(look, fw, fh);
            EXPECT_EQ(w, fw);
            EXPECT_EQ(h, fh);
            const auto kept = text.Render(look);
            const auto made = fresh.Render(look);
            ASSERT_NE(kept.texture, nullptr);
            ASSERT_NE(made.texture, nullptr);
            EXPECT_EQ(kept.width, made.width);
            EXPECT_EQ(kept.height, made.height);
            EXPECT_TRUE(target.Shown(kept) == target.Shown(made)) << "the kept picture differs";
        }
    }
}

}  // namespace
