// What an object answers about its place in the hierarchy (active in it, the scene it lives in)
// after each kind of change, and which components the frame passes reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

using namespace engine;

namespace {

class HierarchyStateTest : public enginetest::EngineTest {};

// Counts its frame calls; some kinds say they take none.
class FrameCounter : public MonoBehaviour {
  public:
    int starts = 0;
    int updates = 0;
    bool takes = true;
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++updates; }
    bool takesFrameUpdates() const override { return takes; }
};

TEST_F(HierarchyStateTest, ActiveInHierarchyFollowsEveryChange) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a->transform());
    GameObject* c = GameObject::Create("c", b->transform());
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    struct Step {
        const char* what;
        void (*change)(GameObject* a, GameObject* b, GameObject* c, GameObject* off);
        bool b, c;
    };
    const std::vector<Step> steps = {
        {"all on", [](GameObject*, GameObject*, GameObject*, GameObject*) {}, true, true},
        {"root off", [](GameObject* a, GameObject*, GameObject*, GameObject*) { a->SetActive(false); }, false,
         false},
        {"middle off, root on",
         [](GameObject* a, GameObject* b, GameObject*, GameObject*) {
             a->SetActive(true);
             b->SetActive(false);
         },
         false, false},
        {"leaf moved out to the root",
         [](GameObject*, GameObject*, GameObject* c, GameObject*) { c->transform()->SetParent(nullptr); },
         false, true},
        {"leaf under an inactive root",
         [](GameObject*, GameObject*, GameObject* c, GameObject* off) {
             c->transform()->SetParent(off->transform());
         },
         false, false},
        {"that root on, middle on",
         [](GameObject*, GameObject* b, GameObject*, GameObject* off) {
             off->SetActive(true);
             b->SetActive(true);
         },
         true, true},
        {"leaf back under the middle, root off",
         [](GameObject* a, GameObject* b, GameObject* c, GameObject*) {
             c->transform()->SetParent(b->transform());
             a->SetActive(false);
         },
         false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change(a, b, c, off);
        EXPECT_EQ(b->activeInHierarchy(), s.b);
        EXPECT_EQ(c->activeInHierarchy(), s.c);
    }
}

TEST_F(HierarchyStateTest, TheSceneIsTheOneOfTheRootNowAboveTheObject) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    Scene* active = SceneManager::GetActiveScene();
    EXPECT_EQ(child->scene(), active);
    Object::DontDestroyOnLoad(root);
    EXPECT_EQ(child->scene(), Engine::Get().persistentScene());
    // Out to the root it stays in the scene it was in; under an object of the active scene it
    // lives there.
    child->transform()->SetParent(nullptr);
    EXPECT_EQ(child->scene(), Engine::Get().persistentScene());
    GameObject* other = GameObject::Create("other");
    child->transform()->SetParent(other->transform());
    EXPECT_EQ(child->scene(), active);
    EXPECT_EQ(root->scene(), Engine::Get().persistentScene());
    // A template held by the resources is in no scene, and neither are its children.
    GameObject* tmpl = Resources::LoadTemplate("prefabs/Sub/Crate");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_FALSE(tmpl->isLive());
    for (Transform* t : tmpl->GetComponentsInChildren<Transform>(true))
        EXPECT_FALSE(t->gameObject()->isLive());
}

TEST_F(HierarchyStateTest, FramePassesReachOnlyActiveComponentsThatTakeThem) {
    GameObject* host = GameObject::Create("host");
    auto* takes = GameObject::Create("takes", host->transform())->AddComponent<FrameCounter>();
    // A kind is asked whether it takes frame updates when it wakes.
    GameObject* quietObject = GameObject::Create("quiet");
    quietObject->SetActive(false);
    auto* quiet = quietObject->AddComponent<FrameCounter>();
    quiet->takes = false;
    quietObject->SetActive(true);
    Frames(2);
    EXPECT_EQ(takes->starts, 1);
    EXPECT_EQ(takes->updates, 4);
    EXPECT_EQ(quiet->starts, 1) << "Start still comes to every component";
    EXPECT_EQ(quiet->updates, 0);

    host->SetActive(false);
    Frames(2);
    EXPECT_EQ(takes->updates, 4);
    takes->transform()->SetParent(nullptr);
    Frames(1);
    EXPECT_EQ(takes->updates, 6);
}

}  // namespace
