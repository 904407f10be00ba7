// The fast drawing path (kept objects, fewer pieces for small shapes, the span fill) against the
// plain reference path: the same scenes give pictures that differ only along outlines.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "PictureDiff.h"
#include "app/GameComponents.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MeshPrimitive.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SpanFill.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/PlayerPrefs.h"
#include "game/Presentation.h"
#include "game/core/loop/GameRun.h"
#include "ui/PageMgr.h"
#include "ui/UIPresentation.h"

using namespace engine;
using testsupport::Compare;
using testsupport::PictureDiff;

namespace {

// --- the span fill against SDL's software geometry ------------------------------------------

struct FillCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    int triangles;
    float minSize, maxSize;  // pixels across
    bool translucent;
    // Measured against the longest side; 0 lets slivers through, as the sub-pixel case wants.
    float minHeight;        // the smallest distance of a corner from the opposite side, pixels
    // In parts per thousand of the picture: 3 of 160 × 120 pixels allows 57.
    int unmatchedPerMille;  // pixels of the picture allowed to have no near match
};

// Gives three vertices per triangle, repeatable for a given seed. Candidates that are too thin are
// thrown away and drawn again, so the count asked for is always reached.
std::vector<SDL_Vertex> RandomTriangles(const FillCase& c, int width, int height, unsigned seed) {
    std::mt19937 rng(seed);
    // Centres range 20 pixels past the longer side on both axes, -20 to 180 for 160 × 120. Some
    // triangles thus cross the picture's edge or miss it altogether, which exercises clipping.
    std::uniform_real_distribution<float> pos(-20.0f, static_cast<float>(std::max(width, height)) + 20.0f);
    std::uniform_real_distribution<float> size(c.minSize, c.maxSize);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    std::uniform_int_distribution<int> channel(0, 255);
    std::vector<SDL_Vertex> out;
    while (out.size() < static_cast<size_t>(c.triangles) * 3) {
        const float cx = pos(rng), cy = pos(rng);
        // The vertex count grows by three, so its parity flips with each accepted triangle: at 0
        // opaque, at 3 translucent, at 6 opaque again. Translucent alpha lies between 60 and 187,
        // so it cannot be mistaken for 255, by which the test picks the blend mode.
        const SDL_Color col{
            static_cast<Uint8>(channel(rng)), static_cast<Uint8>(channel(rng)),
            static_cast<Uint8>(channel(rng)),
            static_cast<Uint8>(c.translucent && out.size() % 2 ? 60 + channel(rng) / 2 : 255)};
        SDL_FPoint p[3];
        for (SDL_FPoint& q : p) {
            // Halving makes the drawn size a diameter: two corners are at most maxSize apart.
            const float a = angle(rng), s = size(rng) * 0.5f;
            q = {cx + s * std::cos(a), cy + s * std::sin(a)};
        }
        // Slivers (a corner nearer its opposite side than `minHeight`) are left to the sub-pixel
        // case: which pixels along a sliver are hit depends on each fill's rounding.
        const float twiceArea =
            std::fabs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y));
        float longest = 0.0f;
        for (int k = 0; k < 3; ++k)
            longest = std::max(longest, std::hypot(p[(k + 1) % 3].x - p[k].x, p[(k + 1) % 3].y - p[k].y));
        // Twice the area over the longest side is the triangle's smallest height. Sides 3, 4 and 5
        // give 12 / 5 = 2.4, which passes a minimum of 2. The first test keeps three coinciding
        // corners from dividing by zero.
        if (longest <= 0.0f || twiceArea / longest < c.minHeight) continue;
        for (const SDL_FPoint& q : p)
            out.push_back({q, col, {0, 0}});
    }
    return out;
}

