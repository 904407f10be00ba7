// The herd on touch: a tap sends the front animal and closes the column, a held touch sends one
// animal after another, the herd moves its target on once every living animal arrived, cars
// remove animals, the last one lost ends the level, and a level is won when the whole herd stands
// at the destination, with the reward paid.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/services/PlayerPrefs.h"
#include "framework/BigInteger.h"
#include "framework/Subscriptions.h"
#include "framework/messages/GameMessageDefine.h"
#include "minigame/CameraController.h"
#include "minigame/LevelData.h"
#include "minigame/LittleGameDefine.h"
#include "minigame/MiniGameSupport.h"
#include "minigame/MoveUtility.h"
#include "minigame/Reward.h"
#include "minigame/ToolEventName.h"
#include "minigame/UICompentEventName.h"

namespace minigametest {
namespace {

constexpr float kEps = 1e-3f;

class HerdTest : public MiniGameTest {
  protected:
    // A level without traffic: the car routines are stopped once it is built.
    void Quiet(int level) {
        Enter();
        Pick(level);
        Controller()->StopLastLevelCar();
    }
    static Animals* Of(engine::Transform* t) { return t->gameObject()->GetComponent<Animals>(); }
    static bool Settled() {
        const LittleController* c = Controller();
        const CameraController* cam = CameraController::GetInstance();
        return c->moveList.empty() && !c->isBusy && (cam == nullptr || !cam->isCameraMoving);
    }
    // Holds the touch until every waiting animal was sent, lets go and waits for the herd to
    // regroup at the target (or for the level to end).
    static void SendAllAndRegroup() {
        const int reached = Controller()->currentCheckPointIndex;
        Press();
        ASSERT_TRUE(StepUntil([] { return Controller()->currentAnimalsList.empty(); }, 5.0));
        Release();
        ASSERT_TRUE(StepUntil(
            [&] {
                const LittleController* c = Controller();
                return !c->isGameRunning || c->readyToEndGame || c->currentCheckPointIndex > reached;
            },
            5.0));
        ASSERT_TRUE(StepUntil([] { return !Controller()->isGameRunning || Settled(); }, 5.0));
    }
    // Raised events of the bus, counted.
    struct EndCounter {
        int fails = 0;
        int wins = 0;
        std::vector<Reward> rewards;
        void Fail() { ++fails; }
        void Win() { ++wins; }
        void OnReward(Reward r) { rewards.push_back(r); }
    };
};

TEST_F(HerdTest, ATapSendsTheFrontAnimalAndTheOthersStepUp) {
    Quiet(1);
    LittleController* c = Controller();
    const std::vector<engine::Transform*> herd = Herd();
    ASSERT_EQ(herd.size(), 5u);
    const engine::Vector3 start = c->gameStartPos;
    Tap();
    EXPECT_TRUE(Of(herd[0])->isBusy);
    EXPECT_EQ(c->currentAnimalsList.size(), 4u);
    ASSERT_TRUE(StepUntil([] { return Controller()->moveList.empty(); }, 3.0));
    Step(2);
    EXPECT_NEAR(herd[0]->position().z, c->checkPos[0].z, kEps) << "the front animal stops at the target";
    EXPECT_FALSE(Of(herd[0])->isBusy);
    for (size_t i = 1; i < herd.size(); ++i)
        EXPECT_NEAR(herd[i]->position().z, start.z - 2.0f * static_cast<float>(i - 1), kEps)
            << "animal " << i << " steps up one place";
    EXPECT_EQ(c->tempMoveGroupList.size(), 1u);
    EXPECT_EQ(c->currentCheckPointIndex, 0);
}

TEST_F(HerdTest, HoldingSendsOneAnimalAboutEveryTenthOfASecond) {
    Quiet(1);
    LittleController* c = Controller();
    std::vector<double> sentAt;
    Press();
    size_t waiting = c->currentAnimalsList.size();
    for (int frame = 0; frame < 60 && !c->currentAnimalsList.empty(); ++frame) {
        Step(1);
        if (c->currentAnimalsList.size() < waiting) {
            sentAt.push_back(engine::Time::timeAsDouble());
            waiting = c->currentAnimalsList.size();
        }
    }
    Release();
    ASSERT_EQ(sentAt.size(), 5u);
    for (size_t i = 2; i < sentAt.size(); ++i)
        EXPECT_NEAR(sentAt[i] - sentAt[i - 1], 0.1, 1.5 * kFrame) << i;
    ASSERT_TRUE(StepUntil([] { return Controller()->currentCheckPointIndex == 1; }, 3.0));
    // Every animal of the herd reached the first check point, in its own slot behind it.
    EXPECT_EQ(c->currentStartPos, c->checkPos[0]);
    EXPECT_EQ(c->currentEndPos, c->checkPos[1]);
    EXPECT_EQ(c->currentAnimalsList.size(), 5u);
    std::vector<float> zs;
    for (const auto& a : c->currentAnimalsList)
        zs.push_back(a->position().z);
    std::sort(zs.begin(), zs.end());
    for (size_t i = 0; i < zs.size(); ++i)
        EXPECT_NEAR(zs[i], c->checkPos[0].z - 2.0f * static_cast<float>(4 - i), kEps);
}

// The camera follows the herd's new start and its glide ends there, also where the place it
// glides to lies behind the origin.
TEST_F(HerdTest, TheCameraGlidesToTheNewStartAndStops) {
    Quiet(1);
    CameraController* cam = CameraController::GetInstance();
    ASSERT_NE(cam, nullptr);
    const float limit = cam->limitDis;
    const engine::Vector3 home = cam->cameraDefaultPos;
    EXPECT_NEAR(limit, Controller()->gameStartPos.z - home.z, kEps);
    SendAllAndRegroup();
    const float goal = Controller()->checkPos[0].z - limit;
    EXPECT_FALSE(cam->isCameraMoving);
    EXPECT_NEAR(cam->transform()->position().z, goal, kEps);
    EXPECT_NEAR(cam->transform()->position().y, home.y, kEps);
    // A second glide further on ends as well.
    SendAllAndRegroup();
    EXPECT_FALSE(cam->isCameraMoving);
    EXPECT_NEAR(cam->transform()->position().z, Controller()->checkPos[1].z - limit, kEps);
    // A place closer to the start than the camera's distance: the glide ends there too (it used
    // to run on for ever, aiming at the place's absolute value).
    const engine::Vector3 near{0.0f, 0.0f, limit / 2.0f};
    cam->MoveCameraToTarget(near);
    ASSERT_TRUE(StepUntil([&] { return !cam->isCameraMoving; }, 5.0));
    EXPECT_NEAR(cam->transform()->position().z, near.z - limit, kEps);
    EXPECT_LT(cam->transform()->position().z, 0.0f);
    cam->SetCameraToDefaultPos();
    EXPECT_EQ(cam->transform()->position(), home);
}

// Cars hit animals that walk, wait or have arrived; each counts once, leaves every list and the
// others are renumbered and retargeted.
TEST_F(HerdTest, AHitAnimalLeavesEveryListAndTheOthersCloseUp) {
    Quiet(1);
    LittleController* c = Controller();
    const std::vector<engine::Transform*> herd = Herd();
    // Three sent off, two waiting.
    Press();
    ASSERT_TRUE(StepUntil([] { return Controller()->currentAnimalsList.size() == 2; }, 2.0));
    Release();
    Step(1);
    ASSERT_GE(c->moveList.size(), 2u);
    engine::Transform* walking = c->moveList.back().get();
    engine::Transform* waiting = c->currentAnimalsList.back().get();
    auto spaceChecks = [] {
        const std::vector<Events>* list = EventManager::Find(ToolEventName::NeedCheckSpace);
        return list == nullptr ? 0 : static_cast<int>(list->size());
    };
    ASSERT_EQ(spaceChecks(), 5);
    EventManager::Trigger(ToolEventName::CarCollideEvent, walking->gameObject());
    EventManager::Trigger(ToolEventName::CarCollideEvent, walking->gameObject());  // twice: counted once
    EventManager::Trigger(ToolEventName::CarCollideEvent, waiting->gameObject());
    Step(1);
    EXPECT_EQ(c->currentAnimalsCount, 3);
    EXPECT_EQ(spaceChecks(), 3) << "a dead animal still takes part in the space checks";
    for (engine::Transform* dead : {walking, waiting}) {
        EXPECT_FALSE(dead->gameObject()->activeSelf());
        EXPECT_EQ(Of(dead)->id, -1);
        auto in = [&](const auto& list) {
            return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == dead; });
        };
        EXPECT_FALSE(in(c->moveList));
        EXPECT_FALSE(in(c->currentAnimalsList));
        EXPECT_FALSE(std::any_of(c->tempMoveGroupList.begin(), c->tempMoveGroupList.end(),
                                 [&](const auto& r) { return r.get() == dead->gameObject(); }));
    }
    // The living ones are numbered 0, 1, 2 in the column's order.
    std::vector<int> ids;
    for (engine::Transform* t : herd)
        if (t->gameObject()->activeSelf()) ids.push_back(Of(t)->id);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2}));
    for (const auto& m : c->moveList)
        EXPECT_EQ(m->gameObject()->GetComponent<MoveUtility>()->endPos, c->CalculatorEndPos(Of(m.get())->id));
    // The three left reach the check point together and the herd goes on.
    ASSERT_TRUE(StepUntil([] { return Controller()->moveList.empty(); }, 3.0));
    Tap();
    ASSERT_TRUE(StepUntil([] { return Controller()->currentCheckPointIndex == 1; }, 3.0));
    EXPECT_EQ(c->currentAnimalsList.size(), 3u);
    EXPECT_TRUE(c->isGameRunning);
}

