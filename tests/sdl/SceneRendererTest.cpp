#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/core/Engine.h"
#include "engine/core/PngWriter.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MeshPrimitive.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Screen.h"
#include "engine/scene/TextLabel.h"
#include "engine/scene/Transform.h"
#include "engine/sdl/SdlPlatform.h"

using namespace engine;

namespace {

struct Pixel {
    int r, g, b;
};

class SceneRendererTest : public ::testing::Test {
  protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    const testsupport::TempDir shots_{"zoo-scene-render"};

    // An orthographic camera looking straight down at the origin, like the zoo's.
    Camera* TopDownCamera(float size) {
        GameObject* go = GameObject::Create("Camera");
        go->set_tag("MainCamera");
        go->transform()->set_position({0, 50, 0});
        go->transform()->set_eulerAngles({90, 0, 0});
        auto* cam = go->AddComponent<Camera>();
        cam->set_orthographic(true);
        cam->set_orthographicSize(size);
        cam->set_backgroundColor({0, 0, 0, 1});
        return cam;
    }
    MeshPrimitive* Shape(PrimitiveShape shape, Vector3 pos, Vector3 size, Color c) {
        GameObject* go = GameObject::Create("Shape");
        go->transform()->set_position(pos);
        auto* p = go->AddComponent<MeshPrimitive>();
        p->shape = shape;
        p->size = size;
        p->color = c;
        return p;
    }
    // Renders and reads the picture back through the PNG the screenshot writes.
    std::vector<uint8_t> Shoot(SdlPlatform& p, const std::string& name) {
        p.RenderFrame();
        std::string file = shots_.File(name);
        EXPECT_TRUE(p.SaveScreenshot(file));
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), {});
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(PngWriter::Decode(png, w, h, rgba));
        EXPECT_EQ(w, p.width());
        EXPECT_EQ(h, p.height());
        return rgba;
    }
    static Pixel At(const std::vector<uint8_t>& rgba, int width, int x, int y) {
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    // Pixels of an RGBA picture for which `is` holds.
    template <class Is>
    static int Count(const std::vector<uint8_t>& rgba, Is is) {
        int n = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            n += is(Pixel{rgba[i], rgba[i + 1], rgba[i + 2]}) ? 1 : 0;
        return n;
    }
    // The floating numbers' yellow.
    static bool Yellow(const Pixel& px) { return px.r > 200 && px.g > 150 && px.b < 120; }
};

TEST_F(SceneRendererTest, ShapesAppearWhereTheCameraSeesThem) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(200, 200, err);
    ASSERT_NE(p, nullptr) << err;
    TopDownCamera(10);  // 20 world units across the 200 pixels
    Shape(PrimitiveShape::Box, {0, 0, 0}, {4, 1, 4}, {1, 0, 0, 1});
    Shape(PrimitiveShape::Cylinder, {6, 0, 0}, {2, 1, 2}, {0, 0, 1, 1});
    auto rgba = Shoot(*p, "shapes.png");
    Pixel centre = At(rgba, 200, 100, 100);
    EXPECT_GT(centre.r, 100);
    EXPECT_LT(centre.g, 30);
    Pixel blue = At(rgba, 200, 160, 100);  // x = +6 -> 60 px right of the centre
    EXPECT_GT(blue.b, 100);
    EXPECT_LT(blue.r, 30);
    Pixel empty = At(rgba, 200, 20, 20);
    EXPECT_LT(empty.r + empty.g + empty.b, 10);
    EXPECT_GT(p->sceneRenderer().lastTriangleCount(), 0u);
}

TEST_F(SceneRendererTest, NearerShapesCoverFartherOnes) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(100, 100, err);
    ASSERT_NE(p, nullptr) << err;
    TopDownCamera(5);
    Shape(PrimitiveShape::Box, {0, 5, 0}, {2, 1, 2}, {0, 1, 0, 1});  // higher, nearer the camera
    Shape(PrimitiveShape::Box, {0, 0, 0}, {6, 1, 6}, {1, 0, 0, 1});
    auto rgba = Shoot(*p, "depth.png");
    Pixel c = At(rgba, 100, 50, 50);
    EXPECT_GT(c.g, 100);
    EXPECT_LT(c.r, 30);
    Pixel edge = At(rgba, 100, 50, 30);
    EXPECT_GT(edge.r, 100);
}

