// The shipped zoo scene "dwy_9" as the game finds it after loading: every node the tables, the
// constants and the loaders look up, the gates' and the car park's starting state, colliders only
// where a tap must land, and the camera the game drives. Also the two small start-up scenes.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/GameComponents.h"
#include "config/ContentReferences.h"
#include "config/globalConfig.h"
#include "config/ticketConfig.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Physics.h"
#include "engine/scene/RaycastHit.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"
#include "framework/TimerMgr.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

nlohmann::json ReadJson(const std::string& relative) {
    std::ifstream in(fs::path(ZOO_SOURCE_DIR) / relative);
    return nlohmann::json::parse(in);
}

Vector3 V3(const nlohmann::json& j) {
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// A node by its full path from a scene root, active or not.
Transform* FindPath(const std::string& path) {
    const std::string first = path.substr(0, path.find('/'));
    for (engine::Scene* s : engine::Engine::Get().loadedScenes())
        for (GameObject* root : s->GetRootGameObjects()) {
            if (root->name() != first) continue;
            if (first.size() == path.size()) return root->transform();
            if (Transform* t = root->transform()->Find(path.substr(first.size() + 1))) return t;
        }
    return nullptr;
}

void ForEachObject(const std::function<void(GameObject*)>& fn) {
    std::function<void(Transform*)> walk = [&](Transform* t) {
        fn(t->gameObject());
        for (int i = 0; i < t->childCount(); ++i)
            walk(t->GetChild(i));
    };
    for (engine::Scene* s : engine::Engine::Get().loadedScenes())
        for (GameObject* root : s->GetRootGameObjects())
            walk(root->transform());
}

// Children named 0, 1, ..., count - 1 in that order, of which only `shown` is active.
void ExpectDigitWheel(Transform* wheel, int count, int shown, const std::string& what) {
    ASSERT_NE(wheel, nullptr) << what;
    ASSERT_EQ(wheel->childCount(), count) << what;
    for (int k = 0; k < count; ++k) {
        GameObject* child = wheel->GetChild(k)->gameObject();
        EXPECT_EQ(child->name(), std::to_string(k)) << what;
        EXPECT_EQ(child->activeSelf(), k == shown) << what << " child " << k;
    }
}

class ZooSceneLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SingletonRegistry::DestroyAll();
        engine::Application::set_contentPath(std::string(ZOO_SOURCE_DIR) + "/content");
        engine::Resources::Rescan();
        RegisterGameComponents();
        hook_ =
            engine::Debug::AddLogHook([this](const std::string& c, const std::string&, engine::LogType t) {
                if (t != engine::LogType::Log) problems_.push_back(c);
            });
    }
    void TearDown() override {
        engine::Debug::RemoveLogHook(hook_);
        engine::SingletonRegistry::DestroyAll();
    }
    // Loads a scene as the game does and runs its first frame.
    void Load(const std::string& name) {
        ASSERT_TRUE(engine::SceneManager::LoadScene(name)) << name;
        engine::Engine::Get().Step(1.0 / 60.0);
    }

    std::vector<std::string> problems_;
    int hook_ = 0;
};

class ZooSceneContentTest : public ZooSceneLoadTest {
  protected:
    void SetUp() override {
        ZooSceneLoadTest::SetUp();
        layout_ = ReadJson("content/layout/zoo_layout.json");
        Load(Config::globalConfig::getInstace().ZooSceneName);
    }
    nlohmann::json layout_;
};

TEST_F(ZooSceneContentTest, LoadsWithoutComplaintsAndEveryTemplateItUsesResolves) {
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "dwy_9");
    EXPECT_TRUE(problems_.empty()) << problems_.front();
    // Templates placed by the scene itself (the game adds its run-time parts later).
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& n) {
        if (n.contains("prefab")) {
            EXPECT_NE(engine::Resources::LoadTemplate(n["prefab"].get<std::string>()), nullptr)
                << n["prefab"];
        }
        for (const auto& c : n.value("children", nlohmann::json::array()))
            walk(c);
    };
    const nlohmann::json scene = ReadJson("content/scenes/dwy_9.scene.json");
    for (const auto& root : scene["roots"])
        walk(root);
    // The coin fly effect of the main page starts named timers in the zoo scene.
    EXPECT_NE(TimerMgr::Instance(), nullptr);
}