// Expects four bytes per pixel. Rows are copied one at a time because the surface's pitch may be
// larger than width times 4; the result is packed without gaps.
std::vector<uint8_t> SurfacePixels(SDL_Surface* s) {
    std::vector<uint8_t> out(static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * static_cast<size_t>(s->w) * 4,
                    static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    return out;
}

class SpanFillTest : public ::testing::TestWithParam<FillCase> {};

// The same triangles go through SDL's software renderer and through SpanFill, each onto its own
// surface with the same background, and the two pictures are compared.
TEST_P(SpanFillTest, DrawsWhatSdlDrawsUpToItsOutlines) {
    constexpr int W = 160, H = 120;
    const FillCase& c = GetParam();
    const std::vector<SDL_Vertex> tris = RandomTriangles(c, W, H, 7u);
    SDL_Surface* sdlSurface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* ownSurface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(sdlSurface, nullptr);
    ASSERT_NE(ownSurface, nullptr);
    ASSERT_TRUE(SpanFill::Supports(ownSurface));
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdlSurface);
    ASSERT_NE(r, nullptr);
    SDL_SetRenderDrawColor(r, 20, 40, 60, 255);
    SDL_RenderClear(r);
    // One call per triangle with its own blend mode, as the scene renderer sends runs.
    for (size_t i = 0; i < tris.size(); i += 3) {
        // Opaque triangles overwrite and translucent ones blend. SpanFill gets no such setting, so
        // it has to tell the two apart from the vertex colours.
        SDL_SetRenderDrawBlendMode(r, tris[i].color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r, nullptr, tris.data() + i, 3, nullptr, 0);
    }
    // SDL queues its draw calls; without the flush the surface could be read before the last
    // triangles are in it.
    SDL_RenderFlush(r);
    SDL_FillRect(ownSurface, nullptr, SDL_MapRGBA(ownSurface->format, 20, 40, 60, 255));
    // All triangles go in at once, so the fill must keep their order for overlaps and blending to
    // come out the same.
    SpanFill::Fill(ownSurface, SDL_Rect{0, 0, W, H}, 0, 0, tris.data(), tris.size());

    // The tolerance of 4 is far tighter than the one for whole scenes, since both sides draw
    // identical triangles here.
    const PictureDiff d = Compare(SurfacePixels(sdlSurface), SurfacePixels(ownSurface), W, H, 4);
    // Outlines may move by a pixel; colours and blending agree.
    EXPECT_LE(d.unmatched, W * H * c.unmatchedPerMille / 1000)
        << c.name << ": " << d.differing << " differing, worst " << d.worst;
    // A second, looser limit on pixels that differ in place at all: 35 per thousand of 19200 is
    // 672. It stops outlines from shifting everywhere at once.
    EXPECT_LE(d.differing, W * H * 35 / 1000) << c.name;
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(sdlSurface);
    SDL_FreeSurface(ownSurface);
}