TEST_F(SceneRendererTest, InactiveObjectsAndCulledLayersAreNotDrawn) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(100, 100, err);
    ASSERT_NE(p, nullptr) << err;
    Camera* cam = TopDownCamera(5);
    MeshPrimitive* a = Shape(PrimitiveShape::Box, {0, 0, 0}, {4, 1, 4}, {1, 1, 1, 1});
    a->gameObject()->SetActive(false);
    MeshPrimitive* b = Shape(PrimitiveShape::Sphere, {0, 0, 0}, {4, 4, 4}, {1, 1, 1, 1});
    b->gameObject()->set_layer(5);
    cam->set_cullingMask(~(1 << 5));
    auto rgba = Shoot(*p, "culled.png");
    Pixel c = At(rgba, 100, 50, 50);
    EXPECT_LT(c.r + c.g + c.b, 10);
}

}  // namespace

namespace {

TEST_F(SceneRendererTest, GroundLayersStayUnderWhatStandsOnThem) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(100, 100, err);
    ASSERT_NE(p, nullptr) << err;
    Camera* cam = TopDownCamera(5);
    cam->transform()->set_eulerAngles({60, 0, 0});  // tilted, like the zoo's camera
    cam->transform()->set_position({0, 40, -23});
    Shape(PrimitiveShape::Box, {0, 0.5f, 0}, {2, 1, 2}, {0, 0, 1, 1});
    // A huge ground whose centre lies nearer the camera than the box.
    Shape(PrimitiveShape::Quad, {0, 0, -30}, {200, 0, 200}, {1, 0, 0, 1});
    auto rgba = Shoot(*p, "ground.png");
    Vector3 s = cam->WorldToScreenPoint({0, 0.5f, 0});
    Pixel c = At(rgba, 100, static_cast<int>(s.x), 100 - static_cast<int>(s.y));
    EXPECT_GT(c.b, 100);
    EXPECT_LT(c.r, 30);
}

TEST_F(SceneRendererTest, ParticleShapesShowOnlyWhileTheirSystemPlays) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(100, 100, err);
    ASSERT_NE(p, nullptr) << err;
    TopDownCamera(5);
    MeshPrimitive* spark = Shape(PrimitiveShape::Sphere, {0, 0, 0}, {4, 4, 4}, {1, 1, 0, 1});
    auto* ps = spark->gameObject()->AddComponent<ParticleSystem>();
    ps->Stop();
    auto off = Shoot(*p, "spark-off.png");
    EXPECT_LT(At(off, 100, 50, 50).r, 10);
    ps->Play();
    auto on = Shoot(*p, "spark-on.png");
    EXPECT_GT(At(on, 100, 50, 50).r, 100);
}

}  // namespace

