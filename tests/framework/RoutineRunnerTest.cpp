/*
 * Checks that coroutines started through RoutineRunner run on one persistent host object, survive
 * scene changes and can be stopped one by one. The routines write to counters or a log owned by
 * the test, and the test steps frames and compares the totals. Because a routine runs to its first
 * wait inside Run, each count is one higher than the number of frames stepped since.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkContentSupport.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "framework/RoutineRunner.h"

namespace {

using fwtest::ContentTest;

// The count goes up before each wait, so a routine that has seen n frames shows n + 1. The
// coroutine keeps a reference to ticks and has no end of its own.
engine::Routine CountFrames(int& ticks) {
    for (;;) {
        ++ticks;
        co_await engine::NextFrame{};
    }
}

// Notes the frame at each point it reaches.
engine::Routine Steps(std::vector<std::string>& log) {
    log.push_back("start " + std::to_string(engine::Time::frameCount()));
    co_await engine::NextFrame{};
    log.push_back("next " + std::to_string(engine::Time::frameCount()));
    co_await RoutineRunner::EndOfFrame();
    log.push_back("end " + std::to_string(engine::Time::frameCount()));
    co_await RoutineRunner::EndOfFrame();
    log.push_back("end " + std::to_string(engine::Time::frameCount()));
}

using RoutineRunnerTest = ContentTest;

TEST_F(RoutineRunnerTest, HostIsMadeOnFirstUseAndPersists) {
    // Checked before the first Run, since that call is what creates the host.
    EXPECT_EQ(engine::GameObject::Find(RoutineRunner::HostName), nullptr);
    int ticks = 0;
    engine::RoutineHandle handle = RoutineRunner::Run(CountFrames(ticks));
    EXPECT_TRUE(handle);
    EXPECT_EQ(ticks, 1) << "runs up to its first wait at once";
    engine::GameObject* host = engine::GameObject::Find(RoutineRunner::HostName);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->scene(), engine::Engine::Get().persistentScene());
    EXPECT_NE(host->GetComponent<RoutineRunner>(), nullptr);

    int other = 0;
    RoutineRunner::Run(CountFrames(other));
    int hosts = 0;
    for (engine::GameObject* go : engine::Engine::Get().persistentScene()->GetRootGameObjects())
        hosts += go->name() == RoutineRunner::HostName;
    EXPECT_EQ(hosts, 1) << "later routines share the host";

    Frames(3);
    // One tick from Run plus three frames gives 4; the three frames after the scene change bring
    // it to 7.
    EXPECT_EQ(ticks, 4);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Other"));
    Frames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Other");
    EXPECT_EQ(engine::GameObject::Find(RoutineRunner::HostName), host) << "the host outlives scene loads";
    EXPECT_EQ(ticks, 7) << "and so do its routines";
    EXPECT_EQ(other, 7);
}

TEST_F(RoutineRunnerTest, StopEndsOneRoutineAndIgnoresAnEmptyHandle) {
    int stopped = 0;
    int kept = 0;
    engine::RoutineHandle handle = RoutineRunner::Run(CountFrames(stopped));
    RoutineRunner::Run(CountFrames(kept));
    Frames(2);
    RoutineRunner::Stop(handle);
    RoutineRunner::Stop(engine::RoutineHandle{});
    Frames(2);
    // The stopped routine has 1 + 2 = 3 ticks and then stands still, while the other goes on to 1
    // + 2 + 2 = 5. The empty handle therefore stopped nothing.
    EXPECT_EQ(stopped, 3);
    EXPECT_EQ(kept, 5);
}

TEST_F(RoutineRunnerTest, SharedEndOfFrameResumesLaterInTheSameFrame) {
    // Both calls must return the same object, so waiting for the end of a frame shares one wait
    // instruction.
    EXPECT_EQ(&RoutineRunner::EndOfFrame(), &RoutineRunner::EndOfFrame());
    std::vector<std::string> log;
    Frames(1);
    RoutineRunner::Run(Steps(log));
    Frames(3);
    // Read after the three frames, so the expected entries count backwards from it. With f = 4 the
    // log reads start 1, next 2, end 2, end 3.
    const int f = static_cast<int>(engine::Time::frameCount());
    // Started outside a frame; resumed on the next frame, then at the end of that frame and the
    // end of the one after.
    EXPECT_EQ(log,
              (std::vector<std::string>{"start " + std::to_string(f - 3), "next " + std::to_string(f - 2),
                                        "end " + std::to_string(f - 2), "end " + std::to_string(f - 1)}));
}

}  // namespace
