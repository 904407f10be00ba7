/*
 * Tests the order in which the engine calls component events, how long objects live and how scenes
 * are swapped. The tests create objects directly or load a scene, run some frames with Frames,
 * then read the recorded event names with Take. Take also empties the record, so a bare Take call
 * drops set-up events before the step under test. Ref handles tell whether an object is still
 * alive after its raw pointer has become unusable. Many tests turn on when Object::Destroy acts:
 * within a frame it waits for the frame's end, outside one it acts at once.
 */
#include <gmock/gmock.h>

#include "EngineTestSupport.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

using namespace engine;
using enginetest::Recorder;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

class LifecycleTest : public enginetest::EngineTest {};

// Two frames give one Start and two Updates, so Start belongs to the first frame and not to
// AddComponent.
TEST_F(LifecycleTest, AddComponentWakesAtOnceAndStartsBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("X");
    go->AddComponent<Recorder>();
    EXPECT_THAT(Take(), ElementsAre("X.Awake", "X.OnEnable"));
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("X.Start", "X.Update", "X.Update"));
}

TEST_F(LifecycleTest, SceneLoadWakesEverythingBeforeAnyStart) {
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    Frames(1);  // the swap happens at the end of this frame
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
    EXPECT_THAT(Take(),
                ElementsAre("A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable", "B.Awake", "B.OnEnable"));
    // All three Starts come before the first Update, so an Update can rely on what other objects
    // set up in Start.
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("A.Start", "A1.Start", "B.Start", "A.Update", "A1.Update", "B.Update"));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenActivated) {
    SceneManager::LoadScene("First");
    Frames(2);
    Take();
    GameObject* hidden = nullptr;
    // The root list includes inactive objects, which makes it the way to reach one that Find
    // passes over.
    for (GameObject* r : SceneManager::GetActiveScene()->GetRootGameObjects())
        if (r->name() == "Hidden") hidden = r;
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr) << "Find sees only active objects";
    hidden->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("Hidden.Awake", "Hidden.OnEnable"));
    // Awake and OnEnable have already run inside SetActive, whereas Start waits for this frame.
    Frames(1);
    auto ev = Take();
    // The scene's other recorders update in the same frame, so the test looks for a single event
    // instead of matching the whole list.
    EXPECT_NE(std::find(ev.begin(), ev.end(), "Hidden.Start"), ev.end());
    hidden->SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("Hidden.OnDisable"));
    Frames(1);
    auto after = Take();
    EXPECT_EQ(std::count(after.begin(), after.end(), "Hidden.Update"), 0);
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdateAndStartsWhenEnabled) {
    GameObject* go = GameObject::Create("X");
    auto* r = go->AddComponent<Recorder>();
    // Switching the component off before any frame has run holds back its Start as well as its
    // updates. Start is postponed, not lost: it comes in the first frame after the component is
    // enabled.
    r->set_enabled(false);
    Take();
    Frames(2);
    EXPECT_TRUE(Take().empty());
    r->set_enabled(true);
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("X.OnEnable", "X.Start", "X.Update"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameIdempotentAndClearsRefs) {
    GameObject* go = GameObject::Create("X");
    GameObject* child = GameObject::Create("Y", go->transform());
    child->AddComponent<Recorder>();
    // The request comes from inside Update, so the frame is still running and the object must stay
    // usable until the frame ends.
    go->AddComponent<Recorder>()->onUpdate = [go](Recorder&) {
        Object::Destroy(go);
        Object::Destroy(go);  // twice in the same frame
    };
    // The handles have to be made before the frame, because go and child point to destroyed
    // objects after it.
    Ref<GameObject> ref(go), childRef(child);
    Frames(1);  // Start/Update, destroy at end of frame
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    auto ev = Take();
    // Two requests in one frame still lead to a single OnDestroy, and the child gets its own
    // through the parent.
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "X.OnDestroy"), 1);
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "Y.OnDestroy"), 1);
    // Y still updated in the frame its parent was destroyed: the destroy waits for the frame's end.
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "Y.Update"), 1);
    EXPECT_EQ(GameObject::Find("X"), nullptr);
    // A further frame without events shows that no second destroy was left waiting.
    Frames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyComponentKeepsObject) {
    GameObject* go = GameObject::Create("X");
    auto* r = go->AddComponent<Recorder>();
    // The handle is taken while r is valid, since r must not be dereferenced once Destroy has
    // returned.
    Ref<Recorder> ref(r);
    Take();
    Object::Destroy(r);  // outside a frame: done at once
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    // An enabled component is disabled before it is destroyed, so clean-up done in OnDisable also
    // runs on this path.
    EXPECT_THAT(Take(), ElementsAre("X.OnDisable", "X.OnDestroy"));
}