namespace {

// The picture the renderer gives must follow the engine's own placement of points: a shape's
// corners through Transform::TransformPoint and Camera::WorldToScreenPoint.
struct ParentCase {
    const char* name;
    Vector3 parentPosition, parentEuler, parentScale;
    Vector3 childPosition, childEuler, childScale;
    Vector3 size;  // of a flat quad (x and z)
};

TEST_F(SceneRendererTest, ShapesUnderTurnedAndScaledParentsLandWhereTheirTransformsPutThem) {
    const std::vector<ParentCase> cases = {
        {"plain", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {2, 0, -1}, {0, 0, 0}, {1, 1, 1}, {6, 0, 4}},
        {"turned parent", {1, 0, 1}, {0, 35, 0}, {1, 1, 1}, {3, 0, 0}, {0, 0, 0}, {1, 1, 1}, {6, 0, 3}},
        {"stretched parent, turned child",
         {-2, 0, 0},
         {0, 0, 0},
         {2, 1, 0.5f},
         {1, 0, 4},
         {0, 40, 0},
         {1, 1, 1},
         {4, 0, 6}},
        {"turned and stretched parent",
         {0, 1, 2},
         {0, -60, 0},
         {1.5f, 1, 0.75f},
         {-2, 0, 1},
         {0, 20, 0},
         {1, 1, 2},
         {5, 0, 3}},
        {"tipped parent", {0, 0, 0}, {25, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {8, 0, 6}},
    };
    std::string err;
    auto p = SdlPlatform::CreateHeadless(200, 200, err);
    ASSERT_NE(p, nullptr) << err;
    for (const ParentCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Screen::SetSize(200, 200);
        Camera* cam = TopDownCamera(10);
        cam->transform()->set_eulerAngles({60, 0, 0});  // tilted, like the zoo's camera
        cam->transform()->set_position({0, 40, -23});
        GameObject* parent = GameObject::Create("Parent");
        parent->transform()->set_localPosition(c.parentPosition);
        parent->transform()->set_localEulerAngles(c.parentEuler);
        parent->transform()->set_localScale(c.parentScale);
        GameObject* child = GameObject::Create("Child", parent->transform());
        child->transform()->set_localPosition(c.childPosition);
        child->transform()->set_localEulerAngles(c.childEuler);
        child->transform()->set_localScale(c.childScale);
        auto* quad = child->AddComponent<MeshPrimitive>();
        quad->shape = PrimitiveShape::Quad;
        quad->size = c.size;
        quad->color = {1, 0, 0, 1};
        auto rgba = Shoot(*p, "parents.png");
        // Points of the quad in its own plane, through the engine's placement.
        auto screen = [&](float u, float v) {
            Vector3 w = child->transform()->TransformPoint({u * c.size.x * 0.5f, 0, v * c.size.z * 0.5f});
            Vector3 s = cam->WorldToScreenPoint(w);
            return Vector2{s.x, 200.0f - s.y};
        };
        for (int i = -4; i <= 4; ++i)
            for (int j = -4; j <= 4; ++j) {
                Vector2 s = screen(0.2f * static_cast<float>(i), 0.2f * static_cast<float>(j));
                Pixel px = At(rgba, 200, static_cast<int>(s.x), static_cast<int>(s.y));
                EXPECT_GT(px.r, 100) << "inside at " << i << ", " << j;
            }
        // Three pixels out from each edge, square to it: the background.
        Vector2 centre = screen(0, 0);
        for (int i = -2; i <= 2; ++i) {
            float t = 0.4f * static_cast<float>(i);
            struct Edge {
                Vector2 at, along;
            };
            for (Edge e : {Edge{screen(1, t), screen(1, t + 0.1f) - screen(1, t - 0.1f)},
                           Edge{screen(-1, t), screen(-1, t + 0.1f) - screen(-1, t - 0.1f)},
                           Edge{screen(t, 1), screen(t + 0.1f, 1) - screen(t - 0.1f, 1)},
                           Edge{screen(t, -1), screen(t + 0.1f, -1) - screen(t - 0.1f, -1)}}) {
                Vector2 normal = Vector2{-e.along.y, e.along.x}.normalized();
                if (Vector2::Dot(normal, e.at - centre) < 0) normal = -normal;
                Vector2 out = e.at + normal * 3.0f;
                ASSERT_TRUE(out.x >= 0 && out.x < 200 && out.y >= 0 && out.y < 200);
                Pixel px = At(rgba, 200, static_cast<int>(out.x), static_cast<int>(out.y));
                EXPECT_LT(px.r + px.g + px.b, 10) << "outside near " << e.at.x << ", " << e.at.y;
            }
        }
    }
}

// Shapes reaching into the view from every side, by a few pixels only, are drawn; only shapes
// wholly outside it (or wholly outside the clip planes) are left out before they are built.
TEST_F(SceneRendererTest, ShapesReachingIntoTheViewAreDrawnAndOnlyThoseWhollyOutsideAreLeftOut) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(100, 100, err);
    ASSERT_NE(p, nullptr) << err;
    TopDownCamera(10);  // 20 world units over 100 pixels: 5 pixels a unit
    struct Case {
        Vector3 position;
        Vector3 size;
        int x, y;  // a pixel it must cover
    };
    // Each box is 2 units (10 pixels) wide with 0.6 units (3 pixels) inside the view.
    const std::vector<Case> reaching = {
        {{10.4f, 0, 0}, {2, 1, 2}, 98, 50},   // right edge
        {{-10.4f, 0, 0}, {2, 1, 2}, 1, 50},   // left edge
        {{0, 0, 10.4f}, {2, 1, 2}, 50, 1},    // top edge (+z is up on the screen)
        {{0, 0, -10.4f}, {2, 1, 2}, 50, 98},  // bottom edge
        {{10.4f, 0, 10.4f}, {2, 1, 2}, 98, 1},
    };
    for (const Case& c : reaching)
        Shape(PrimitiveShape::Box, c.position, c.size, {1, 0, 0, 1});
    // Corners all beyond the view, yet its top covers all of it.
    Shape(PrimitiveShape::Quad, {0, -5, 0}, {400, 0, 400}, {0, 0, 1, 1});
    // Wholly outside: beside the view, and above the camera (behind its near plane).
    Shape(PrimitiveShape::Sphere, {13, 0, 0}, {2, 2, 2}, {0, 1, 0, 1});
    Shape(PrimitiveShape::Box, {0, -20, -13}, {2, 1, 2}, {0, 1, 0, 1});
    Shape(PrimitiveShape::Cylinder, {0, 60, 0}, {4, 1, 4}, {0, 1, 0, 1});
    auto rgba = Shoot(*p, "edges.png");
    for (const Case& c : reaching) {
        Pixel px = At(rgba, 100, c.x, c.y);
        EXPECT_GT(px.r, 100) << "box at " << c.position.x << ", " << c.position.z;
        EXPECT_LT(px.b, 30);
    }
    Pixel ground = At(rgba, 100, 30, 70);
    EXPECT_GT(ground.b, 100) << "the ground that covers the whole view";
    EXPECT_EQ(p->sceneRenderer().lastCulledCount(), 3u);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_LT(At(rgba, 100, x, y).g, 30) << "nothing of the shapes outside shows";
}

// Perspective views keep everything in front of the camera that reaches into the view.
TEST_F(SceneRendererTest, PerspectiveViewsKeepShapesThatReachIntoTheView) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(100, 100, err);
    ASSERT_NE(p, nullptr) << err;
    Camera* cam = TopDownCamera(10);
    cam->set_orthographic(false);
    cam->set_fieldOfView(60);
    cam->transform()->set_position({0, 20, 0});
    // At 20 units the half view is 20 tan 30 = 11.55 units; the box reaches 0.6 units in.
    Shape(PrimitiveShape::Box, {11.55f + 0.4f, 0, 0}, {2, 1, 2}, {1, 0, 0, 1});
    Shape(PrimitiveShape::Box, {15, 0, 0}, {2, 1, 2}, {0, 1, 0, 1});
    // Reaching from in front of the camera to behind it: its faces cross the near plane.
    Shape(PrimitiveShape::Box, {0, 20, 0}, {2, 60, 2}, {0, 1, 0, 1});
    auto rgba = Shoot(*p, "perspective.png");
    Vector3 s = cam->WorldToScreenPoint({11.55f + 0.4f - 0.9f, 0.5f, 0});
    EXPECT_GT(s.x, 95.0f);
    Pixel px = At(rgba, 100, static_cast<int>(s.x), 100 - static_cast<int>(s.y));
    EXPECT_GT(px.r, 100);
    EXPECT_EQ(p->sceneRenderer().lastCulledCount(), 1u);
}