// The sizes run from triangles that nearly fill the picture down to ones below a pixel, where a
// fill may easily miss or double a hit. The lambda makes the case's name the test's suffix.
INSTANTIATE_TEST_SUITE_P(Triangles, SpanFillTest,
                         ::testing::Values(FillCase{"large", 40, 30, 120, false, 2.0f, 3},
                                           FillCase{"small", 400, 3, 10, false, 1.5f, 3},
                                           FillCase{"subpixel", 800, 0.1f, 1.2f, false, 0.0f, 3},
                                           FillCase{"translucent", 60, 20, 80, true, 2.0f, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpanFill, StaysInsideItsClipAndOrigin) {
    constexpr int W = 40, H = 30;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    // All bytes start at zero, so a red value of 255 can only come from the triangle.
    SDL_FillRect(s, nullptr, 0);
    // A triangle far larger than the surface, drawn into the part (10, 5)–(30, 20).
    const SDL_Color red{255, 0, 0, 255};
    // Corners at 1e9 leave no room for careless integer steps: four times that no longer fits in
    // 32 bits. The triangle still covers the whole clip.
    const SDL_Vertex big[3] = {
        {{-1e9f, -1e9f}, red, {0, 0}}, {{1e9f, -1e9f}, red, {0, 0}}, {{0, 1e9f}, red, {0, 0}}};
    // The rectangle is x, y, width and height, so it ends at column 30 and row 20, both excluded.
    // The origin (10, 5) shifts the triangle to the clip's corner.
    SpanFill::Fill(s, SDL_Rect{10, 5, 20, 15}, 10, 5, big, 3);
    const std::vector<uint8_t> px = SurfacePixels(s);
    int inside = 0, outside = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // In RGBA32 the first byte of a pixel is red, whatever the machine's byte order.
            const bool red = px[(static_cast<size_t>(y) * W + static_cast<size_t>(x)) * 4] == 255;
            const bool in = x >= 10 && x < 30 && y >= 5 && y < 20;
            (in ? inside : outside) += red ? 1 : 0;
        }
    // All 300 pixels of the clip must be hit, so a gap fails as surely as a spill outside.
    EXPECT_EQ(inside, 20 * 15);
    EXPECT_EQ(outside, 0);
    SDL_FreeSurface(s);
}

// --- whole scenes through both paths --------------------------------------------------------

// Round shapes of fewer facets shade each facet a little differently.
constexpr int kShadeTolerance = 40;

// Renders one frame through the given path and reads it back. The path stays set afterwards, so
// code that needs a certain one has to set it again.
std::vector<uint8_t> Draw(SdlPlatform& p, SceneRenderer::Path path) {
    p.sceneRenderer().set_path(path);
    p.RenderFrame();
    std::vector<uint8_t> rgba(static_cast<size_t>(p.width()) * static_cast<size_t>(p.height()) * 4);
    // Not an ASSERT, because those can only be used in functions returning void.
    EXPECT_TRUE(p.ReadPixels(rgba));
    return rgba;
}

// Both paths drawn twice each, so the fast path's kept state is used too.
PictureDiff BothPaths(SdlPlatform& p) {
    Draw(p, SceneRenderer::Path::Fast);
    const std::vector<uint8_t> fast = Draw(p, SceneRenderer::Path::Fast);
    const std::vector<uint8_t> reference = Draw(p, SceneRenderer::Path::Reference);
    return Compare(reference, fast, p.width(), p.height(), kShadeTolerance);
}

// The scene lives in the global engine, so it is reset on both sides of a test to keep objects of
// one scene out of the next.
class FastPathSceneTest : public ::testing::Test {
  protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    // Shapes of every kind and many sizes (down to well under a pixel), some under turned and
    // scaled parents, some translucent.
    static void ScatterShapes(unsigned seed, int count, float spread) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> pos(-spread, spread);
        // Sizes are drawn evenly in their logarithm and turned back with exp, so 0.01 to 0.1 comes
        // up as often as 0.1 to 1. An even draw up to 6 would yield hardly any tiny shapes.
        std::uniform_real_distribution<float> logSize(std::log(0.01f), std::log(6.0f));
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::uniform_int_distribution<int> kind(0, 4);
        Transform* parent = nullptr;
        for (int i = 0; i < count; ++i) {
            // Shapes come in groups of five: number 5 is a root, and 6 to 9 are its children.
            GameObject* go = GameObject::Create("Shape", i % 5 == 0 ? nullptr : parent);
            // For children this is the offset from the root, within a fifth of the spread; roots
            // get their place on the ground just below instead.
            go->transform()->set_localPosition({pos(rng) * 0.2f, pos(rng) * 0.05f, pos(rng) * 0.2f});
            if (i % 5 == 0) {
                go->transform()->set_position({pos(rng), 0, pos(rng)});
                go->transform()->set_eulerAngles({0, unit(rng) * 360.0f, 0});
                // One factor for the three axes, 0.5 to 2.5, which the children inherit.
                go->transform()->set_localScale(Vector3{1, 1, 1} * (0.5f + unit(rng) * 2.0f));
                parent = go->transform();
            } else {
                go->transform()->set_localEulerAngles({unit(rng) * 90.0f, unit(rng) * 360.0f, 0});
            }
            auto* m = go->AddComponent<MeshPrimitive>();
            m->shape = static_cast<PrimitiveShape>(kind(rng));
            // One common size with a separate factor of 0.5 to 1.5 per axis makes uneven shapes,
            // from 0.005 to 9 units before the parent's scale.
            const float s = std::exp(logSize(rng));
            m->size = {s * (0.5f + unit(rng)), s * (0.5f + unit(rng)), s * (0.5f + unit(rng))};
            // Every seventh shape is half see-through. Seven and five share no factor, so both
            // roots and children are among them.
            m->color = {unit(rng), unit(rng), unit(rng), i % 7 == 0 ? 0.5f : 1.0f};
        }
    }
    // The zoo's camera: orthographic, looking down at the ground from an angle.
    static Camera* ZooCamera(float size) {
        GameObject* go = GameObject::Create("Camera");
        go->set_tag("MainCamera");
        // Sixty up, sixty back and tilted by 45 degrees, the view's axis meets the ground at the
        // origin, around which the test scenes are built.
        go->transform()->set_position({0, 60, -60});
        go->transform()->set_eulerAngles({45, 0, 0});
        auto* cam = go->AddComponent<Camera>();
        cam->set_orthographic(true);
        cam->set_orthographicSize(size);
        cam->set_backgroundColor({0.2f, 0.5f, 0.3f, 1});
        return cam;
    }
};

