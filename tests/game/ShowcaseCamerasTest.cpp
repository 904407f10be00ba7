// The showcase's orbit camera and the new-animal page's show camera, on objects of their own and on
// the zoo scene's camera rig.
#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "config/globalConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/PlayerPrefs.h"
#include "game/camera/RotationCamera.h"
#include "game/camera/ShowAnimelCamera.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/save/PlayerData.h"

namespace {

using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class ShowcaseCamerasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Singletons outlive a test, so they are destroyed both before and after each one;
        // otherwise an enclosure left in the player data could become the next test's orbit
        // centre.
        engine::SingletonRegistry::DestroyAll();
        engine::PlayerPrefs::UseMemoryStore();
        RegisterGameComponents();
    }
    void TearDown() override { engine::SingletonRegistry::DestroyAll(); }
    static PlayerZoo& Zoo() { return GlobalDataManager::GetInstance()->playerData->playerZoo; }
    static void Seconds(double s, double dt = 0.02) {
        // The 1e-9 absorbs rounding in the sum of steps: fifty times 0.02 may land just under 1.0,
        // and a plain comparison would then run a 51st step.
        for (double t = 0; t < s - 1e-9; t += dt)
            engine::Engine::Get().Step(dt);
    }
    // The angle of the camera around the centre's vertical axis, in degrees.
    static float Bearing(Vector3 camera, Vector3 centre) {
        // A camera straight along +x from the centre has bearing 0, which is where the orbit
        // starts, so the result is also the angle turned so far. It stays within -180 to 180.
        return std::atan2(camera.z - centre.z, camera.x - centre.x) * 180.0f / 3.14159265f;
    }
};

TEST_F(ShowcaseCamerasTest, TheOrbitCameraStartsOffTheNewEnclosureAndCirclesItLookingAtIt) {
    engine::GameObject* enclosure = engine::GameObject::Create("1002");
    enclosure->transform()->set_position({-20.0f, 0.0f, 12.0f});
    Zoo().BuildShowTransform = engine::Ref<engine::GameObject>(enclosure);

    engine::GameObject* go = engine::GameObject::Create("RotationCamera");
    // The object is kept inactive while its components are added, so that switching it on is what
    // picks the centre. No engine step runs before the checks below: the position comes from
    // activation alone, (-20, 0, 12) + (50, 35, 0) = (30, 35, 12).
    go->SetActive(false);
    auto* orbit = go->AddComponent<RotationCamera>();
    go->AddComponent<engine::Camera>();
    go->SetActive(true);
    ASSERT_EQ(orbit->selectCenter.get(), enclosure->transform());
    ExpectNear(go->transform()->position(), {30.0f, 35.0f, 12.0f});

    // One second of physics steps: 30 degrees around the enclosure, same height and distance.
    Seconds(1.0);
    const Vector3 at = go->transform()->position();
    const Vector3 centre = enclosure->transform()->position();
    EXPECT_NEAR(at.y, 35.0f, 1e-3f);
    // The horizontal part of the offset is (50, 0), so the radius must stay 50 however far the
    // camera has turned.
    EXPECT_NEAR(std::hypot(at.x - centre.x, at.z - centre.z), 50.0f, 1e-2f);
    // Within a physics step's turn of 30 degrees.
    EXPECT_NEAR(std::fabs(Bearing(at, centre)), 30.0f, 0.61f);
    // The camera is 35 above the centre, so the expected direction also points downwards, not just
    // inwards.
    ExpectNear(go->transform()->forward(), (centre - at).normalized());

    // Enabled again for another enclosure, it starts again from that one.
    engine::GameObject* next = engine::GameObject::Create("1003");
    next->transform()->set_position({5.0f, 0.0f, 0.0f});
    Zoo().BuildShowTransform = engine::Ref<engine::GameObject>(next);
    // Switching off and on makes the camera read the enclosure again and drop the angle it had
    // turned: (5, 0, 0) + (50, 35, 0) = (55, 35, 0).
    go->SetActive(false);
    go->SetActive(true);
    ExpectNear(go->transform()->position(), {55.0f, 35.0f, 0.0f});
}

TEST_F(ShowcaseCamerasTest, WithoutAnEnclosureTheOrbitCameraWaitsAndTakesTheFirstOneShown) {
    engine::GameObject* go = engine::GameObject::Create("RotationCamera");
    go->transform()->set_position({1.0f, 2.0f, 3.0f});
    auto* orbit = go->AddComponent<RotationCamera>();
    // Five steps without a centre must leave the camera exactly where it was placed.
    Seconds(0.1);
    EXPECT_FALSE(orbit->selectCenter);
    ExpectNear(go->transform()->position(), {1.0f, 2.0f, 3.0f});
    engine::GameObject* enclosure = engine::GameObject::Create("1002");
    Zoo().BuildShowTransform = engine::Ref<engine::GameObject>(enclosure);
    engine::Engine::Get().Step(0.02);
    EXPECT_EQ(orbit->selectCenter.get(), enclosure->transform());
    // Only the height is compared, since the step that finds the centre may already turn the
    // camera; the enclosure stands at height 0, so the offset's 35 remains.
    EXPECT_NEAR(go->transform()->position().y, 35.0f, 1e-3f);
}

