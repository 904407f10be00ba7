// Cameras drawing into render textures shown by raw images, and cameras drawing into a part of the
// screen, through the software renderer the headless runs use.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "engine/core/Engine.h"
#include "engine/core/PngWriter.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MeshPrimitive.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Transform.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

struct Pixel {
    int r, g, b;
};

constexpr int kShowLayer = 8;

class RenderTextureTest : public ::testing::Test {
  protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    // Looks straight down at (x, 0, 0) and sees `size` units above and below its centre.
    static Camera* TopDown(const char* name, float x, float size, Color background) {
        GameObject* go = GameObject::Create(name);
        go->transform()->set_position({x, 50, 0});
        go->transform()->set_eulerAngles({90, 0, 0});
        auto* cam = go->AddComponent<Camera>();
        cam->set_orthographic(true);
        cam->set_orthographicSize(size);
        cam->set_nearClipPlane(0.3f);
        cam->set_farClipPlane(100.0f);
        cam->set_clearFlags(CameraClearFlags::SolidColor);
        cam->set_backgroundColor(background);
        return cam;
    }
    static void Box(Vector3 pos, Vector3 size, Color c, int layer) {
        GameObject* go = GameObject::Create("Box");
        go->set_layer(layer);
        go->transform()->set_position(pos);
        auto* p = go->AddComponent<MeshPrimitive>();
        p->shape = PrimitiveShape::Box;
        p->size = size;
        p->color = c;
    }
    // A raw image of `size` pixels centred at `pos` (from the screen's centre) on an overlay canvas.
    static RawImage* Picture(Vector2 pos, Vector2 size) {
        nlohmann::json canvas = {{"name", "Canvas"}, {"rect", {{"sizeDelta", {0, 0}}}}};
        GameObject* root = Engine::Get().Place(Engine::Get().BuildDetached(canvas, "test"), nullptr);
        root->AddComponent<Canvas>();
        nlohmann::json node = {{"name", "RawImage"},
                               {"rect",
                                {{"anchorMin", {0.5, 0.5}},
                                 {"anchorMax", {0.5, 0.5}},
                                 {"anchoredPosition", {pos.x, pos.y}},
                                 {"sizeDelta", {size.x, size.y}}}}};
        GameObject* go = Engine::Get().Place(Engine::Get().BuildDetached(node, "test"), root->transform());
        return go->AddComponent<RawImage>();
    }
    std::vector<uint8_t> Shoot(SdlPlatform& p, const std::string& name) {
        p.RenderFrame();
        const std::string file = dir_.File(name);
        EXPECT_TRUE(p.SaveScreenshot(file));
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), {});
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(PngWriter::Decode(png, w, h, rgba));
        return rgba;
    }
    // x from the left, y from the top, as in the picture.
    static Pixel At(const std::vector<uint8_t>& rgba, int width, int x, int y) {
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    static bool Near(Pixel p, int r, int g, int b) {
        return std::abs(p.r - r) < 40 && std::abs(p.g - g) < 40 && std::abs(p.b - b) < 40;
    }

    testsupport::TempDir dir_{"render-texture"};
};