// Everything the game finds by name or path in the loaded zoo scene.
TEST_F(ZooSceneContentTest, EveryNodeTheGameLooksUpIsThere) {
    struct Lookup {
        std::string path;
        std::string source;
    };
    std::vector<Lookup> lookups = {
        {"Camera", "game-load state 2: the scene registry's camera"},
        {"LittleZoo", "game-load state 2: the parent of the enclosures"},
        {"ParckingSencePos", "game-load state 2: the car-park mount"},
        {"camer_range", "zoo camera: hidden once the zoo has loaded"},
        {"camer_range/cross_point", "zoo camera wake"},
        {"camer_range/try_point", "zoo camera wake"},
        {"camer_range/moveto_point", "zoo camera wake"},
    };
    for (const char* range : {"editor_pos_range", "game_pos_range"})
        for (const char* corner : {"leftdown", "leftup", "rightup", "rightdown"})
            lookups.push_back({std::string("camer_range/") + range + "/" + corner, "zoo camera SetRange"});
    // Paths inside templates the game loads at run time: the exit area ("end", resource EndPartResID)
    // and the enclosure copies under LittleZoo, named by their id.
    auto inRunTimePart = [](const std::string& p) {
        return p.starts_with("end/") || (p.starts_with("LittleZoo/") && std::isdigit(p[10]));
    };
    int fromTables = 0;
    for (const Config::ContentReference& r : Config::ContentReferences().sceneNodePaths) {
        if (inRunTimePart(r.value)) continue;
        lookups.push_back({r.value, r.source});
        ++fromTables;
    }
    // Eight gate nodes and eight barriers from the ticket table, and the constants' scene nodes.
    EXPECT_GE(fromTables, 16 + 10);
    for (const Lookup& l : lookups)
        EXPECT_NE(GameObject::Find(l.path), nullptr) << l.path << " (" << l.source << ")";

    // The showcase pages switch these children of the camera object on and off.
    for (const char* child : {"main_camera", "RotationCamera", "AnimalShowCamera", "AnimalShowCamera/Plane"})
        EXPECT_NE(GameObject::Find("Camera")->transform()->Find(child), nullptr) << "Camera/" << child;
}

TEST_F(ZooSceneContentTest, NodesStandWhereTheLayoutPutsThem) {
    int checked = 0;
    for (const auto& [path, pos] : layout_["nodes"].items()) {
        Transform* t = FindPath(path);
        ASSERT_NE(t, nullptr) << path;
        const Vector3 want = V3(pos);
        const Vector3 got = t->position();
        EXPECT_NEAR(got.x, want.x, 1e-3) << path;
        EXPECT_NEAR(got.y, want.y, 1e-3) << path;
        EXPECT_NEAR(got.z, want.z, 1e-3) << path;
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(layout_["nodes"].size()));
    EXPECT_GT(checked, 40);
}

// A new game has gate 0 open: its booth shows and its barrier is gone; the other seven are closed
// until bought. Each booth's free-place sign shows 8, the sign of an empty queue.
TEST_F(ZooSceneContentTest, GatesStartWithOnlyTheFirstOpen) {
    int gate = 0;
    for (const auto& [key, row] : Config::ticketConfig::getInstace().AllData) {
        const std::string what = "gate " + key + " (" + row->prohibitroute + ")";
        GameObject* marker = GameObject::Find(row->prohibitroute);
        ASSERT_NE(marker, nullptr) << what;
        Transform* barrier = marker->transform()->Find("jinzhitongxing");
        Transform* booth = marker->transform()->Find("damen_shoufei");
        ASSERT_NE(barrier, nullptr) << what;
        ASSERT_NE(booth, nullptr) << what;
        EXPECT_EQ(barrier->gameObject()->activeSelf(), gate != 0) << what;
        EXPECT_EQ(booth->gameObject()->activeSelf(), gate == 0) << what;
        ExpectDigitWheel(booth->Find("gewei"), row->maxnumofperqueue + 1, row->maxnumofperqueue, what);
        // The gate's node is the head of its queue.
        GameObject* head = GameObject::Find(row->sceneobjectpath);
        ASSERT_NE(head, nullptr) << what;
        const auto& lane = layout_["gateLanes"][gate];
        EXPECT_EQ(lane["gate"].get<int>(), gate + 1);
        EXPECT_NEAR((head->transform()->position() - V3(lane["head"])).magnitude(), 0.0f, 1e-3f) << what;
        ++gate;
    }
    EXPECT_EQ(gate, 8);
}

TEST_F(ZooSceneContentTest, CarParkSignHasTenDigitsPerPlaceShowingZero) {
    const auto& g = Config::globalConfig::getInstace();
    for (const std::string& path : {g.ParkingNumber0, g.ParkingNumber1}) {
        GameObject* digit = GameObject::Find(path);
        ASSERT_NE(digit, nullptr) << path;
        ExpectDigitWheel(digit->transform(), 10, 0, path);
    }
}