TEST_F(ShowcaseCamerasTest, TheShowCameraLooksAtItsPlaneAndTurnsTheShownAnimalWhileShowing) {
    engine::GameObject* go = engine::GameObject::Create("AnimalShowCamera");
    auto* show = go->AddComponent<ShowAnimelCamera>();
    engine::GameObject* plane = engine::GameObject::Create("Plane");
    // The plane hangs under the camera and the model under the plane, so turning the camera also
    // tilts the model. Passing false keeps the local values, and the position set next is relative
    // to the camera.
    plane->transform()->SetParent(go->transform(), false);
    plane->transform()->set_localPosition({0.0f, -3.0f, 14.0f});
    engine::GameObject* model = engine::GameObject::Create("animal");
    model->transform()->SetParent(plane->transform(), false);
    auto* animation = model->AddComponent<engine::Animation>();
    for (const char* clip : {"walk", "idle"})
        animation->AddClip(std::make_shared<engine::AnimationClip>(clip, 1.0f), clip);

    engine::Engine::Get().Step(1.0 / 60);
    // "walk" was added first, so "idle" cannot come from simply taking the first clip.
    EXPECT_EQ(show->animationName, "idle");
    EXPECT_FLOAT_EQ(show->speed, Config::globalConfig::getInstace().AnimalShowRotateSpeed);
    EXPECT_FALSE(show->ShowBool);
    ExpectNear(go->transform()->forward(), Vector3{0.0f, -3.0f, 14.0f}.normalized());

    // Not showing: the model stays as it is.
    engine::Engine::Get().Step(1.0 / 60);
    // World yaw can be compared with 0 although the camera has turned: its target lies at x = 0,
    // so it only pitches.
    EXPECT_NEAR(model->transform()->eulerAngles().y, 0.0f, 1e-3f);
    EXPECT_FALSE(animation->IsPlaying("idle"));

    show->animation = engine::Ref<engine::Animation>(animation);
    show->ShowBool = true;
    for (int i = 0; i < 10; ++i)
        engine::Engine::Get().Step(1.0 / 60);
    // The speed is applied per frame, not per second: ten frames turn the model by ten times its
    // value. The local angle is read because the camera's pitch would mix into the world angles.
    EXPECT_NEAR(model->transform()->localEulerAngles().y, 10 * show->speed, 1e-2f);
    EXPECT_TRUE(animation->IsPlaying("idle"));
    show->ShowBool = false;
    engine::Engine::Get().Step(1.0 / 60);
    EXPECT_NEAR(model->transform()->localEulerAngles().y, 10 * show->speed, 1e-2f);
}

TEST_F(ShowcaseCamerasTest, TheZooScenesRigCarriesBothShowcaseCamerasAndTheShowCamerasTexture) {
    std::ifstream in(std::string(ZOO_DEFAULT_CONTENT_DIR) + "/scenes/dwy_9.scene.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    const nlohmann::json* rig = nullptr;
    // rig points into scene, which has to stay alive for the rest of the test, as do the pointers
    // returned by the two lookups below.
    for (const nlohmann::json& root : scene.at("roots"))
        if (root.value("name", "") == "Camera") rig = &root;
    ASSERT_NE(rig, nullptr);
    // Searches direct children only and returns null when there is no match. A node without a name
    // counts as "" and is passed over.
    auto child = [](const nlohmann::json& node, const std::string& name) -> const nlohmann::json* {
        if (!node.contains("children")) return nullptr;
        for (const nlohmann::json& c : node.at("children"))
            if (c.value("name", "") == name) return &c;
        return nullptr;
    };
    auto component = [](const nlohmann::json& node, const std::string& type) -> const nlohmann::json* {
        if (!node.contains("components")) return nullptr;
        for (const nlohmann::json& c : node.at("components"))
            if (c.value("type", "") == type) return &c;
        return nullptr;
    };
    ASSERT_NE(child(*rig, "main_camera"), nullptr);
    const nlohmann::json* orbit = child(*rig, "RotationCamera");
    const nlohmann::json* show = child(*rig, "AnimalShowCamera");
    ASSERT_NE(orbit, nullptr);
    ASSERT_NE(show, nullptr);
    // Both start switched off: their pages switch them on.
    EXPECT_FALSE(orbit->value("active", true));
    // The default is true, so a node with no "active" entry would fail here; the scene has to say
    // false outright.
    EXPECT_FALSE(show->value("active", true));
    const nlohmann::json* rotation = component(*orbit, "RotationCamera");
    ASSERT_NE(rotation, nullptr);
    // These are the values the orbit tests above calculate with: an offset of (50, 35, 0) and 30
    // degrees a second.
    EXPECT_EQ(rotation->at("skewingVector"), nlohmann::json::parse("[50.0, 35.0, 0.0]"));
    EXPECT_EQ(rotation->at("RotationSpeed"), 30.0);
    ASSERT_NE(component(*orbit, "Camera"), nullptr);
    ASSERT_NE(component(*show, "ShowAnimelCamera"), nullptr);
    ASSERT_NE(child(*show, "Plane"), nullptr);
    const nlohmann::json* showCamera = component(*show, "Camera");
    ASSERT_NE(showCamera, nullptr);
    ASSERT_TRUE(showCamera->contains("targetTexture")) << "the show camera draws for the new-animal page";

    // Made from content, the show camera owns its texture, and a copy gets one of its own.
    engine::GameObject* go = engine::GameObject::Create("AnimalShowCamera");
    auto* camera = go->AddComponent<engine::Camera>();
    // LoadFields creates the texture from the JSON block, and the camera's pixel width then
    // follows the texture.
    camera->LoadFields(*showCamera);
    ASSERT_NE(camera->targetTexture(), nullptr);
    EXPECT_EQ(camera->pixelWidth(), showCamera->at("targetTexture").at("width").get<int>());
    engine::GameObject* copy = engine::Engine::Get().Instantiate(go, nullptr, false);
    auto* copied = copy->GetComponent<engine::Camera>();
    ASSERT_NE(copied->targetTexture(), nullptr);
    // Compares pointers: with a shared texture, both cameras would draw into the same image.
    EXPECT_NE(copied->targetTexture(), camera->targetTexture());
}

}  // namespace
