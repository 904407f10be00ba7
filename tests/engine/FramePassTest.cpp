// What the frame passes must keep however they find the components that run: registration order,
// Start before the first Update, and changes made during a pass seen by the components it has not
// reached yet.
#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Object.h"

using namespace engine;
using enginetest::Recorder;
using ::testing::ElementsAreArray;

namespace {

class FramePassTest : public enginetest::EngineTest {
  public:
    // Objects A, B, P/C (C under P) and D, each with a recorder, woken in that order and run
    // through one frame.
    void Build() {
        for (const char* name : {"A", "B", "P", "D"})
            objects[name] = GameObject::Create(name);
        objects["C"] = GameObject::Create("C", objects["P"]->transform());
        for (const char* name : {"A", "B", "C", "D"})
            recorders[name] = objects[name]->AddComponent<Recorder>();
        Frames(1);
        Take();
    }
    std::map<std::string, GameObject*> objects;
    std::map<std::string, Recorder*> recorders;
};

TEST_F(FramePassTest, ChangesDuringAPassReachTheComponentsItHasNotCalledYet) {
    struct Case {
        const char* label;
        // Run from A's Update on the second frame (0) and on the third (1).
        std::function<void(FramePassTest&, int frame)> during;
        std::vector<std::string> second;
        std::vector<std::string> third;
    };
    auto onlyOn = [](int wanted, std::function<void(FramePassTest&)> f) {
        return [wanted, f](FramePassTest& t, int frame) {
            if (frame == wanted) f(t);
        };
    };
    const std::vector<Case> cases = {
        {"a later behaviour disabled is skipped",
         onlyOn(0, [](FramePassTest& t) { t.recorders["B"]->set_enabled(false); }),
         {"A.Update", "B.OnDisable", "C.Update", "D.Update"},
         {"A.Update", "C.Update", "D.Update"}},
        {"an earlier one disabled has had its turn",
         onlyOn(0, [](FramePassTest& t) { t.recorders["A"]->set_enabled(false); }),
         {"A.Update", "A.OnDisable", "B.Update", "C.Update", "D.Update"},
         {"B.Update", "C.Update", "D.Update"}},
        {"a parent deactivated takes its child out",
         onlyOn(0, [](FramePassTest& t) { t.objects["P"]->SetActive(false); }),
         {"A.Update", "C.OnDisable", "B.Update", "D.Update"},
         {"A.Update", "B.Update", "D.Update"}},
        {"a parent switched off and on again before the child's turn",
         onlyOn(0,
                [](FramePassTest& t) {
                    t.objects["P"]->SetActive(false);
                    t.objects["P"]->SetActive(true);
                }),
         {"A.Update", "C.OnDisable", "C.OnEnable", "B.Update", "C.Update", "D.Update"},
         {"A.Update", "B.Update", "C.Update", "D.Update"}},
        {"a destroyed component is not called",
         onlyOn(0, [](FramePassTest& t) { Object::Destroy(t.recorders["C"]); }),
         {"A.Update", "B.Update", "D.Update", "C.OnDisable", "C.OnDestroy"},
         {"A.Update", "B.Update", "D.Update"}},
        {"an object destroyed goes at the end of the frame",
         onlyOn(0, [](FramePassTest& t) { Object::Destroy(t.objects["B"]); }),
         {"A.Update", "B.Update", "C.Update", "D.Update", "B.OnDisable", "B.OnDestroy"},
         {"A.Update", "C.Update", "D.Update"}},
        {"re-enabled the next frame it keeps its place",
         [](FramePassTest& t, int frame) { t.recorders["B"]->set_enabled(frame == 1); },
         {"A.Update", "B.OnDisable", "C.Update", "D.Update"},
         {"A.Update", "B.OnEnable", "B.Update", "C.Update", "D.Update"}},
        {"a parent back on the next frame: its child keeps its place",
         [](FramePassTest& t, int frame) { t.objects["P"]->SetActive(frame == 1); },
         {"A.Update", "C.OnDisable", "B.Update", "D.Update"},
         {"A.Update", "C.OnEnable", "B.Update", "C.Update", "D.Update"}},
        {"a component added during the pass waits for the next frame",
         onlyOn(0, [](FramePassTest& t) { t.objects["B"]->AddComponent<Recorder>(); }),
         {"A.Update", "B.Awake", "B.OnEnable", "B.Update", "C.Update", "D.Update"},
         {"B.Start", "A.Update", "B.Update", "C.Update", "D.Update", "B.Update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Engine::Reset();
        objects.clear();
        recorders.clear();
        Build();
        int frame = 0;
        recorders["A"]->onUpdate = [&](Recorder&) { c.during(*this, frame); };
        Frames(1);
        EXPECT_THAT(Take(), ElementsAreArray(c.second));
        frame = 1;
        Frames(1);
        EXPECT_THAT(Take(), ElementsAreArray(c.third));
    }
}

TEST_F(FramePassTest, StartComesBeforeTheFirstUpdateWhenEverItIsEnabled) {
    GameObject* go = GameObject::Create("X");
    auto* late = go->AddComponent<Recorder>();
    late->set_enabled(false);
    GameObject* waker = GameObject::Create("W");
    waker->AddComponent<Recorder>()->onUpdate = [late](Recorder&) { late->set_enabled(true); };
    Take();
    Frames(1);
    // Enabled during the pass: its Start waits for the next frame's starts, then it runs.
    EXPECT_THAT(Take(), ElementsAreArray({"W.Start", "W.Update", "X.OnEnable"}));
    Frames(1);
    EXPECT_THAT(Take(), ElementsAreArray({"X.Start", "X.Update", "W.Update"}));
}

// A pooled copy switched off with its parent and back on again runs as before, in its place.
TEST_F(FramePassTest, AReactivatedCopyRunsLikeAFreshOneInItsPlace) {
    GameObject* pool = GameObject::Create("pool");
    GameObject* original = GameObject::Create("copy", pool->transform());
    original->AddComponent<Recorder>();
    GameObject* after = GameObject::Create("after");
    after->AddComponent<Recorder>();
    Frames(1);
    Take();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        pool->SetActive(false);
        Frames(2);
        EXPECT_THAT(Take(), ElementsAreArray({"copy.OnDisable", "after.Update", "after.Update"}));
        pool->SetActive(true);
        Frames(1);
        EXPECT_THAT(Take(), ElementsAreArray({"copy.OnEnable", "copy.Update", "after.Update"}));
    }
    // Moved out of the pool to the root: still in its place.
    original->transform()->SetParent(nullptr);
    Frames(1);
    EXPECT_THAT(Take(), ElementsAreArray({"copy.Update", "after.Update"}));
}

}  // namespace