TEST_F(FastPathSceneTest, ScatteredShapesLookTheSameAtEveryZoom) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(270, 480, err);
    ASSERT_NE(p, nullptr) << err;
    ScatterShapes(11u, 1500, 60.0f);
    Camera* cam = ZooCamera(65);
    const int pixels = p->width() * p->height();
    // From the whole field down to a few shapes filling the view, so the same shape is drawn at
    // very different pixel sizes and numbers of facets.
    for (float size : {65.0f, 30.0f, 10.0f, 3.0f}) {
        cam->set_orthographicSize(size);
        const PictureDiff d = BothPaths(*p);
        // The picture has 129600 pixels, so 518 may lack a near match and 6480 may differ in
        // place.
        EXPECT_LE(d.unmatched, pixels / 250) << "view " << size << ": worst " << d.worst;
        EXPECT_LE(d.differing, pixels / 20) << "view " << size;
    }
}

TEST_F(FastPathSceneTest, PerspectiveAndPartViewsLookTheSame) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(200, 160, err);
    ASSERT_NE(p, nullptr) << err;
    ScatterShapes(5u, 400, 20.0f);
    Camera* cam = ZooCamera(20);
    // The same camera is switched to perspective, where a shape's pixel size also depends on its
    // distance, and switched back for the second half.
    cam->set_orthographic(false);
    cam->set_fieldOfView(50);
    const int pixels = p->width() * p->height();
    PictureDiff d = BothPaths(*p);
    EXPECT_LE(d.unmatched, pixels / 250) << "perspective: worst " << d.worst;
    cam->set_orthographic(true);
    // The view takes 100 × 96 of the 200 × 160 pixels. The rest is compared as well, so anything
    // drawn outside the view counts against the limit.
    cam->set_rect({0.25f, 0.1f, 0.5f, 0.6f});
    d = BothPaths(*p);
    EXPECT_LE(d.unmatched, pixels / 250) << "part of the screen: worst " << d.worst;
}