// Shapes at the same depth, or grounds at the same height, are painted in hierarchy order.
TEST_F(SceneRendererTest, EqualDepthsKeepTheHierarchyOrder) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(100, 100, err);
    ASSERT_NE(p, nullptr) << err;
    TopDownCamera(5);
    for (int i = 0; i < 12; ++i) {
        // Grounds first, then boxes; each overlaps the last, same height or depth for its kind.
        bool ground = i < 6;
        float x = -3.0f + static_cast<float>(i % 6) * 0.8f;
        Color c = i % 2 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
        Shape(ground ? PrimitiveShape::Quad : PrimitiveShape::Box,
              {x, ground ? 0.0f : 2.0f, ground ? 2.5f : -2.5f}, {1.6f, 1, 1.6f}, c);
    }
    auto rgba = Shoot(*p, "ties.png");
    for (int i = 0; i < 12; ++i) {
        // The right half of each shape (the overlap with the next one) shows the next one's colour,
        // the left part its own.
        bool ground = i < 6;
        float x = -3.0f + static_cast<float>(i % 6) * 0.8f;
        int px = 50 + static_cast<int>((x - 0.4f) * 10.0f);
        int py = ground ? 25 : 75;
        Pixel own = At(rgba, 100, px, py);
        bool red = i % 2;
        EXPECT_GT(red ? own.r : own.b, 100) << i;
        EXPECT_LT(red ? own.b : own.r, 30) << i;
    }
}

// Kept buffers and caches leave nothing behind: a changed world draws like a fresh renderer.
TEST_F(SceneRendererTest, AChangedWorldDrawsLikeAFreshRenderer) {
    std::string err;
    auto kept = SdlPlatform::CreateHeadless(100, 100, err);
    ASSERT_NE(kept, nullptr) << err;
    TopDownCamera(5);
    MeshPrimitive* a = Shape(PrimitiveShape::Box, {-2, 0, 0}, {2, 1, 2}, {1, 0, 0, 1});
    MeshPrimitive* b = Shape(PrimitiveShape::Sphere, {2, 0, 0}, {3, 3, 3}, {0, 1, 0, 1});
    Shoot(*kept, "before.png");
    a->gameObject()->SetActive(false);
    b->transform()->set_position({0, 0, 2});
    Shape(PrimitiveShape::Cone, {0, 0, -2}, {3, 2, 3}, {0, 0, 1, 1});
    auto again = Shoot(*kept, "kept.png");
    auto fresh = SdlPlatform::CreateHeadless(100, 100, err);
    ASSERT_NE(fresh, nullptr) << err;
    EXPECT_TRUE(again == Shoot(*fresh, "fresh.png")) << "the kept renderer's picture differs";
    EXPECT_EQ(kept->sceneRenderer().lastTriangleCount(), fresh->sceneRenderer().lastTriangleCount());
}