// Handles keep reading as gone once their object's place in the liveness table is reused, and
// stay right for objects far apart in it.
TEST_F(LifecycleTest, RefsOfDestroyedObjectsStayNullWhenTheirPlacesAreReused) {
    GameObject* first = GameObject::Create("First");
    Ref<GameObject> firstRef(first);
    Ref<Transform> firstTransform(first->transform());
    // The slots are copied before the destroy because first cannot be read afterwards. Both the
    // object and its transform hold one, so two places become free.
    const std::uint32_t freed[] = {first->liveKey().slot, first->transform()->liveKey().slot};
    Object::Destroy(first);
    ASSERT_FALSE(firstRef);
    // The places just freed are the next ones handed out.
    GameObject* second = GameObject::Create("Second");
    Ref<GameObject> secondRef(second);
    // Which of the two freed places the new object receives is left open; it matters that it is
    // one of them, since otherwise the checks on the old handles would prove nothing.
    EXPECT_THAT(freed, ::testing::Contains(second->liveKey().slot));
    EXPECT_FALSE(firstRef);
    EXPECT_FALSE(firstTransform);
    EXPECT_TRUE(secondRef);

    // Enough objects to need more than one block of the table.
    constexpr int kMany = 9000;
    std::vector<GameObject*> many;
    std::vector<Ref<GameObject>> refs;
    for (int i = 0; i < kMany; ++i) {
        many.push_back(GameObject::Create("M"));
        refs.emplace_back(many.back());
    }
    // Destroying the even indices frees places spread over the whole range, 4500 objects out of
    // 9000, with a live neighbour beside each gap.
    for (int i = 0; i < kMany; i += 2)
        Object::Destroy(many[static_cast<size_t>(i)]);
    std::vector<Ref<GameObject>> again;
    for (int i = 0; i < kMany / 2; ++i)
        again.emplace_back(GameObject::Create("N"));
    // The 4500 new objects must not revive an old handle: refs[0] stays null and refs[1] stays
    // set, and so on by parity.
    for (int i = 0; i < kMany; ++i)
        EXPECT_EQ(static_cast<bool>(refs[static_cast<size_t>(i)]), i % 2 == 1) << i;
    for (const auto& r : again)
        EXPECT_TRUE(r);
    EXPECT_FALSE(Ref<GameObject>());
    EXPECT_TRUE(secondRef);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    GameObject* go = GameObject::Create("X");
    Ref<GameObject> ref(go);
    // The delay lies between the two checks: 20 frames make about 0.33 s, short of 0.5 s, and 40
    // frames make about 0.67 s, past it.
    Object::Destroy(go, 0.5f);
    Frames(20);  // ~0.33 s
    EXPECT_TRUE(ref);
    Frames(20);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneLoad) {
    SceneManager::LoadScene("First");
    Frames(1);
    GameObject* keep = GameObject::Create("Keeper");
    keep->AddComponent<Recorder>();
    Object::DontDestroyOnLoad(keep);
    Ref<GameObject> keepRef(keep);
    // A is an ordinary object of the first scene and serves as the counterpart to the keeper: the
    // same load must destroy it.
    Ref<GameObject> a(GameObject::Find("A"));
    ASSERT_TRUE(a);
    Take();
    SceneManager::LoadScene("Second");
    Frames(1);
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(a);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_NE(GameObject::Find("C"), nullptr);
    auto ev = Take();
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "Keeper.OnDestroy"), 0);
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "A.OnDestroy"), 1);
}