// The kept matrices and boxes follow every kind of change the game makes between frames.
TEST_F(FastPathSceneTest, KeptStateFollowsChangesBetweenFrames) {
    // The changes build on one another and their order matters: what is moved while hidden is
    // checked when it is shown again. After each one a fast frame drawn over the old kept state is
    // compared with a reference frame.
    std::string err;
    auto p = SdlPlatform::CreateHeadless(160, 160, err);
    ASSERT_NE(p, nullptr) << err;
    Camera* cam = ZooCamera(10);
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    auto* box = child->AddComponent<MeshPrimitive>();
    box->size = {3, 3, 3};
    box->color = {1, 0, 0, 1};
    // A shape shown only while the particle system above it plays.
    GameObject* effect = GameObject::Create("Effect");
    effect->transform()->set_position({40, 0, 3});  // out of sight at first
    auto* particles = effect->AddComponent<ParticleSystem>();
    // Looping keeps the particle system playing until Stop() is called, so the spark's visibility
    // changes only where the list says so.
    particles->set_loop(true);
    particles->Play();
    GameObject* spark = GameObject::Create("Spark", effect->transform());
    auto* sparkShape = spark->AddComponent<MeshPrimitive>();
    sparkShape->size = {1.5f, 1.5f, 1.5f};
    sparkShape->color = {1, 1, 0, 1};
    // Names one change for the failure message. The functions capture the test's locals by
    // reference and run while these are alive.
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // Move, turn, scale, size, kind, colour, visibility, parent and camera each get their own
    // entry, so a failure names the kind of change that was missed.
    const std::vector<Change> changes = {
        {"parent moved",
         [&] {
             parent->transform()->set_position({4, 0, 2});
         }},
        {"parent turned",
         [&] {
             parent->transform()->set_eulerAngles({0, 30, 0});
         }},
        {"child scaled",
         [&] {
             child->transform()->set_localScale({2, 1, 0.5f});
         }},
        {"shape resized",
         [&] {
             box->size = {1, 5, 1};
         }},
        {"shape changed kind", [&] { box->shape = PrimitiveShape::Sphere; }},
        {"shape recoloured",
         [&] {
             box->color = {0, 0, 1, 1};
         }},
        {"parent hidden", [&] { parent->SetActive(false); }},
        {"parent moved while hidden",
         [&] {
             // Nothing of this shows in the picture yet. If the fast path drops changes to hidden
             // objects, the step that shows the parent again fails.
             parent->transform()->set_position({-5, 0, 0});
         }},
        {"parent shown", [&] { parent->SetActive(true); }},
        {"child hidden", [&] { child->SetActive(false); }},
        {"parent moved while the child is hidden",
         [&] {
             // Here the parent is active and only its child is hidden, so the move has to reach an
             // inactive descendant.
             parent->transform()->set_position({3, 0, -3});
         }},
        {"child shown", [&] { child->SetActive(true); }},
        {"child hidden and shown again at once",
         [&] {
             // No frame is drawn in between, so code that only compares visibility from frame to
             // frame would see no change and could keep the old position.
             child->SetActive(false);
             child->transform()->set_localPosition({1, 0, 1});
             child->SetActive(true);
         }},
        {"child moved back",
         [&] {
             child->transform()->set_localPosition({0, 0, 0});
         }},
        {"particles stopped", [&] { particles->Stop(); }},
        {"particles moved while stopped",
         [&] {
             // Brings the spark from out of sight into view while it is not shown; a stale box
             // would keep it culled once the particles play again.
             effect->transform()->set_position({2, 0, -4});
         }},
        {"particles played", [&] { particles->Play(); }},
        {"shape disabled", [&] { box->set_enabled(false); }},
        {"shape enabled", [&] { box->set_enabled(true); }},
        {"second shape added",
         [&] {
             // Two shapes on one object, the second off its centre: whatever is kept per shape
             // must not be shared per object.
             auto* m = child->AddComponent<MeshPrimitive>();
             m->shape = PrimitiveShape::Cone;
             m->center = {0, 3, 0};
             m->size = {2, 2, 2};
         }},
        {"child moved to the root", [&] { child->transform()->SetParent(nullptr); }},
        {"camera moved",
         [&] {
             // No shape changes from here on, yet each one's place on the screen does, so kept
             // screen positions have to depend on the camera too.
             cam->transform()->set_position({1.5f, 60, -58});
         }},
        {"camera zoomed out", [&] { cam->set_orthographicSize(40); }},
        {"camera turned",
         [&] {
             cam->transform()->set_eulerAngles({50, 10, 0});
         }},
        {"nothing changed", [] {}},
    };
    // Fills the kept state before the first change; without it the first change would be drawn
    // from scratch and test nothing.
    Draw(*p, SceneRenderer::Path::Fast);
    for (const Change& c : changes) {
        c.apply();
        const std::vector<uint8_t> fast = Draw(*p, SceneRenderer::Path::Fast);
        const std::vector<uint8_t> reference = Draw(*p, SceneRenderer::Path::Reference);
        const PictureDiff d = Compare(reference, fast, p->width(), p->height(), kShadeTolerance);
        // With this few large shapes no allowance is made: a stale position would leave whole
        // blocks without a match.
        EXPECT_EQ(d.unmatched, 0) << c.name << ": worst " << d.worst;
        // Put the fast path's kept state back in front for the next change.
        Draw(*p, SceneRenderer::Path::Fast);
    }
}

