/*
 * Checks that work queued from any thread waits for a frame and then runs on the main thread. The
 * tests fill the queue with Enqueue, step frames through the fixture, and read what the actions
 * recorded in local variables.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "EngineTestSupport.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class MainThreadDispatcherTest : public enginetest::EngineTest {};

TEST_F(MainThreadDispatcherTest, ActionsFromOtherThreadsRunOnTheMainThreadNextFrame) {
    std::thread::id mainId = std::this_thread::get_id();
    std::atomic<int> ran{0};
    // Has no lock: the workers only queue the actions that append to it, and those actions run one
    // after another on the main thread.
    std::vector<std::thread::id> where;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < 250; ++i)
                MainThreadDispatcher::Enqueue([&] {
                    where.push_back(std::this_thread::get_id());
                    ++ran;
                });
        });
    // All 4 x 250 = 1000 actions are queued once the joins return, so one frame must run every one
    // of them.
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(ran.load(), 0) << "nothing runs until a frame drains the queue";
    Frames(1);
    EXPECT_EQ(ran.load(), 1000);
    for (auto id : where)
        EXPECT_EQ(id, mainId);
}

TEST_F(MainThreadDispatcherTest, ActionQueuedByAnActionWaitsForTheNextFrameAndThrowsAreContained) {
    std::vector<int> frames;
    MainThreadDispatcher::Enqueue([&] {
        frames.push_back(Time::frameCount());
        MainThreadDispatcher::Enqueue([&] { frames.push_back(Time::frameCount()); });
    });
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("sdk callback failed"); });
    MainThreadDispatcher::Enqueue([&] { frames.push_back(-1); });
    Frames(2);
    // Frame 1 runs the outer action, the throwing one and the -1 in queue order; the nested action
    // runs in frame 2.
    EXPECT_THAT(frames, ::testing::ElementsAre(1, -1, 2));
    EXPECT_EQ(CountLogs(LogType::Exception), 1);
}

}  // namespace
