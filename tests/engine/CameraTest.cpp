/*
 * Checks how Camera converts between screen, viewport and world space, how the main camera is
 * picked, and how camera settings come in from content. Most expected values are worked out by
 * hand for the default 540 x 960 screen; tilted cameras are checked by converting there and back.
 * Screen and viewport points carry the distance along the view direction in z. Screen size is
 * static state, so the fixture puts it back after each test.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "EngineTestSupport.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Screen.h"

using namespace engine;

namespace {

class CameraTest : public enginetest::EngineTest {
  protected:
    void TearDown() override {
        // A size set by one test would otherwise carry over and upset the pixel values that the
        // others expect.
        Screen::ResetToDefaults();
        EngineTest::TearDown();
    }
    // With zero angles the camera looks along world +z, which the perspective test relies on.
    Camera* Make(const char* name, Vector3 pos, Vector3 euler) {
        GameObject* go = GameObject::Create(name);
        go->transform()->set_position(pos);
        go->transform()->set_eulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Takes away the part of the offset that lies along the ray; the length of the rest is the
// distance. The direction must have length 1. The ray counts as an endless line, so points behind
// its origin are measured too.
float DistanceFromRay(const Ray& r, Vector3 p) {
    Vector3 rel = p - r.origin;
    return (rel - r.direction * Vector3::Dot(rel, r.direction)).magnitude();
}

TEST_F(CameraTest, DefaultScreenIsPortrait) {
    Camera* cam = Make("Cam", {}, {});
    EXPECT_EQ(cam->pixelWidth(), 540);
    EXPECT_EQ(cam->pixelHeight(), 960);
    EXPECT_FLOAT_EQ(cam->aspect(), 540.0f / 960.0f);
    // The camera already exists at this point, so it has to follow the screen rather than keep the
    // size it was created with.
    Screen::SetSize(1280, 720);
    EXPECT_EQ(cam->pixelWidth(), 1280);
    EXPECT_FLOAT_EQ(cam->aspect(), 1280.0f / 720.0f);
}

TEST_F(CameraTest, OrthographicTopDownMapsScreenCornersToTheGround) {
    // Looking straight down from y = 10: screen up is world +z, screen right world +x.
    Camera* cam = Make("Cam", {0, 10, 0}, {90, 0, 0});
    cam->set_orthographic(true);
    cam->set_orthographicSize(5);
    // The orthographic size is half the view height, so the half width is 5 x 0.5625 = 2.8125.
    float halfW = 5.0f * 540.0f / 960.0f;
    struct Case {
        Vector3 screen;
        Vector3 world;
    };
    // The camera looks down from y = 10, so a point at distance z lies at y = 10 - z: distance 4
    // gives y = 6. In an orthographic view the distance leaves x and z of the world point alone.
    const std::vector<Case> cases = {
        {{270, 480, 10}, {0, 0, 0}},
        {{540, 960, 10}, {halfW, 0, 5}},
        {{0, 0, 10}, {-halfW, 0, -5}},  // origin is the bottom-left corner
        {{0, 960, 4}, {-halfW, 6, 5}},
    };
    for (const Case& c : cases) {
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    }
    ExpectNear(cam->ViewportToWorldPoint({1, 1, 10}), {halfW, 0, 5});
    ExpectNear(cam->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10});

    // Rays all point along the view, starting on the near plane.
    Ray r = cam->ScreenPointToRay({540, 0, 0});
    ExpectNear(r.direction, {0, -1, 0});
    ExpectNear(r.origin, {halfW, 10 - cam->nearClipPlane(), -5});
}

TEST_F(CameraTest, PerspectiveProjectsByFieldOfView) {
    Camera* cam = Make("Cam", {}, {});
    cam->set_fieldOfView(90);  // tan(45) = 1: at depth d the view is 2d high
    float aspect = 540.0f / 960.0f;
    // At depth 2 the view reaches 2 up and 2 down, so y = 2 is the top edge, or 1.0 in the
    // viewport.
    ExpectNear(cam->WorldToViewportPoint({0, 2, 2}), {0.5f, 1.0f, 2});
    // At depth 3 the half height is 3 and the half width is 3 x aspect, which makes this the
    // bottom-right corner.
    ExpectNear(cam->WorldToScreenPoint({aspect * 3, -3, 3}), {540, 0, 3});
    ExpectNear(cam->ViewportToWorldPoint({0, 0.5f, 4}), {-aspect * 4, 0, 4});
    Ray centre = cam->ScreenPointToRay({270, 480, 0});
    ExpectNear(centre.direction, {0, 0, 1});
    ExpectNear(centre.origin, {0, 0, cam->nearClipPlane()});
}

TEST_F(CameraTest, ScreenWorldRoundTripsForTiltedCameras) {
    struct Case {
        const char* label;
        bool ortho;
        Vector3 pos;
        Vector3 euler;
    };
    const std::vector<Case> cams = {
        {"ortho looking down at 60 degrees", true, {-4.6f, 40, -8.4f}, {60, 30, 0}},
        {"ortho rolled", true, {1, 2, 3}, {10, -70, 25}},
        {"perspective looking down", false, {0, 30, -20}, {45, 0, 0}},
        {"perspective turned", false, {5, 5, 5}, {20, 135, 10}},
    };
    // The third number is the depth, varied because a perspective view spreads with it while an
    // orthographic one does not.
    const std::vector<Vector3> screens = {{0, 0, 5}, {540, 960, 50}, {123, 777, 12.5f}, {270, 480, 0.5f}};
    for (const Case& c : cams) {
        SCOPED_TRACE(c.label);
        // Starts each case with a fresh engine, so cameras from earlier cases must not be used
        // beyond this point.
        Engine::Reset();
        Camera* cam = Make("Cam", c.pos, c.euler);
        cam->set_orthographic(c.ortho);
        // Both sizes are set for every case; the projection mode decides which of them counts.
        cam->set_orthographicSize(20);
        cam->set_fieldOfView(50);
        for (Vector3 s : screens) {
            Vector3 w = cam->ScreenToWorldPoint(s);
            ExpectNear(cam->WorldToScreenPoint(w), s, 2e-3f);
            // The ray through the screen point passes through that world point.
            Ray r = cam->ScreenPointToRay(s);
            EXPECT_NEAR(DistanceFromRay(r, w), 0.0f, 2e-3f);
            EXPECT_NEAR(r.direction.magnitude(), 1.0f, 1e-5f);
            // Orthographic rays are parallel to the view. Perspective rays fan out, so only their
            // unit length is checked.
            if (c.ortho) ExpectNear(r.direction, cam->transform()->forward(), 1e-5f);
        }
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Camera* plain = Make("Plain", {}, {});
    Camera* off = Make("Off", {}, {});
    off->gameObject()->set_tag("MainCamera");
    off->set_enabled(false);
    Camera* hidden = Make("Hidden", {}, {});
    hidden->gameObject()->set_tag("MainCamera");
    hidden->gameObject()->SetActive(false);
    // One camera lacks the tag, one is disabled and one sits on an inactive object; each reason
    // alone rules a camera out.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* zoo = Make("Zoo", {}, {});
    zoo->gameObject()->set_tag("MainCamera");
    EXPECT_EQ(Camera::main(), zoo);
    off->set_enabled(true);
    // This camera was created before Zoo but enabled after it, so the order of creation decides,
    // not the order of enabling.
    EXPECT_EQ(Camera::main(), off);
    // The list needs no tag, so the plain camera is in it, but the one on the inactive object is
    // left out.
    EXPECT_THAT(Camera::allCameras(), ::testing::ElementsAre(plain, off, zoo));
    Object::Destroy(off->gameObject());
    EXPECT_EQ(Camera::main(), zoo);
}

TEST_F(CameraTest, ContentSetsCameraFields) {
    nlohmann::json node = {{"name", "UICamera"},
                           {"tag", "MainCamera"},
                           {"components",
                            {{{"type", "Camera"},
                              {"orthographic", true},
                              {"orthographicSize", 65},
                              {"nearClipPlane", -50},
                              {"farClipPlane", 200},
                              {"depth", 5},
                              {"cullingMask", 32},
                              {"clearFlags", "Depth"},
                              {"backgroundColor", "#102030"}}}}};
    GameObject* go = Engine::Get().Place(Engine::Get().BuildDetached(node, "test"), nullptr);
    Camera* cam = go->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->orthographic());
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 65);
    EXPECT_FLOAT_EQ(cam->nearClipPlane(), -50);
    EXPECT_FLOAT_EQ(cam->farClipPlane(), 200);
    EXPECT_FLOAT_EQ(cam->depth(), 5);
    EXPECT_EQ(cam->cullingMask(), 32);
    EXPECT_EQ(cam->clearFlags(), CameraClearFlags::Depth);
    // Green is the middle pair of hex digits, 0x20 = 32, so about 0.125.
    EXPECT_NEAR(cam->backgroundColor().g, 0x20 / 255.0f, 1e-4f);
    EXPECT_EQ(Camera::main(), cam);
    GameObject* copy = Engine::Get().Instantiate(go, nullptr, true);
    EXPECT_FLOAT_EQ(copy->GetComponent<Camera>()->orthographicSize(), 65);
}

}  // namespace