TEST_F(RenderTextureTest, ASecondCamerasPictureAppearsInTheRawImageAndNowhereElse) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(200, 200, err);
    ASSERT_NE(p, nullptr) << err;
    // The main camera sees everything but the show layer: the red box is not in its picture.
    Camera* main = TopDown("Main", 0, 10, {0, 0, 0, 1});
    main->set_cullingMask(~(1 << kShowLayer));
    // The show camera looks at the box from far away and draws into a 64 × 64 texture on blue.
    Camera* show = TopDown("Show", 500, 4, {0, 0, 1, 1});
    show->set_cullingMask(1 << kShowLayer);
    show->set_depth(2);
    RenderTexture texture(64, 64);
    show->set_targetTexture(&texture);
    EXPECT_EQ(show->pixelWidth(), 64);
    EXPECT_EQ(show->pixelHeight(), 64);
    // A box 4 wide in the middle of the 8 units the camera sees: the middle half of the texture.
    Box({500, 0, 0}, {4, 1, 4}, {1, 0, 0, 1}, kShowLayer);
    // A green box the main camera sees at the screen's left edge.
    Box({-8, 0, 0}, {2, 1, 2}, {0, 1, 0, 1}, 0);
    RawImage* image = Picture({0, 0}, {100, 100});
    image->set_texture(&texture);

    const std::vector<uint8_t> rgba = Shoot(*p, "shown.png");
    // The image spans pixels 50..150 on both axes.
    EXPECT_TRUE(Near(At(rgba, 200, 100, 100), 255, 0, 0)) << "the box, in the middle of the image";
    EXPECT_TRUE(Near(At(rgba, 200, 85, 115), 255, 0, 0));
    EXPECT_TRUE(Near(At(rgba, 200, 55, 55), 0, 0, 255)) << "the show camera's background";
    EXPECT_TRUE(Near(At(rgba, 200, 145, 145), 0, 0, 255));
    EXPECT_TRUE(Near(At(rgba, 200, 20, 100), 0, 255, 0)) << "the main camera still draws the screen";
    EXPECT_TRUE(Near(At(rgba, 200, 180, 180), 0, 0, 0)) << "outside the image: the main camera's background";
    EXPECT_NE(p->sceneRenderer().TextureOf(&texture), nullptr);

    // The part of the texture shown: its left half only, stretched over the image.
    image->set_uvRect({0.0f, 0.0f, 0.5f, 1.0f});
    const std::vector<uint8_t> half = Shoot(*p, "half.png");
    EXPECT_TRUE(Near(At(half, 200, 60, 100), 0, 0, 255)) << "the left quarter of the texture";
    EXPECT_TRUE(Near(At(half, 200, 140, 100), 255, 0, 0)) << "the texture's middle at the image's right";

    // Without a target the camera draws over the screen again, above the main one by its depth.
    show->set_targetTexture(nullptr);
    image->set_enabled(false);
    const std::vector<uint8_t> screen = Shoot(*p, "screen.png");
    EXPECT_TRUE(Near(At(screen, 200, 20, 20), 0, 0, 0)) << "only the first camera clears the screen";
    EXPECT_TRUE(Near(At(screen, 200, 100, 100), 255, 0, 0));
}

TEST_F(RenderTextureTest, ACameraWithAViewportRectDrawsIntoItsPartOfTheScreenOnly) {
    std::string err;
    auto p = SdlPlatform::CreateHeadless(200, 100, err);
    ASSERT_NE(p, nullptr) << err;
    Camera* left = TopDown("Left", 0, 5, {0, 0, 0, 1});
    left->set_rect({0.0f, 0.0f, 0.5f, 1.0f});
    Camera* right = TopDown("Right", 100, 5, {0, 0, 0, 1});
    right->set_rect({0.5f, 0.0f, 0.5f, 1.0f});
    right->set_depth(1);
    EXPECT_EQ(right->pixelRect(), Rect(100, 0, 100, 100));
    // Each sees a box of 2 units at its centre: 20 pixels wide in its 100-pixel half.
    Box({0, 0, 0}, {2, 1, 2}, {1, 0, 0, 1}, 0);
    Box({100, 0, 0}, {2, 1, 2}, {0, 1, 0, 1}, 0);
    const std::vector<uint8_t> rgba = Shoot(*p, "halves.png");
    EXPECT_TRUE(Near(At(rgba, 200, 50, 50), 255, 0, 0)) << "the left camera's box in the left half's middle";
    EXPECT_TRUE(Near(At(rgba, 200, 150, 50), 0, 255, 0))
        << "the right camera's box in the right half's middle";
    EXPECT_TRUE(Near(At(rgba, 200, 100, 50), 0, 0, 0));
    EXPECT_TRUE(Near(At(rgba, 200, 65, 50), 0, 0, 0)) << "the left box is 20 pixels wide";
    // Screen points map into the camera's own part.
    const Vector3 world = right->ScreenToWorldPoint({150, 50, 10});
    EXPECT_NEAR(world.x, 100.0f, 1e-3f);
    EXPECT_NEAR(world.z, 0.0f, 1e-3f);
    const Vector3 back = right->WorldToScreenPoint({101, 0, 0});
    EXPECT_NEAR(back.x, 160.0f, 1e-3f);
}

}  // namespace
