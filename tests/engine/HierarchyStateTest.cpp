// What an object answers about its place in the hierarchy (active in it, the scene it lives in)
// after each kind of change, and which components the frame passes reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

class HierarchyStateTest : public enginetest::EngineTest {};

// Counts its frame calls; some kinds say they take only some of the passes.
class FrameCounter : public ScriptBehaviour {
  public:
    int starts = 0;
    int updates = 0;
    int lateUpdates = 0;
    int fixedUpdates = 0;
    unsigned passes = kAllPasses;
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    void FixedUpdate() override { ++fixedUpdates; }
    unsigned framePasses() const override { return passes; }
};

// A counter asked for its passes when it wakes, with these passes.
FrameCounter* CounterTaking(const std::string& name, unsigned passes) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    auto* counter = go->AddComponent<FrameCounter>();
    counter->passes = passes;
    go->SetActive(true);
    return counter;
}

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

TEST_F(HierarchyStateTest, AColliderFindsTheRigidbodyNowAboveIt) {
    GameObject* car = GameObject::Create("car");
    GameObject* body = GameObject::Create("body", car->transform());
    auto* collider = body->AddComponent<BoxCollider>();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    auto* rigidbody = car->AddComponent<Rigidbody>();
    EXPECT_EQ(collider->attachedRigidbody(), rigidbody);
    GameObject* other = GameObject::Create("other");
    body->transform()->SetParent(other->transform());
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    body->transform()->SetParent(car->transform());
    EXPECT_EQ(collider->attachedRigidbody(), rigidbody);
    auto* own = body->AddComponent<Rigidbody>();
    EXPECT_EQ(collider->attachedRigidbody(), own);
    Object::Destroy(own);
    EXPECT_EQ(collider->attachedRigidbody(), rigidbody);
    // A copy finds its own.
    GameObject* copy = Engine::Get().Instantiate(car, nullptr, false);
    auto* copied = copy->transform()->Find("body")->gameObject()->GetComponent<BoxCollider>();
    EXPECT_EQ(copied->attachedRigidbody(), copy->GetComponent<Rigidbody>());
    EXPECT_NE(copied->attachedRigidbody(), rigidbody);
}

TEST_F(HierarchyStateTest, FramePassesReachOnlyActiveComponentsThatTakeThem) {
    GameObject* host = GameObject::Create("host");
    auto* all = GameObject::Create("all", host->transform())->AddComponent<FrameCounter>();
    FrameCounter* updateOnly = CounterTaking("updateOnly", Component::kUpdatePass);
    FrameCounter* none = CounterTaking("none", 0);
    // Three frames of 1/50 s: about one fixed step each.
    Frames(3, 0.02);
    EXPECT_EQ(all->starts, 1);
    EXPECT_EQ(all->updates, 3);
    EXPECT_EQ(all->lateUpdates, 3);
    EXPECT_GE(all->fixedUpdates, 2);
    EXPECT_EQ(updateOnly->updates, 3);
    EXPECT_EQ(updateOnly->lateUpdates + updateOnly->fixedUpdates, 0);
    EXPECT_EQ(none->starts, 1) << "Start still comes to every component";
    EXPECT_EQ(none->updates + none->lateUpdates + none->fixedUpdates, 0);

    host->SetActive(false);
    Frames(2, 0.02);
    EXPECT_EQ(all->updates, 3);
    all->transform()->SetParent(nullptr);
    Frames(1, 0.02);
    EXPECT_EQ(all->updates, 4);
    // Gone from the passes once destroyed, the others keep their turn.
    Object::Destroy(updateOnly->gameObject());
    Frames(1, 0.02);
    EXPECT_EQ(all->updates, 5);
    EXPECT_EQ(all->lateUpdates, 5);
}

// The answers are kept per object and passed down on each change: every object of a deep tree
// follows a change made anywhere above it, whichever way it was made.
TEST_F(HierarchyStateTest, AChangeAboveReachesEveryObjectBelow) {
    GameObject* top = GameObject::Create("top");
    GameObject* mid = GameObject::Create("mid", top->transform());
    std::vector<GameObject*> chain{top, mid};
    for (int i = 0; i < 6; ++i)
        chain.push_back(GameObject::Create("n" + std::to_string(i), chain.back()->transform()));
    auto* leafCounter = chain.back()->AddComponent<FrameCounter>();
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* other = GameObject::Create("other");
    auto allBelow = [&](size_t from, bool expected) {
        for (size_t i = from; i < chain.size(); ++i)
            if (chain[i]->activeInHierarchy() != expected) return false;
        return leafCounter->isActiveAndEnabled() == expected;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        bool active;  // of everything from `mid` down
    };
    const std::vector<Step> steps = {
        {"top off", [&] { top->SetActive(false); }, false},
        {"a switched-off inner object switched on under the inactive top",
         [&] {
             chain[4]->SetActive(false);
             chain[4]->SetActive(true);
         },
         false},
        {"top on", [&] { top->SetActive(true); }, true},
        {"mid moved under an inactive root", [&] { mid->transform()->SetParent(off->transform()); }, false},
        {"that root on", [&] { off->SetActive(true); }, true},
        {"that root off again", [&] { off->SetActive(false); }, false},
        {"mid moved out to the root of the scene", [&] { mid->transform()->SetParent(nullptr); }, true},
        {"mid moved under an active object", [&] { mid->transform()->SetParent(other->transform()); }, true},
        {"mid itself off", [&] { mid->SetActive(false); }, false},
        {"mid on, moved back under top",
         [&] {
             mid->SetActive(true);
             mid->transform()->SetParent(top->transform());
         },
         true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_TRUE(allBelow(1, s.active));
    }
    // A component switched off answers for itself only.
    leafCounter->set_enabled(false);
    EXPECT_FALSE(leafCounter->isActiveAndEnabled());
    EXPECT_TRUE(chain.back()->activeInHierarchy());
}

TEST_F(HierarchyStateTest, CopiesAndNewTransformKindsKeepTheirAnswers) {
    GameObject* root = GameObject::Create("root");
    GameObject* hidden = GameObject::Create("hidden", root->transform());
    GameObject* below = GameObject::Create("below", hidden->transform());
    hidden->SetActive(false);
    // A copy of an inactive subtree, placed under an active object, is inactive below its top.
    GameObject* copy = Engine::Get().Instantiate(hidden, root->transform(), false);
    EXPECT_FALSE(copy->activeInHierarchy());
    EXPECT_FALSE(copy->transform()->GetChild(0)->gameObject()->activeInHierarchy());
    copy->SetActive(true);
    EXPECT_TRUE(copy->transform()->GetChild(0)->gameObject()->activeInHierarchy());
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->scene(), root->scene());
    // A rect transform taking the place of the plain one keeps the children's answers.
    hidden->AddComponent<RectTransform>();
    EXPECT_FALSE(below->activeInHierarchy());
    hidden->SetActive(true);
    EXPECT_TRUE(below->activeInHierarchy());
    EXPECT_EQ(below->transform()->parent(), hidden->transform());
    // Moved to the scene kept across loads with its root, the whole subtree follows.
    Object::DontDestroyOnLoad(root);
    EXPECT_EQ(below->scene(), Engine::Get().persistentScene());
}

}  // namespace
