#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshPrimitive.h"
#include "engine/ParticleSystem.h"
#include "engine/PngWriter.h"
#include "engine/Transform.h"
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
        std::string file = ::testing::TempDir() + name;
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