TEST_F(LifecycleTest, AsyncSceneLoadCompletesOnALaterFrame) {
    auto op = SceneManager::LoadSceneAsync("Second");
    ASSERT_NE(op, nullptr);
    int completedAt = -1;
    // The start value of -1 would remain if the callback never ran, so the later check covers both
    // that it ran and in which frame.
    op->OnCompleted([&](AsyncOperation&) { completedAt = Time::frameCount(); });
    EXPECT_FALSE(op->isDone());
    // One frame is not enough for the asynchronous load: the operation is still open and the old
    // scene is still the active one.
    Frames(1);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(SceneManager::GetActiveScene()->name(), "Second");
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(completedAt, 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
}

// The two calls report refusal differently, by false and by a null operation, so callers of the
// asynchronous form must test the pointer before using it.
TEST_F(LifecycleTest, UnknownSceneIsRefused) {
    EXPECT_FALSE(SceneManager::LoadScene("NoSuchScene"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("NoSuchScene"), nullptr);
    EXPECT_GE(CountLogs(LogType::Error), 1);
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndFramesGoOn) {
    GameObject* go = GameObject::Create("Thrower");
    int calls = 0;
    go->AddComponent<Recorder>()->onUpdate = [&](Recorder&) {
        ++calls;
        throw std::runtime_error("资源异常x");
    };
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Recorder>();
    Take();
    Frames(2);
    // The count of two shows that a throwing behaviour is called again in the next frame and is
    // not switched off.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(CountLogs(LogType::Exception), 2);
    auto ev = Take();
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "Other.Update"), 2) << "the frame goes on after the throw";
    bool found = false;
    // The message is searched for its non-ASCII text, which has to reach the log with its bytes
    // unchanged.
    for (auto& l : logs)
        if (l.type == LogType::Exception && l.text.find("资源异常x") != std::string::npos) found = true;
    EXPECT_TRUE(found);
}

TEST_F(LifecycleTest, ApplicationEventsReachActiveBehaviours) {
    // No frame is run in this test, so the events must arrive within the Notify and Broadcast
    // calls themselves.
    struct Listener : ScriptBehaviour {
        std::vector<std::string> got;
        void OnApplicationPause(bool p) override { got.push_back(p ? "pause" : "resume"); }
        void OnApplicationFocus(bool f) override { got.push_back(f ? "focus" : "blur"); }
        void OnApplicationQuit() override { got.push_back("quit"); }
    };
    auto* l = GameObject::Create("L")->AddComponent<Listener>();
    Application::NotifyPause(true);
    Application::NotifyFocus(false);
    Application::NotifyFocus(false);  // no change, no event
    Application::NotifyFocus(true);
    Engine::Get().BroadcastQuit();
    EXPECT_THAT(l->got, ElementsAre("pause", "blur", "focus", "quit"));
}

}  // namespace

namespace {

// Asks for its own destruction while AddComponent is still running, the earliest moment at which a
// component can do so.
class SelfDestroying : public engine::ScriptBehaviour {
  public:
    void Awake() override { engine::Object::Destroy(this); }
};

TEST_F(LifecycleTest, ComponentDestroyingItselfInAwakeOutsideAFrame) {
    engine::GameObject* go = engine::GameObject::Create("X");
    auto* c = go->AddComponent<SelfDestroying>();
    engine::Ref<SelfDestroying> ref(c);
    EXPECT_FALSE(ref) << "gone once AddComponent returns";
    EXPECT_EQ(go->GetComponent<SelfDestroying>(), nullptr);
    // A frame is run afterwards to take the update loop past the object whose component is already
    // gone.
    Frames(1);
}

}  // namespace

namespace {

// Destroys its own object when it is destroyed itself.
class TakesHostAlong : public engine::ScriptBehaviour {
  public:
    void OnDestroy() override { engine::Object::Destroy(gameObject()); }
};

TEST_F(LifecycleTest, OnDestroyThatDestroysItsHostOutsideAFrame) {
    engine::GameObject* go = engine::GameObject::Create("Host");
    auto* c = go->AddComponent<TakesHostAlong>();
    engine::Ref<engine::GameObject> ref(go);
    // The component is still being destroyed when its OnDestroy asks for the host, which owns that
    // same component. The host must be gone by the time this outer call returns.
    engine::Object::Destroy(c);
    EXPECT_FALSE(ref);
}

// Reset has to cope with OnDestroy handlers that call Destroy during the teardown, both for an
// ordinary object and for one kept across scene loads.
TEST_F(LifecycleTest, ResetWithOnDestroyThatDestroysIsQuiet) {
    engine::GameObject::Create("Host")->AddComponent<TakesHostAlong>();
    engine::Object::DontDestroyOnLoad(engine::GameObject::Create("Kept")->AddComponent<TakesHostAlong>());
    engine::Engine::Reset();
    EXPECT_EQ(engine::GameObject::Find("Host"), nullptr);
}

}  // namespace
