/*
 * Checks how content becomes objects: resources are looked up by path, templates are copied into
 * live objects, and scenes or JSON nodes are built and placed. Templates stay dormant and shared,
 * while copies wake and can change on their own. Recorder components carry sample fields and log
 * their events, which Take returns, so a test can tell what woke and how often.
 */
#include <gmock/gmock.h>

#include "EngineTestSupport.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

using namespace engine;
using enginetest::Recorder;
using ::testing::ElementsAre;

namespace {

class ContentTest : public enginetest::EngineTest {};

TEST_F(ContentTest, ResourcePathsAreCaseInsensitiveAndCached) {
    struct Case {
        const char* path;
        bool found;
    };
    // Letter case and a leading slash make no difference, but the whole path must match: a
    // shortened name or a bare folder finds nothing.
    for (Case c : std::vector<Case>{{"prefabs/Sub/Crate", true},
                                    {"PREFABS/sub/crate", true},
                                    {"/prefabs/Sub/Crate", true},
                                    {"prefabs/Sub/Crat", false},
                                    {"prefabs/Sub", false}}) {
        EXPECT_EQ(Resources::LoadTemplate(c.path) != nullptr, c.found) << c.path;
    }
    // Both spellings must give the very same object, not two equal ones, so the cache cannot
    // depend on how the path was written.
    EXPECT_EQ(Resources::LoadTemplate("prefabs/sub/CRATE"), Resources::LoadTemplate("prefabs/Sub/Crate"));
    TextAsset* data = Resources::LoadText("Configs/data");
    ASSERT_NE(data, nullptr);
    EXPECT_NE(data->text().find("42"), std::string::npos);
}

TEST_F(ContentTest, TemplatesAreNotLiveAndDoNotWake) {
    GameObject* t = Resources::LoadTemplate("prefabs/Sub/Crate");
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->isLive());
    // Runs a frame to show that a template stays asleep even when the engine updates. Its fields
    // are filled in from content all the same.
    Frames(1);
    EXPECT_TRUE(Take().empty());
    auto* r = t->GetComponent<Recorder>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->label, "crate");
    EXPECT_EQ(r->value, 7);
    EXPECT_FALSE(r->awakeCalled());
}

TEST_F(ContentTest, InstantiateDeepCopiesWithCloneName) {
    GameObject* t = Resources::LoadTemplate("prefabs/Sub/Crate");
    // Points the template at its own child, to test below that a copy refers to its own lid and
    // not to the template's.
    t->GetComponent<Recorder>()->target = Ref<GameObject>(t->transform()->Find("Lid")->gameObject());
    GameObject* parent = GameObject::Create("Holder");
    GameObject* a = Engine::Get().Instantiate(t, parent->transform(), false);
    GameObject* b = Engine::Get().Instantiate(t, nullptr, false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Crate(Clone)");
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->isLive());
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    EXPECT_EQ(a->transform()->childCount(), 2);
    Transform* lid = a->transform()->Find("Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->gameObject()->GetComponent<Recorder>()->label, "lid");
    EXPECT_FALSE(a->transform()->Find("Inner")->gameObject()->activeSelf());
    auto* r = a->GetComponent<Recorder>();
    EXPECT_EQ(r->value, 7);
    EXPECT_EQ(r->target.get(), lid->gameObject()) << "a reference inside the tree points at the copy";
    // The holder is at the origin and the local values match the template's, so being given a
    // parent must not alter them.
    EXPECT_EQ(a->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(a->transform()->localScale(), Vector3(2, 2, 2));
    // Changing the copy leaves the template alone.
    r->value = 99;
    lid->set_localPosition({9, 9, 9});
    EXPECT_EQ(t->GetComponent<Recorder>()->value, 7);
    EXPECT_EQ(t->transform()->Find("Lid")->localPosition(), Vector3(0, 1, 0));
    // Both copies woke (crate and lid each, twice).
    auto ev = Take();
    // Two copies were made, so each name logs two Awake events. A count of three would mean that
    // the template had woken as well.
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "Crate(Clone).Awake"), 2);
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "Lid.Awake"), 2);
}

TEST_F(ContentTest, InstantiateOfSceneObjectCopiesItsWorldPlacement) {
    GameObject* p = GameObject::Create("P");
    p->transform()->set_position({10, 0, 0});
    GameObject* o = GameObject::Create("O", p->transform());
    o->transform()->set_localPosition({1, 0, 0});
    // The copy has no parent, so the parent's offset has to be worked into its position: 10 + 1 =
    // 11.
    GameObject* copy = Engine::Get().Instantiate(o, nullptr, false);
    EXPECT_EQ(copy->name(), "O(Clone)");
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    EXPECT_EQ(copy->transform()->position(), Vector3(11, 0, 0));
}

TEST_F(ContentTest, ScenePlacesTemplatesWithOverrides) {
    SceneManager::LoadScene("Second");
    // The loaded scene is looked at only after a frame has run.
    Frames(1);
    GameObject* f = GameObject::Find("FromTemplate");
    ASSERT_NE(f, nullptr);
    // The scene overrides the position, which is (1, 2, 3) in the template, while the scale of 2
    // is inherited.
    EXPECT_EQ(f->transform()->localPosition(), Vector3(5, 0, 0));
    EXPECT_EQ(f->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_NE(GameObject::Find("FromTemplate/Lid"), nullptr);
    EXPECT_NE(GameObject::Find("/FromTemplate/Lid"), nullptr);
    // The path runs from parent to child, so the same names in reverse order find nothing.
    EXPECT_EQ(GameObject::Find("/Lid/FromTemplate"), nullptr);
}

TEST_F(ContentTest, AsyncResourceLoadCompletesOnALaterFrame) {
    auto req = Resources::LoadAsync<GameObject>("prefabs/sub/crate");
    auto missing = Resources::LoadAsync<GameObject>("prefabs/none");
    // The request must stay open until a frame has run, even though the template may already be
    // cached.
    EXPECT_FALSE(req->isDone());
    Frames(1);
    EXPECT_TRUE(req->isDone());
    EXPECT_EQ(req->asset(), Resources::LoadTemplate("prefabs/Sub/Crate"));
    EXPECT_TRUE(missing->isDone());
    // A path that does not exist also completes, with a null asset, so code waiting on isDone does
    // not hang.
    EXPECT_EQ(missing->asset(), nullptr);
}

TEST_F(ContentTest, UnknownComponentTypeIsReportedAndSkipped) {
    nlohmann::json node = {{"name", "N"},
                           {"components", {{{"type", "NoSuchThing"}}, {{"type", "Recorder"}}}}};
    auto go = Engine::Get().Place(Engine::Get().BuildDetached(node, "test"), nullptr);
    // The unknown type comes first in the list, so finding the Recorder shows that loading went on
    // past it, with a single error logged.
    EXPECT_NE(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(CountLogs(LogType::Error), 1);
}

}  // namespace