// The span fill shares the screen out to threads in bands of rows; every count draws the same
// picture, pixel for pixel, whole screen or part of it, with shapes reaching across many bands.
TEST_F(FastPathSceneTest, EveryFillThreadCountDrawsTheSamePicture) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(270, 480, err);
    ASSERT_NE(p, nullptr) << err;
    ScatterShapes(3u, 1500, 60.0f);
    // Overlapping ground of several heights, one of them translucent, under everything.
    for (int i = 0; i < 4; ++i) {
        GameObject* go = GameObject::Create("Ground");
        // The steps of 0.01 in height give the quads a definite order from bottom to top. The
        // third, at 0.02, is the translucent one and has ground both below and above it.
        go->transform()->set_position(
            {static_cast<float>(i) * 7.0f - 10.0f, static_cast<float>(i) * 0.01f, 0});
        go->transform()->set_eulerAngles({0, static_cast<float>(i) * 20.0f, 0});
        auto* quad = go->AddComponent<MeshPrimitive>();
        quad->shape = PrimitiveShape::Quad;
        quad->size = {40.0f - static_cast<float>(i) * 6.0f, 0, 60};
        quad->color = {0.2f * static_cast<float>(i), 0.6f, 0.3f, i == 2 ? 0.5f : 1.0f};
    }
    Camera* cam = ZooCamera(40);
    // The second view starts and ends at rows that are no round share of the screen, so bands must
    // be cut from the view and not from the whole picture.
    for (const Rect view : {Rect{0, 0, 1, 1}, Rect{0.1f, 0.23f, 0.7f, 0.55f}}) {
        cam->set_rect(view);
        p->sceneRenderer().set_fillThreads(1);
        // Read back because a count that was quietly limited would leave the test comparing one
        // thread with itself.
        ASSERT_EQ(p->sceneRenderer().fillThreads(), 1);
        const std::vector<uint8_t> alone = Draw(*p, SceneRenderer::Path::Fast);
        // Seven does not divide the 480 rows, so the bands cannot all be the same height.
        for (int threads : {2, 3, 4, 7}) {
            p->sceneRenderer().set_fillThreads(threads);
            ASSERT_EQ(p->sceneRenderer().fillThreads(), threads);
            // Twice: the second frame starts over the first, as in play.
            for (int frame = 0; frame < 2; ++frame) {
                const std::vector<uint8_t> shared = Draw(*p, SceneRenderer::Path::Fast);
                ASSERT_EQ(shared.size(), alone.size());
                size_t differing = 0;
                // The three colour bytes are compared without tolerance and alpha is ignored: a
                // seam between bands or a changed drawing order shows at once.
                for (size_t i = 0; i < shared.size(); i += 4)
                    differing += std::memcmp(&shared[i], &alone[i], 3) != 0 ? 1 : 0;
                EXPECT_EQ(differing, 0u)
                    << threads << " threads, view width " << view.width << ", frame " << frame;
            }
        }
    }
}

// In play a few more shapes come into view now and then; once the renderer's lists have grown for
// the first time, that takes nothing from the heap, however the fill threads share the work.
TEST_F(FastPathSceneTest, MoreShapesShowingTakeNoAllocationOnceWarmAtEveryThreadCount) {
    // A fresh engine and platform for each count, so the lists start small again and no warmth is
    // carried over from the count before.
    for (int threads : {1, 2, 4}) {
        Engine::Reset();
        std::string err;
        auto p = SdlPlatform::CreateHeadless(270, 480, err);
        ASSERT_NE(p, nullptr) << err;
        ScatterShapes(5u, 1500, 60.0f);
        std::vector<GameObject*> later;
        for (int i = 0; i < 60; ++i) {
            GameObject* go = GameObject::Create("Later");
            // A grid of ten columns and six rows: x from -15 to 12 and z from -9 to 6, near the
            // middle of the view.
            go->transform()->set_position(
                {static_cast<float>(i % 10) * 3.0f - 15.0f, 0.5f, static_cast<float>(i / 10) * 3.0f - 9.0f});
            auto* cube = go->AddComponent<MeshPrimitive>();
            cube->shape = PrimitiveShape::Box;
            cube->size = {1, 1, 1};
            // Made in advance and hidden, so creating them is not part of what is counted later.
            go->SetActive(false);
            later.push_back(go);
        }
        ZooCamera(40);
        p->sceneRenderer().set_path(SceneRenderer::Path::Fast);
        p->sceneRenderer().set_fillThreads(threads);
        // Warm: the shapes there are, then a few more, as the zoo's first frames do.
        p->RenderFrame();
        // Twenty of the sixty are shown during the warm-up, one per frame, which lets the lists
        // grow past the first frame's size.
        for (int i = 0; i < 20; ++i) {
            later[static_cast<size_t>(i)]->SetActive(true);
            p->RenderFrame();
        }
        std::uint64_t allocations = 0;
        for (int i = 20; i < 60; ++i) {
            later[static_cast<size_t>(i)]->SetActive(true);
            // Read after SetActive(), so only the frame itself counts. The counter keeps running,
            // hence the difference.
            const std::uint64_t before = testsupport::ThreadAllocations();
            p->RenderFrame();
            allocations += testsupport::ThreadAllocations() - before;
        }
        // The sum over forty frames, each with one more shape than the last, must be exactly zero.
        EXPECT_EQ(allocations, 0u) << threads << " fill threads";
    }
}

