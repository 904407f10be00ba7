/*
 * Tests how coroutines started on a ScriptBehaviour are resumed by the engine's frame loop. A
 * routine runs inside StartCoroutine up to its first wait; after that Frames() advances time and
 * resumes it when the wait is over. Routines record their steps through Mark(), so the trace shows
 * both the order and the frame of each step.
 */
#include <gmock/gmock.h>

#include "EngineTestSupport.h"
#include "engine/core/Time.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

class RoutineTest : public enginetest::EngineTest {
  public:
    struct Host : ScriptBehaviour {};
    Host* host = nullptr;
    std::vector<std::string> trace;
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    // Appends the step with its frame number, such as "b@1" for step b in frame 1.
    void Mark(const std::string& s) { trace.push_back(s + "@" + std::to_string(Time::frameCount())); }
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOncePerFrame) {
    // The fixture is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // own frame, while captures live in the lambda object, which is gone once this statement ends.
    host->StartCoroutine([](RoutineTest* t) -> Routine {
        t->Mark("a");
        co_await NextFrame{};
        t->Mark("b");
        co_await NextFrame{};
        t->Mark("c");
    }(this));
    EXPECT_THAT(trace, ElementsAre("a@0"));
    Frames(3);
    EXPECT_THAT(trace, ElementsAre("a@0", "b@1", "c@2"));
    // Finished routines must leave the engine's list, not just stop running.
    EXPECT_EQ(Engine::Get().runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, TimedWaitsUseScaledOrUnscaledTime) {
    Time::set_timeScale(0.5f);
    host->StartCoroutine([](RoutineTest* t) -> Routine {
        co_await WaitForSeconds{0.5f};  // 1 s of real time at half speed
        t->Mark("scaled");
    }(this));
    host->StartCoroutine([](RoutineTest* t) -> Routine {
        co_await WaitForSecondsRealtime{0.5f};
        t->Mark("real");
    }(this));
    Frames(14, 1.0 / 30.0);  // 0.47 s real, 0.23 s game time
    EXPECT_TRUE(trace.empty());
    Frames(2, 1.0 / 30.0);  // 0.53 s real
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0].substr(0, 4), "real");
    Frames(13, 1.0 / 30.0);  // 0.97 s real, 0.48 s game time
    EXPECT_EQ(trace.size(), 1u);
    // Now 32 frames, 1.07 s real and 0.53 s game time, so the scaled wait of 0.5 s has ended.
    Frames(3, 1.0 / 30.0);
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[1].substr(0, 6), "scaled");
}

TEST_F(RoutineTest, WaitUntilOperationAndNestedRoutines) {
    bool flag = false;
    auto op = std::make_shared<AsyncOperation>();
    host->StartCoroutine([](RoutineTest* t, bool* flag, std::shared_ptr<AsyncOperation> op) -> Routine {
        co_await WaitUntil{[flag] { return *flag; }};
        t->Mark("until");
        co_await WaitFor(op);
        t->Mark("op");
        co_await [](RoutineTest* t) -> Routine {
            t->Mark("child");
            co_await NextFrame{};
            t->Mark("child-end");
        }(t);
        t->Mark("parent-end");
    }(this, &flag, op));
    Frames(3);
    EXPECT_TRUE(trace.empty());
    // Set between frames 3 and 4, so the condition is first found true in frame 4.
    flag = true;
    Frames(1);
    EXPECT_THAT(trace, ElementsAre("until@4"));
    op->Complete();
    Frames(2);
    // A child starts in the frame in which it is awaited, and its parent continues in the frame in
    // which the child ends, so nesting costs no extra frame.
    EXPECT_THAT(trace, ElementsAre("until@4", "op@5", "child@5", "child-end@6", "parent-end@6"));
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    host->StartCoroutine([](RoutineTest* t) -> Routine {
        co_await NextFrame{};
        t->Mark("update");
        co_await EndOfFrame{};
        t->Mark("end");
    }(this));
    Frames(1);
    EXPECT_THAT(trace, ElementsAre("update@1", "end@1"));
}

TEST_F(RoutineTest, StoppedByHandleByHostDeactivationAndDestruction) {
    // The tag is taken by value and so lives in the coroutine's frame for as long as the loop
    // runs.
    auto loop = [](RoutineTest* t, std::string tag) -> Routine {
        for (;;) {
            t->Mark(tag);
            co_await NextFrame{};
        }
    };
    RoutineHandle h = host->StartCoroutine(loop(this, "h"));
    GameObject* other = GameObject::Create("Other");
    auto* host2 = other->AddComponent<Host>();
    host2->StartCoroutine(loop(this, "o"));
    Frames(1);
    host->StopCoroutine(h);
    other->SetActive(false);
    trace.clear();
    Frames(2);
    EXPECT_TRUE(trace.empty());
    host->StartCoroutine(loop(this, "x"));
    Object::Destroy(host->gameObject());
    // Clears the "x" recorded at the start, so any later entry would come from a routine that
    // outlived its host.
    trace.clear();
    Frames(2);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(Engine::Get().runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    host->StartCoroutine([](RoutineTest* t) -> Routine {
        // Waits first, so the exception is thrown from the frame loop and not inside
        // StartCoroutine.
        co_await NextFrame{};
        t->Mark("before-throw");
        throw std::runtime_error("boom");
    }(this));
    host->StartCoroutine([](RoutineTest* t) -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame{};
            t->Mark("ok");
        }
    }(this));
    Frames(3);
    EXPECT_EQ(CountLogs(LogType::Exception), 1);
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(), [](auto& s) { return s.rfind("ok", 0) == 0; }), 3);
}

TEST_F(RoutineTest, InactiveHostCannotStartRoutines) {
    host->gameObject()->SetActive(false);
    RoutineHandle h = host->StartCoroutine([](RoutineTest* t) -> Routine {
        t->Mark("never");
        co_return;
    }(this));
    // The handle is empty, the body never ran and one error was logged.
    EXPECT_FALSE(h);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(CountLogs(LogType::Error), 1);
}

}  // namespace
