#include <gtest/gtest.h>

#include <memory>

#include "ads/AdsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/services/AdsService.h"
#include "game/Presentation.h"
#include "game/core/boot/StateLoadAdNetwork.h"
#include "ui/UIPresentation.h"

namespace {

// Without an ad-unit key the rewarded preload fails; the start-up must still go on to state 6. A
// loaded ad is kept by the ads manager, which the program's presentation hands it to.
TEST(BootAdNetwork, FinishesWhetherOrNotTheRewardedAdLoads) {
    struct Case {
        const char* key;
        bool loaded;
    };
    for (Case c : {Case{"", false}, Case{"unit/0000000001", true}}) {
        engine::SingletonRegistry::DestroyAll();
        Presentation::Install(std::make_unique<UIPresentation>());
        AdsManager* ads = engine::GameObject::Create("LoadingMgr")->AddComponent<AdsManager>();
        ASSERT_EQ(AdsManager::Instance, ads);
        StateLoadAdNetwork state(nullptr);
        state._rewardedAdKey = c.key;
        state.Enter(StateLoadAdNetwork::kStateId);
        EXPECT_EQ(state.ChangeState(), Const::Invalid_Int);
        for (int i = 0; i < 3 && !state.isInited; ++i)
            engine::MainThreadDispatcher::Drain();
        EXPECT_TRUE(state.isInited) << c.key;
        EXPECT_EQ(ads->_rewardedAd.has_value(), c.loaded) << c.key;
        if (c.loaded) {
            EXPECT_EQ(ads->_rewardedAd->adUnitId, c.key);
        }
        EXPECT_EQ(state.ChangeState(), StateLoadAdNetwork::kNextStateId);
    }
    engine::SingletonRegistry::DestroyAll();
    EXPECT_EQ(AdsManager::Instance, nullptr);
}

}  // namespace

#include "engine/core/Engine.h"
#include "engine/services/AnalyticsService.h"
#include "game/core/boot/StateLoadAdMediation.h"
#include "game/core/boot/StateServerForGame.h"

namespace {

class BootRoutineStates : public testing::Test {
  protected:
    void SetUp() override { engine::SingletonRegistry::DestroyAll(); }
    void TearDown() override { engine::SingletonRegistry::DestroyAll(); }
    // Frames of 0.1 s until `done` or the cap; returns the frames stepped.
    template <class F>
    static int StepUntil(F done, int cap) {
        int frames = 0;
        while (!done() && frames < cap) {
            engine::Engine::Get().Step(0.1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(BootRoutineStates, WrapperStartUpTakesTwoSecondsOfRealTime) {
    StateLoadAdMediation state(nullptr);
    state.Enter(StateLoadAdNetwork::kNextStateId);
    int frames = StepUntil([&] { return state.isInited; }, 100);
    EXPECT_TRUE(state.isInited);
    EXPECT_TRUE(engine::AdsService::isInitialized());
    EXPECT_GE(frames, 19);
    EXPECT_LE(frames, 22);
    EXPECT_EQ(state.ChangeState(), StateLoadAdMediation::kNextStateId);
}

// With the analytics service started and no remote configuration the check waits its second and
// the 0.6 s, then compares the local version with itself: no update.
TEST_F(BootRoutineStates, VersionCheckWithoutRemoteConfigGoesToTheAdsWrapper) {
    engine::AnalyticsService::Initialize();
    StateServerForGame state(nullptr);
    state.Enter(Const::Invalid_Int);
    EXPECT_TRUE(state.convertConds.empty());
    int frames = StepUntil([&] { return state.isToStateLoadOrg; }, 100);
    ASSERT_TRUE(state.isToStateLoadOrg);
    EXPECT_GE(frames, 15);
    EXPECT_FALSE(state.IsNeedToUpdate());
    EXPECT_EQ(state.ChangeState(), StateServerForGame::kAdMediationStateId);
}

TEST_F(BootRoutineStates, VersionCheckWaitsForTheAnalyticsService) {
    StateServerForGame state(nullptr);
    state.Enter(Const::Invalid_Int);
    StepUntil([] { return false; }, 30);
    EXPECT_FALSE(state.isToStateLoadOrg);
    engine::AnalyticsService::Initialize();
    StepUntil([&] { return state.isToStateLoadOrg; }, 30);
    EXPECT_TRUE(state.isToStateLoadOrg);
}

}  // namespace