TEST_F(SceneRendererTest, LabelsShowTheirOutlineAndFadeWithTheirAlpha) {
    struct Case {
        const char* label;
        Color outline;
        float alpha;
        bool text, outlined;
    };
    const Color brown{0.35f, 0.23f, 0.0f, 1.0f};
    const std::vector<Case> cases = {
        {"plain text", Color::clear(), 1.0f, true, false},
        {"outlined text", brown, 1.0f, true, true},
        {"faded out: nothing at all", brown, 0.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Engine::Reset();
        std::string err;
        auto p = SdlPlatform::CreateHeadless(200, 200, err);
        ASSERT_NE(p, nullptr) << err;
        // On white, so that only the outline draws dark.
        TopDownCamera(10)->set_backgroundColor({1, 1, 1, 1});
        GameObject* go = GameObject::Create("Number");
        auto* l = go->AddComponent<TextLabel>();
        l->text = "+66";
        l->height = 6.0f;
        l->color = {1.0f, 0.83f, 0.16f, c.alpha};
        l->outline = c.outline;
        const std::vector<uint8_t> rgba =
            Shoot(*p, std::string("label-") + std::to_string(&c - cases.data()) + ".png");
        const int yellow = Count(rgba, Yellow);
        const int dark = Count(rgba, [](const Pixel& px) {
            return px.r > 60 && px.r < 120 && px.g > 30 && px.g < 90 && px.b < 30;
        });
        const int lit = Count(rgba, [](const Pixel& px) { return px.r + px.g + px.b < 3 * 255; });
        EXPECT_EQ(yellow > 20, c.text) << yellow;
        EXPECT_EQ(dark > 20, c.outlined) << dark;
        if (!c.text) {
            EXPECT_EQ(lit, 0);
        }
    }
}

// Labels wholly faded or wholly off the screen are passed over; one reaching into the view from
// beyond any edge still shows its part, and a faded label that comes back shows again.
TEST_F(SceneRendererTest, LabelsReachingIntoTheViewShowAndFadedOnesComeBack) {
    struct Case {
        const char* name;
        Vector3 position;  // the view spans -10..10 on x and z
        float alpha;
        bool shows;
    };
    const std::vector<Case> cases = {
        {"in the middle", {0, 0, 0}, 1.0f, true},
        {"centre beyond the left edge", {-11.5f, 0, 0}, 1.0f, true},
        {"centre beyond the right edge", {11.5f, 0, 0}, 1.0f, true},
        {"centre beyond the top edge", {0, 0, 10.8f}, 1.0f, true},
        {"centre beyond the bottom edge", {0, 0, -10.8f}, 1.0f, true},
        {"wholly beyond the left edge", {-30, 0, 0}, 1.0f, false},
        {"faded out", {0, 0, 0}, 0.0f, false},
    };
    std::string err;
    auto p = SdlPlatform::CreateHeadless(200, 200, err);
    ASSERT_NE(p, nullptr) << err;
    TopDownCamera(10)->set_backgroundColor({1, 1, 1, 1});
    GameObject* go = GameObject::Create("Number");
    auto* l = go->AddComponent<TextLabel>();
    l->text = "+66";
    l->height = 6.0f;
    for (const Case& c : cases) {
        go->transform()->set_position(c.position);
        l->color = {1.0f, 0.83f, 0.16f, c.alpha};
        const int yellow =
            Count(Shoot(*p, std::string("edge-") + std::to_string(&c - cases.data()) + ".png"), Yellow);
        EXPECT_EQ(yellow > 10, c.shows) << c.name << ": " << yellow;
    }
    // Back from faded, in the middle again.
    go->transform()->set_position({0, 0, 0});
    l->color = {1.0f, 0.83f, 0.16f, 1.0f};
    EXPECT_GT(Count(Shoot(*p, "edge-back.png"), Yellow), 20);
}

}  // namespace