// A tap is routed by the name of the object whose collider the ray meets: the car park and the gates
// carry theirs on the named object itself, and nothing else in the scene can take a tap.
TEST_F(ZooSceneContentTest, TapsOnTheBuildingsReachTheirNamedColliders) {
    const auto& g = Config::globalConfig::getInstace();
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    Transform* rig = GameObject::Find("Camera")->transform();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    int colliders = 0;
    ForEachObject(
        [&](GameObject* go) { colliders += static_cast<int>(go->GetComponents<engine::Collider>().size()); });
    EXPECT_EQ(colliders, 2);
    for (const std::string& name : {g.ParkingButton, g.StationButton}) {
        GameObject* building = GameObject::Find(name);
        ASSERT_NE(building, nullptr) << name;
        auto* box = building->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr) << name;
        // The camera over the building; taps at its middle and towards both ends across the screen.
        rig->set_position(building->transform()->TransformPoint(box->center()));
        for (float across : {-0.3f, 0.0f, 0.3f}) {
            const Vector3 local = box->center() + Vector3{0, 0, across * box->size().z};
            const Vector3 screen = cam->WorldToScreenPoint(building->transform()->TransformPoint(local));
            ASSERT_TRUE(screen.x >= 0 && screen.x <= w && screen.y >= 0 && screen.y <= h)
                << name << " " << across;
            engine::RaycastHit hit;
            ASSERT_TRUE(engine::Physics::Raycast(cam->ScreenPointToRay(screen), hit))
                << name << " " << across;
            EXPECT_EQ(hit.collider->gameObject()->name(), name) << across;
        }
    }
    // Open ground takes no tap.
    rig->set_position(V3(layout_["camera"]["editorInitPos"]));
    EXPECT_FALSE(engine::Physics::Raycast(cam->ScreenPointToRay({w * 0.5f, h * 0.5f, 0})));
}

// The zoo camera stands on the ground at the point it looks at; the view it draws is the layout's
// and reaches everything on screen, tall things included.
TEST_F(ZooSceneContentTest, TheMainCameraIsTheZooCameraLookingAsTheLayoutSays) {
    const auto& cam = layout_["camera"];
    engine::Camera* main = engine::Camera::main();
    ASSERT_NE(main, nullptr);
    GameObject* rig = GameObject::Find("Camera");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(main->gameObject(), rig->transform()->Find("main_camera")->gameObject());
    EXPECT_EQ(engine::Camera::allCameras().size(), 1u) << "the showcase cameras start switched off";
    EXPECT_TRUE(main->orthographic());
    EXPECT_FLOAT_EQ(main->orthographicSize(), cam["maxOrthographicSize"].get<float>());
    const Vector3 wantForward = engine::Quaternion::Euler(V3(cam["rotationEuler"])) * Vector3::forward();
    EXPECT_NEAR((main->transform()->forward() - wantForward).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((main->transform()->position() - V3(cam["editorInitPos"])).magnitude(), 0.0f, 1e-4f);

    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    auto groundAt = [&](float sx, float sy) {
        engine::Ray r = main->ScreenPointToRay({sx, sy, 0});
        float t = -r.origin.y / r.direction.y;
        return r.origin + r.direction * t;
    };
    EXPECT_NEAR((groundAt(w / 2, h / 2) - V3(cam["editorInitPos"])).magnitude(), 0.0f, 1e-2f);
    for (auto [sx, sy] : {std::pair{0.0f, 0.0f}, {w, 0.0f}, {0.0f, h}, {w, h}}) {
        for (float height : {0.0f, 20.0f}) {
            Vector3 p = groundAt(sx, sy) + Vector3{0, height, 0};
            float depth = main->WorldToViewportPoint(p).z;
            EXPECT_GE(depth, main->nearClipPlane()) << sx << "," << sy << " at height " << height;
            EXPECT_LE(depth, main->farClipPlane()) << sx << "," << sy << " at height " << height;
        }
    }
}

TEST_F(ZooSceneLoadTest, StartUpScenesLoadWithACameraThatClearsTheScreen) {
    for (const char* name : {"Start", "Loading"}) {
        problems_.clear();
        Load(name);
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), name);
        EXPECT_TRUE(problems_.empty()) << name << ": " << problems_.front();
        engine::Camera* cam = engine::Camera::main();
        ASSERT_NE(cam, nullptr) << name;
        EXPECT_EQ(cam->clearFlags(), engine::CameraClearFlags::SolidColor) << name;
    }
}

}  // namespace