TEST_F(HerdTest, TheLastAnimalLostEndsTheLevelOnce) {
    Quiet(3);
    LittleController* c = Controller();
    EndCounter ends;
    EventManager::Add(ToolEventName::LittleGameEndFail, &ends, &EndCounter::Fail);
    SendAllAndRegroup();
    ASSERT_EQ(c->currentCheckPointIndex, 1);
    const std::vector<engine::Transform*> herd = Herd();
    ASSERT_EQ(herd.size(), 15u);
    for (size_t i = 0; i + 1 < herd.size(); ++i)
        EventManager::Trigger(ToolEventName::CarCollideEvent, herd[i]->gameObject());
    Step(1);
    EXPECT_EQ(c->currentAnimalsCount, 1);
    EXPECT_TRUE(c->isGameRunning);
    EXPECT_EQ(ends.fails, 0);
    EventManager::Trigger(ToolEventName::CarCollideEvent, herd.back()->gameObject());
    EventManager::Trigger(ToolEventName::CarCollideEvent, herd.back()->gameObject());
    Step(3);
    EXPECT_EQ(ends.fails, 1);
    EXPECT_FALSE(c->isGameRunning);
    EXPECT_TRUE(Showing<FailedPage>());
    EXPECT_FALSE(Showing<GamePage>());
    EXPECT_FALSE(Showing<SuccessPage>());
    EXPECT_EQ(c->currentAnimalsCount, 15) << "the count goes back to the level's herd";
    EXPECT_EQ(LittleGameData::LastLevelAnimalsNumber, 15);
    EXPECT_EQ(CountLogs(engine::LogType::Log, "当前关卡的小动物数量为 15"), 1);
    EventManager::Remove(ToolEventName::LittleGameEndFail, &ends, &EndCounter::Fail);
}

