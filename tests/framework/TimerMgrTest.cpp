/*
 * Steps the engine in fixed frames and compares the game times at which timer callbacks fire. A
 * new timer first sits in a waiting list; the next frame moves it to the active list and can fire
 * it in that same frame. Its duration counts from the moment it was added, not from when it
 * joined. Removal by name is also deferred, through a list of its own. Times are compared exactly,
 * which works because the frame times are sums of binary fractions.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "framework/TimerMgr.h"

namespace {

// A fresh world with one TimerMgr; frames of 0.25 s (exact in binary, below the delta clamp).
class TimerMgrFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SingletonRegistry::DestroyAll();
        // Keeps the deliberate callback failure out of the test output. The hook below still sees
        // it and counts only exceptions.
        engine::Debug::SetStderrFilter([](engine::LogType) { return false; });
        hook_ = engine::Debug::AddLogHook([this](const std::string&, const std::string&, engine::LogType t) {
            if (t == engine::LogType::Exception) ++exceptions;
        });
        mgr = engine::GameObject::Create("Timers")->AddComponent<TimerMgr>();
    }
    void TearDown() override {
        // The time scale is global and the due cases change it, so it is put back for the next
        // test.
        engine::Time::set_timeScale(1.0f);
        engine::SingletonRegistry::DestroyAll();
        // The hook captures this fixture, so it must be gone before the fixture is destroyed.
        engine::Debug::RemoveLogHook(hook_);
        engine::Debug::SetStderrFilter(nullptr);
    }
    void Frames(int n, double dt = 0.25) {
        for (int i = 0; i < n; ++i)
            engine::Engine::Get().Step(dt);
    }
    // A callback that records the game time it fired at.
    TimerMgr::TimerManagerHandler Record(std::vector<float>& into) {
        // Holds the vector by reference, so the vector has to outlive the timer.
        return [&into] { into.push_back(engine::Time::time()); };
    }

    TimerMgr* mgr = nullptr;
    int exceptions = 0;

  private:
    int hook_ = 0;
};

struct DueCase {
    std::string name;
    float seconds;
    float timeScale;
    std::vector<float> fired;  // game times, over 8 frames after the add at t = 0.25
};

class TimerMgrDue : public TimerMgrFixture, public ::testing::WithParamInterface<DueCase> {};

TEST_P(TimerMgrDue, FiresOnceInTheFirstFrameAtOrPastTheDuration) {
    const DueCase& c = GetParam();
    engine::Time::set_timeScale(c.timeScale);
    Frames(1);
    const float addedAt = engine::Time::time();
    std::vector<float> fired;
    ASSERT_TRUE(mgr->AddTimer("DelayHide", c.seconds, Record(fired)));
    Frames(8);
    EXPECT_EQ(fired, c.fired) << "added at " << addedAt;
}

// With "PointSix" the timer is added at 0.25 and due at 0.85, so it fires at 1.0, the first frame
// past that. A zero duration still waits for the next frame, 0.5. At half time scale a frame is
// worth 0.125: added at 0.125, due and fired at 0.625.
INSTANTIATE_TEST_SUITE_P(Cases, TimerMgrDue,
                         ::testing::Values(DueCase{"PointSix", 0.6f, 1.0f, {1.0f}},
                                           DueCase{"ExactlyOnAFrame", 0.5f, 1.0f, {0.75f}},
                                           DueCase{"Zero", 0.0f, 1.0f, {0.5f}},
                                           DueCase{"HalfTimeScale", 0.5f, 0.5f, {0.625f}},
                                           DueCase{"LongerThanTheRun", 5.0f, 1.0f, {}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TimerMgrFixture, SameNameTwiceWhileWaitingKeepsTheSecondCall) {
    std::vector<float> first, second;
    ASSERT_TRUE(mgr->AddTimer("A", 0.25f, Record(first)));
    // The first "A" has not joined yet, so this call replaces it. One timer joins, and it fires at
    // 0.75, counted from the add at time 0.
    ASSERT_TRUE(mgr->AddTimer("A", 0.75f, Record(second)));
    // Still waiting to join: not found by name.
    EXPECT_FALSE(mgr->Destroy("X"));
    EXPECT_FALSE(mgr->Destroy("A"));
    Frames(1);
    EXPECT_EQ(mgr->m_TimerList.size(), 1u);
    Frames(6);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<float>{0.75f});
}

TEST_F(TimerMgrFixture, RefusesEmptyNameAndNegativeDuration) {
    std::vector<float> fired;
    EXPECT_FALSE(mgr->AddTimer("", 0.5f, Record(fired)));
    EXPECT_FALSE(mgr->AddTimer("neg", -1.0f, Record(fired)));
    EXPECT_TRUE(mgr->m_AddTimerList.empty());
    Frames(4);
    EXPECT_TRUE(fired.empty());
}

TEST_F(TimerMgrFixture, HeldTimerWaitsAndResumeMovesItsEndLater) {
    std::vector<float> fired;
    Frames(1);                                   // t = 0.25
    mgr->AddTimer("hold", 0.5f, Record(fired));  // due at 0.75
    Frames(1);                                   // t = 0.5, joined
    ASSERT_EQ(mgr->m_TimerList.size(), 1u);
    TimerMgr::Timer& t = *mgr->m_TimerList[0];
    t.Break();
    Frames(4);  // t = 1.5
    EXPECT_TRUE(fired.empty());
    // The end moves by the time held: from 0.75 by 1.0 s to 1.75. At t = 1.5 that leaves 0.25 s.
    t.Resume();  // held for 1.0 s
    EXPECT_FLOAT_EQ(t.TimeLeft(), 0.25f);
    Frames(3);
    EXPECT_EQ(fired, std::vector<float>{1.75f});
}

TEST_F(TimerMgrFixture, DestroyByNameRemovesAnActiveTimerBeforeItFires) {
    std::vector<float> fired;
    mgr->AddTimer("gone", 0.5f, Record(fired));
    Frames(1);
    // Destroy only schedules the removal, so the timer is still found by the second call. It is
    // due in the very next frame, at 0.5, which means removals must be handled before timers fire.
    EXPECT_TRUE(mgr->Destroy("gone"));
    EXPECT_TRUE(mgr->Destroy("gone"));  // scheduled once however often asked
    EXPECT_EQ(mgr->m_DestroyTimerList.size(), 1u);
    Frames(4);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(mgr->m_TimerList.empty());
    EXPECT_FALSE(mgr->Destroy("gone"));
}

TEST_F(TimerMgrFixture, FinishedOneShotRemovesItselfNotTheFirstOfItsName) {
    std::vector<float> longOne, shortOne;
    mgr->AddTimer("X", 1.0f, Record(longOne));  // due at 1.0
    Frames(1);                                  // t = 0.25, joined
    // The first "X" is already active, so this one does not replace it and both run. The short one
    // ends at 0.5; a removal by name would take the long one, listed first, and it would never
    // reach 1.0.
    mgr->AddTimer("X", 0.25f, Record(shortOne));
    Frames(8);
    EXPECT_EQ(shortOne, std::vector<float>{0.5f});
    EXPECT_EQ(longOne, std::vector<float>{1.0f});
    EXPECT_TRUE(mgr->m_TimerList.empty());
}

TEST_F(TimerMgrFixture, ThrowingCallbackEndsTheStepAndFiresOnlyOnce) {
    int throwsCalled = 0;
    std::vector<float> after;
    mgr->AddTimer("bad", 0.25f, [&] {
        ++throwsCalled;
        throw std::runtime_error("callback failed");
    });
    mgr->AddTimer("good", 0.25f, Record(after));
    // The exception abandons the rest of the manager's step, so "good" is not reached until the
    // next frame, at 0.5. "bad" must already count as finished by then, or it would throw again
    // each frame and keep "good" from firing.
    Frames(1);  // both due at 0.25; "bad" is listed first
    EXPECT_EQ(throwsCalled, 1);
    EXPECT_TRUE(after.empty());
    EXPECT_EQ(exceptions, 1);
    Frames(3);
    EXPECT_EQ(after, std::vector<float>{0.5f});
    EXPECT_EQ(throwsCalled, 1);
}

TEST_F(TimerMgrFixture, CallbackMayAddTimers) {
    std::vector<float> chained;
    // The callback adds to the waiting list, not to the active list being walked, so adding a
    // timer while others fire does not disturb the loop.
    mgr->AddTimer("first", 0.0f, [&] { mgr->AddTimer("second", 0.25f, Record(chained)); });
    Frames(4);
    // Fired at 0.25, the new timer joins at 0.5 and is due then.
    EXPECT_EQ(chained, std::vector<float>{0.5f});
}

TEST_F(TimerMgrFixture, RepeatingTimerFiresOncePerFrameAndStopsAfterItsCount) {
    // Built by hand to set the mode, count and arguments directly, then pushed onto the waiting
    // list as an added timer would be.
    auto t = std::make_shared<TimerMgr::Timer>();
    t->m_Name = "rep";
    t->m_Mode = TimerMgr::TIMER_MODE::REPEAT;
    t->m_duration = 0.1f;  // shorter than a frame: no catching up
    t->m_Times = 3;
    t->m_Manger = mgr;
    t->m_Args = {std::any(7)};
    std::vector<float> fired;
    std::vector<int> args;
    t->m_TimerEvent = Record(fired);
    t->m_TimerArgsEvent = [&](const std::vector<std::any>& a) {
        // any_cast needs the exact type stored, here int; another type would throw
        // std::bad_any_cast inside the callback.
        args.push_back(std::any_cast<int>(a.at(0)));
    };
    mgr->m_AddTimerList.push_back(t);
    Frames(6);
    EXPECT_EQ(fired, (std::vector<float>{0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(args, (std::vector<int>{7, 7, 7}));
    EXPECT_TRUE(mgr->m_TimerList.empty());
    // The test's own shared_ptr keeps the timer alive after the manager lets go of it, so the
    // counter can be read: it is back at 0 after the third firing.
    EXPECT_EQ(t->m_CurrentTimes, 0);
}

TEST_F(TimerMgrFixture, InstanceFindsTheSceneServiceAndDuplicatesRemoveThemselves) {
    EXPECT_EQ(TimerMgr::Instance(), mgr);
    // A second service placed during a frame removes itself at the end of that frame.
    engine::Ref<TimerMgr> secondRef;
    mgr->AddTimer("spawn", 0.0f, [&] {
        secondRef = engine::GameObject::Create("More")->AddComponent<TimerMgr>();
        EXPECT_TRUE(secondRef);
        EXPECT_EQ(TimerMgr::Instance(), mgr);
    });
    Frames(1);
    // The Ref turns false once its component is destroyed. Only the duplicate component goes; the
    // object "More" that held it stays in the scene.
    EXPECT_FALSE(secondRef);
    EXPECT_NE(engine::GameObject::Find("More"), nullptr);
    EXPECT_EQ(TimerMgr::Instance(), mgr);

    engine::Object::Destroy(mgr->gameObject());
    Frames(1);
    EXPECT_EQ(TimerMgr::Instance(), nullptr);
    // Never created by the lookup; a new one in the scene is found.
    TimerMgr* third = engine::GameObject::Create("Again")->AddComponent<TimerMgr>();
    EXPECT_EQ(TimerMgr::Instance(), third);
}

}  // namespace