// The screen is not cleared when a ground quad covers it; once it no longer does, nothing of the
// frame before stays behind.
TEST_F(FastPathSceneTest, NothingStaysBehindWhenTheGroundStopsCoveringTheView) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(120, 160, err);
    ASSERT_NE(p, nullptr) << err;
    ZooCamera(10);
    GameObject* ground = GameObject::Create("Ground");
    auto* quad = ground->AddComponent<MeshPrimitive>();
    quad->shape = PrimitiveShape::Quad;
    // Far larger than the view, so at first the ground covers every pixel and clearing can be left
    // out.
    quad->size = {200, 0, 200};
    quad->color = {0.8f, 0.7f, 0.5f, 1};
    GameObject* mover = GameObject::Create("Mover");
    auto* box = mover->AddComponent<MeshPrimitive>();
    box->size = {4, 4, 4};
    box->color = {1, 0, 0, 1};
    struct Step {
        const char* name;
        std::function<void()> apply;
    };
    // Each step starts from the state the last one left, moving from full cover to half cover to
    // none.
    const std::vector<Step> steps = {
        {"covered", [] {}},
        {"box moved over the ground",
         [&] {
             mover->transform()->set_position({3, 0, 2});
         }},
        {"ground moved half away",
         [&] {
             // The quad is 200 wide, so it now spans x from 0 to 200 and its edge runs through the
             // middle of the view: one half is covered and the other needs clearing.
             ground->transform()->set_position({100, 0, 0});
         }},
        {"box moved off the ground",
         [&] {
             // The box now stands on the uncovered half, and the place it left is on the ground.
             // Both the old and the new place must come out right.
             mover->transform()->set_position({-4, 0, -1});
         }},
        {"ground gone", [&] { ground->SetActive(false); }},
    };
    for (const Step& step : steps) {
        step.apply();
        const std::vector<uint8_t> fast = Draw(*p, SceneRenderer::Path::Fast);
        const std::vector<uint8_t> reference = Draw(*p, SceneRenderer::Path::Reference);
        const PictureDiff d = Compare(reference, fast, p->width(), p->height(), kShadeTolerance);
        // No pixel may lack a match, so even a small remnant of the frame before fails the step.
        EXPECT_EQ(d.unmatched, 0) << step.name << ": worst " << d.worst;
        // The fast path's next frame starts over its own last one, as in play.
        Draw(*p, SceneRenderer::Path::Fast);
    }
}

// Ground that covers the view hides the ground under it, which the fill then leaves out; once
// it stops covering the view, or lets it show through, what is under it shows again.
TEST_F(FastPathSceneTest, GroundUnderCoveringGroundShowsOnceUncovered) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(120, 160, err);
    ASSERT_NE(p, nullptr) << err;
    ZooCamera(10);
    // Returns the shape and not the object, so that steps can change size and colour directly and
    // still reach the transform through it.
    auto ground = [](const char* name, float height, Vector3 size, Color c) {
        GameObject* go = GameObject::Create(name);
        go->transform()->set_position({0, height, 0});
        auto* quad = go->AddComponent<MeshPrimitive>();
        quad->shape = PrimitiveShape::Quad;
        quad->size = size;
        quad->color = c;
        return quad;
    };
    // Bottom to top: a small blue quad, then two that each cover the view. At first only the
    // topmost is visible, apart from the box.
    MeshPrimitive* lowest = ground("Lowest", -0.2f, {6, 0, 6}, {0, 0, 1, 1});
    MeshPrimitive* low = ground("Low", -0.1f, {300, 0, 300}, {0.9f, 0.1f, 0.1f, 1});
    MeshPrimitive* cover = ground("Cover", 0.0f, {200, 0, 200}, {0.8f, 0.7f, 0.5f, 1});
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<MeshPrimitive>()->size = {2, 2, 2};
    struct Step {
        const char* name;
        std::function<void()> apply;
    };
    const std::vector<Step> steps = {
        {"covered twice", [] {}},
        {"a camera for another layer, drawing nothing, goes first",
         [] {
             // It stays for the remaining steps. Its mask has only bit 7 set, which none of the
             // shapes here was given, and its depth of -5 puts it before the main camera. What is
             // left out must therefore be decided per camera.
             GameObject* go = GameObject::Create("Other camera");
             auto* cam = go->AddComponent<Camera>();
             cam->set_orthographic(true);
             cam->set_depth(-5);
             cam->set_cullingMask(1 << 7);
         }},
        {"top cover moved half away",
         [&] {
             // The cover now reaches from x = 0 to 200, so the red quad below must reappear on the
             // other half.
             cover->transform()->set_position({100, 0, 0});
         }},
        {"top cover back, see-through",
         [&] {
             cover->transform()->set_position({0, 0, 0});
             // In place again but translucent: it covers the view without hiding anything, so the
             // ground below has to be drawn for the blend.
             cover->color.a = 0.5f;
         }},
        {"top cover gone", [&] { cover->gameObject()->SetActive(false); }},
        {"the other cover moved away",
         [&] {
             // At x = 400 and 300 wide it spans 250 to 550, out of view. Only now can the small
             // blue quad be seen, with bare background around it.
             low->transform()->set_position({400, -0.1f, 0});
         }},
        {"lowest grown over the view",
         [&] {
             // A size change alone turns the small quad into one that covers the view.
             lowest->size = {300, 0, 300};
         }},
    };
    for (const Step& step : steps) {
        step.apply();
        // Leaving ground out has to work with a single thread as well as with the screen cut into
        // bands.
        for (int threads : {1, 3}) {
            p->sceneRenderer().set_fillThreads(threads);
            const std::vector<uint8_t> fast = Draw(*p, SceneRenderer::Path::Fast);
            const std::vector<uint8_t> reference = Draw(*p, SceneRenderer::Path::Reference);
            const PictureDiff d = Compare(reference, fast, p->width(), p->height(), kShadeTolerance);
            EXPECT_EQ(d.unmatched, 0) << step.name << ", " << threads << " threads: worst " << d.worst;
            Draw(*p, SceneRenderer::Path::Fast);
        }
    }
}

