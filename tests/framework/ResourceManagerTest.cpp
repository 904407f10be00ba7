/*
 * Checks how ResourceManager turns paths into engine objects, using a small tree of fixture
 * content. Synchronous loads, asynchronous loads and scene copies go through one manager instance,
 * so the tests watch its cache as much as the returned pointers. A path that gives nothing is
 * handled in two ways: template loads throw a fixed text, while typed loads return null and
 * remember the miss. The asynchronous tests step engine frames by hand, because an uncached load
 * delivers its result through a callback on a later frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "FrameworkContentSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Sprite.h"
#include "framework/ResourceManager.h"

namespace {

using fwtest::ContentTest;

// The path goes into the text exactly as the caller wrote it. The tests compare the whole string,
// so a change to its wording or punctuation in ResourceManager has to be repeated here.
std::string MissingText(const std::string& path) {
    return "资源异常" + path + ",请确认该资源是否存在?";
}

// The message of what `f` throws; fails the test when it throws nothing.
template <class F>
std::string ThrownText(F&& f) {
    // Another exception type is not caught here and escapes into the test body, where gtest
    // reports it as a failure.
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    // ADD_FAILURE does not end the test, so the empty string is still returned and compared by the
    // caller.
    ADD_FAILURE() << "nothing was thrown";
    return {};
}

class ResourceManagerTest : public ContentTest {
  protected:
    // The base set-up runs before the manager is fetched, so the instance is first asked for once
    // the fixture's own preparation is done.
    void SetUp() override {
        ContentTest::SetUp();
        rm = ResourceManager::GetInstance();
    }
    ResourceManager* rm = nullptr;
};

// Both spellings of the path must lead to the same template while still giving two separate
// objects.
TEST_F(ResourceManagerTest, SceneObjectsAreFreshCopiesOfOneTemplate) {
    engine::GameObject* a = rm->LoadSceneObject("prefabs/Fixture/Crate");
    engine::GameObject* b = rm->LoadSceneObject("Prefabs/FIXTURE/crate");  // paths match in any case
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    for (engine::GameObject* copy : {a, b}) {
        EXPECT_EQ(copy->name(), "Crate(Clone)");
        EXPECT_TRUE(copy->isLive());
        EXPECT_EQ(copy->transform()->position(), (engine::Vector3{3, 0, 4}));
        ASSERT_NE(copy->transform()->Find("Lid"), nullptr);
    }
    // Different "Lid" pointers show that children are copied too; a shallow copy would share them
    // between the two crates.
    EXPECT_NE(a->transform()->Find("Lid"), b->transform()->Find("Lid"));
    EXPECT_EQ(CountRoots("Crate(Clone)"), 2);
    // Moving one copy leaves the template, and so the next copy, untouched.
    a->transform()->set_position({9, 9, 9});
    EXPECT_EQ(rm->LoadSceneObject("prefabs/Fixture/Crate")->transform()->position(),
              (engine::Vector3{3, 0, 4}));
}

// Three calls per path make sure that a remembered miss throws again instead of returning null.
// "sounds/click" does exist, but as a sound, so asking for it as a scene object gives the same
// text as a path that does not exist.
TEST_F(ResourceManagerTest, MissingTemplateThrowsItsTextOnEveryCall) {
    const std::vector<std::string> paths = {"prefabs/Fixture/Nope", "prefabs/Nowhere/Car", "sounds/click"};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        for (int call = 0; call < 3; ++call)
            EXPECT_EQ(ThrownText([&] { rm->LoadSceneObject(path); }), MissingText(path)) << "call " << call;
    }
    // A failed load must not leave a half-made object behind in the active scene.
    EXPECT_EQ(engine::Engine::Get().activeScene()->rootCount(), 0);
}

TEST_F(ResourceManagerTest, LoadObjectGivesTheAssetOfItsKindOrNothing) {
    using Load = std::function<engine::Object*(ResourceManager&, const std::string&)>;
    // T is deduced from the type of the pointer argument, whose value is never used, so a null
    // cast is enough to pick the asset type. The result hides T behind one signature, which lets
    // loads of different kinds share a table.
    auto as = []<class T>(T*) -> Load {
        return [](ResourceManager& r, const std::string& p) -> engine::Object* { return r.LoadObject<T>(p); };
    };
    const Load text = as(static_cast<engine::TextAsset*>(nullptr));
    const Load sound = as(static_cast<engine::AudioClip*>(nullptr));
    const Load tmpl = as(static_cast<engine::GameObject*>(nullptr));
    struct Case {
        const char* path;
        Load load;
        bool found;
    };
    // The order of the rows matters, because they run against one manager and its cache. The fifth
    // row expects null since "configs/note" was stored as a text by the first row, and a typed
    // load does not hand out an asset of another kind.
    const std::vector<Case> cases =
        {
            {"configs/note", text, true},          {"CONFIGS/Note", text, true},
            {"sounds/click", sound, true},         {"sounds/missing", sound, false},
            {"configs/note", sound, false},  // cached as a text by the first case
            {"prefabs/Fixture/Crate", tmpl, true},
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::Object* first = nullptr;
        EXPECT_NO_THROW(first = c.load(*rm, c.path));
        EXPECT_EQ(first != nullptr, c.found);
        // The same pointer must come back on the second load. For a miss this compares null with
        // null, and the IsCached check below is what shows that the miss was stored.
        EXPECT_EQ(c.load(*rm, c.path), first) << "served from the cache";
        EXPECT_TRUE(rm->IsCached(c.path));
    }
    auto* note = rm->LoadObject<engine::TextAsset>("configs/note");
    ASSERT_NE(note, nullptr);
    EXPECT_NE(note->text().find("fixture text"), std::string::npos);
    EXPECT_EQ(rm->LoadObject<engine::AudioClip>("sounds/missing"), nullptr);
    // The misses above are ordinary answers: they neither throw nor add an entry to errors.
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
}

TEST_F(ResourceManagerTest, AsyncLoadOfCachedPathCallsBackBeforeReturning) {
    // This synchronous load fills the cache, which is what makes the asynchronous call below
    // answer at once.
    auto* clip = rm->LoadObject<engine::AudioClip>("sounds/click");
    ASSERT_NE(clip, nullptr);
    std::vector<engine::AudioClip*> got;
    rm->LoadObjectAsync<engine::AudioClip>("sounds/click", [&](engine::AudioClip* c) { got.push_back(c); });
    // No frame is stepped between the call and this check, so the callback must have run inside
    // LoadObjectAsync.
    EXPECT_EQ(got, std::vector<engine::AudioClip*>{clip});
    // A path cached as missing answers at once too, with nothing.
    rm->LoadObject<engine::AudioClip>("sounds/none");
    rm->LoadObjectAsync<engine::AudioClip>("sounds/none", [&](engine::AudioClip* c) { got.push_back(c); });
    EXPECT_EQ(got, (std::vector<engine::AudioClip*>{clip, nullptr}));
}

// A path that exists and one that does not must behave alike: nothing happens during the call,
// then one callback arrives, with null for the missing path.
TEST_F(ResourceManagerTest, AsyncLoadOfUncachedPathCallsBackOnALaterFrameOnce) {
    struct Case {
        const char* path;
        bool found;
    };
    for (const Case& c : {Case{"sounds/bgm", true}, Case{"sounds/silence", false}}) {
        SCOPED_TRACE(c.path);
        int calls = 0;
        engine::Object* got = nullptr;
        rm->LoadObjectAsync(c.path, typeid(engine::AudioClip), [&](engine::Object* a) {
            ++calls;
            got = a;
        });
        EXPECT_EQ(calls, 0);
        // Starting a load does not mark the path as cached; that happens when the load finishes.
        EXPECT_FALSE(rm->IsCached(c.path));
        int frames = 0;
        // The limit of ten frames turns a callback that never arrives into a failed check instead
        // of an endless loop.
        while (calls == 0 && frames < 10) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(calls, 1);
        EXPECT_GE(frames, 1);
        EXPECT_EQ(got != nullptr, c.found);
        // For "sounds/silence" both sides are null, so there this shows only that a synchronous
        // load agrees with the callback.
        EXPECT_EQ(rm->LoadObject(c.path, typeid(engine::AudioClip)), got) << "stored in the cache";
        // Further frames give a routine that was wrongly left running the chance to call back a
        // second time.
        Frames(3);
        EXPECT_EQ(calls, 1);
    }
    // The routines ran on the persistent routine host.
    EXPECT_NE(engine::GameObject::Find("RoutineRunner"), nullptr);
}

TEST_F(ResourceManagerTest, OverlappingLoadsOfOnePathKeepTheFirstCachedAsset) {
    // "sounds/both" is a sound and a text; which one the cache keeps shows who stored first.
    struct Case {
        const char* label;
        // Runs before the audio load is started, so whatever it does has a head start on that
        // load.
        std::function<void(ResourceManager&, std::vector<engine::Object*>&)> meanwhile;
        std::type_index kept;
    };
    const std::vector<Case> cases = {
        {"nothing else", [](ResourceManager&, std::vector<engine::Object*>&) {}, typeid(engine::AudioClip)},
        {"a synchronous text load",
         [](ResourceManager& r, std::vector<engine::Object*>&) {
             r.LoadObject<engine::TextAsset>("sounds/both");
         },
         typeid(engine::TextAsset)},
        {"an asynchronous text load started first",
         [](ResourceManager& r, std::vector<engine::Object*>& got) {
             r.LoadObjectAsync("sounds/both", typeid(engine::TextAsset),
                               [&got](engine::Object* a) { got.push_back(a); });
         },
         typeid(engine::TextAsset)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case needs an empty cache and a fresh engine, or the asset kept by the previous
        // case would decide the result. The manager is destroyed after SetUp stored it in rm, so
        // the loop fetches it again as r and leaves rm alone.
        engine::Engine::Reset();
        engine::Engine::Get();
        engine::Application::set_contentPath(std::string(ZOO_SOURCE_DIR) +
                                             "/tests/framework/fixtures/content");
        engine::Resources::Rescan();
        ResourceManager::DestroyInstance();
        ResourceManager& r = *ResourceManager::GetInstance();
        // The third case keeps a reference to this vector in its callback, so it has to outlive
        // the frames stepped below.
        std::vector<engine::Object*> got;
        c.meanwhile(r, got);
        r.LoadObjectAsync("sounds/both", typeid(engine::AudioClip),
                          [&](engine::Object* a) { got.push_back(a); });
        Frames(4);
        // This overload returns what the cache holds even when its type differs from the one asked
        // for: in the last two cases an AudioClip is requested and the TextAsset comes back. The
        // templated LoadObject gives null in that situation.
        engine::Object* cached = r.LoadObject("sounds/both", typeid(engine::AudioClip));
        ASSERT_NE(cached, nullptr);
        EXPECT_EQ(std::type_index(typeid(*cached)), c.kept);
        // Without this check the loop below would pass without testing anything if no callback had
        // run.
        ASSERT_FALSE(got.empty());
        for (engine::Object* a : got)
            EXPECT_EQ(a, cached) << "every caller gets the asset the cache kept";
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(ResourceManagerTest, SpriteFromTemplate) {
    engine::Sprite* sprite = ResourceManager::LoadSpriteFromTemplate("prefabs/Fixture/Icon");
    ASSERT_NE(sprite, nullptr);
    // The template yields the shared named sprite itself, not a copy of it.
    EXPECT_EQ(sprite, engine::Sprite::Named("UIAtlas/Fixture/Coin"));
    // These two templates must fail with the same text as a path that cannot be found, so callers
    // have one error to handle.
    for (const std::string path : {"prefabs/Fixture/NoIcon", "prefabs/Fixture/Bare"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ThrownText([&] { ResourceManager::LoadSpriteFromTemplate(path); }), MissingText(path));
    }
}

}  // namespace