// The level is won when the last animal of the herd arrives, not the first; the reward shown is
// the reward paid, and it is saved.
TEST_F(HerdTest, WonWhenTheWholeHerdStandsAtTheDestinationAndTheRewardIsPaid) {
    Quiet(1);
    LittleController* c = Controller();
    EndCounter ends;
    EventManager::Add(ToolEventName::LittleGameEndSuccess, &ends, &EndCounter::Win);
    EventManager::Add(UICompentEventName::SuccessReward, &ends, &EndCounter::OnReward);
    struct Listener {
        int asks = 0;
        void On(Message*) { ++asks; }
        Subscriptions subscriptions;
    } listener;
    listener.subscriptions.Listen(&listener,
                                  Subscriptions::On<&Listener::On>(GameMessageDefine::GetUnlockAnimals));
    const int& unlockAsks = listener.asks;
    PlayerZoo& zoo = GlobalDataManager::GetInstance()->playerData->playerZoo;
    const BigInteger goldBefore = BigInteger::Parse(zoo.coin);
    const int diamondsBefore = zoo.diamond;

    while (!c->readyToEndGame) {
        SendAllAndRegroup();
        ASSERT_TRUE(c->isGameRunning);
    }
    // The last leg one animal at a time: the first ones arrive while the level goes on.
    for (int sent = 0; sent < 4; ++sent) {
        Tap();
        ASSERT_TRUE(StepUntil([] { return Controller()->moveList.empty(); }, 3.0));
        Step(2);
        EXPECT_EQ(ends.wins, 0) << "won with " << sent + 1 << " of 5 animals at the destination";
        EXPECT_TRUE(c->isGameRunning);
    }
    Tap();
    ASSERT_TRUE(StepUntil([&] { return ends.wins > 0; }, 3.0));
    Step(2);
    EXPECT_EQ(ends.wins, 1);
    EXPECT_TRUE(Showing<SuccessPage>());
    EXPECT_FALSE(Showing<GamePage>());
    EXPECT_EQ(unlockAsks, 1);
    ASSERT_EQ(ends.rewards.size(), 1u);
    const Reward reward = ends.rewards[0];
    EXPECT_EQ(reward.Coin, 120.0f);
    EXPECT_GE(reward.RMB, 1.0f);
    EXPECT_LT(reward.RMB, 3.0f);
    SuccessPage* page = PageMgr::GetPage<SuccessPage>();
    EXPECT_EQ(TextOf(page, SuccessPage::kGoldText), "120");
    EXPECT_EQ(TextOf(page, SuccessPage::kRmbText), std::to_string(static_cast<int>(reward.RMB)));
    // Nothing of the level is left in play.
    EXPECT_EQ(c->animalsObj->transform()->childCount(), 0);
    EXPECT_EQ(ActiveChildren(c->carObj->transform()), 0);

    ClickAndStep(page, SuccessPage::kReceiveButton, 2, kFrame);
    Step(3);
    EXPECT_TRUE(Showing<StartPage>());
    EXPECT_FALSE(Showing<SuccessPage>());
    EXPECT_EQ(BigInteger::Parse(zoo.coin), goldBefore + BigInteger(120));
    EXPECT_EQ(zoo.diamond, diamondsBefore + static_cast<int>(reward.RMB));
    const auto saved = nlohmann::json::parse(engine::PlayerPrefs::GetString("PlayerData", "{}"));
    EXPECT_EQ(saved["playerZoo"]["coin"], zoo.coin);
    EXPECT_EQ(saved["playerZoo"]["diamond"], zoo.diamond);
    // Paid once: a second look at the start page pays nothing more.
    Step(10);
    EXPECT_EQ(BigInteger::Parse(zoo.coin), goldBefore + BigInteger(120));

    listener.subscriptions.Drop();
    EventManager::Remove(ToolEventName::LittleGameEndSuccess, &ends, &EndCounter::Win);
    EventManager::Remove(UICompentEventName::SuccessReward, &ends, &EndCounter::OnReward);
}

}  // namespace
}  // namespace minigametest