// The game's own zoo, as a new player sees it a little after the start, zoomed out and in.
TEST(FastPathZooTest, TheZooLooksTheSameThroughBothPaths) {
    Debug::SetEchoToStderr(false);
    // Clears what an earlier test in this process may have left of a game run; the call at the end
    // does the same for the tests after it.
    ForgetGameRun();
    Presentation::Install(std::make_unique<UIPresentation>());
    // Keeps the saved values in memory, so the run neither reads nor changes a real saved game.
    PlayerPrefs::UseMemoryStore();
    // A fixed seed makes the visitors and other random choices repeat from run to run, and so the
    // pictures compared.
    Random::InitState(20240317);
    // Set before the resources are scanned and the start scene is loaded, as both depend on it.
    Application::set_contentPath(ZOO_SOURCE_DIR "/content");
    Resources::Rescan();
    RegisterGameComponents();
    LocalizationSettings::Initialize(ZOO_SOURCE_DIR "/content");
    AnalyticsService::Open("");
    std::string err;
    auto p = SdlPlatform::CreateHeadless(270, 480, err);
    ASSERT_NE(p, nullptr) << err;
    SceneManager::LoadScene("Start");
    // Stops as soon as the main page exists, at the latest after 3600 steps, which is a minute of
    // game time; the check below then reports a start that hung.
    for (int frames = 0; PageMgr::FindPage("UIMainPage") == nullptr && frames < 60 * 60; ++frames)
        Engine::Get().Step(1.0 / 60.0);
    ASSERT_NE(PageMgr::FindPage("UIMainPage"), nullptr);
    // Another 1200 steps, twenty seconds of game time, to bring some life into the zoo before it
    // is drawn.
    for (int i = 0; i < 60 * 20; ++i)
        Engine::Get().Step(1.0 / 60.0);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const int pixels = p->width() * p->height();
    // The list is built before the loop starts, so its first entry is the game's own zoom,
    // unaffected by the change inside.
    for (float size : {cam->orthographicSize(), 10.0f}) {
        cam->set_orthographicSize(size);
        const PictureDiff d = BothPaths(*p);
        // The same limits as for the scattered shapes: 518 pixels without a near match and 6480
        // differing in place.
        EXPECT_LE(d.unmatched, pixels / 250) << "view " << size << ": worst " << d.worst;
        EXPECT_LE(d.differing, pixels / 20) << "view " << size;
    }
    ForgetGameRun();
    p.reset();
    Debug::SetEchoToStderr(true);
}

}  // namespace
