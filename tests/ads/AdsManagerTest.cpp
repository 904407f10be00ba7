#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "AdsTestSupport.h"
#include "ads/ADManager.h"
#include "ads/AdVisitorsManager.h"
#include "ads/OfflineRevenueManager.h"
#include "ads/UIX2ButtonManager.h"
#include "ads/VIPBalloonManager.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/core/GlobalDataManager.h"

namespace {

// The three reward components as the offer pages leave them: revenue texts shown, close buttons
// bound to the pages' close handlers.
class RewardSwitchTest : public AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        engine::GameObject* host = engine::GameObject::Create("Rewards");
        x2 = host->AddComponent<UIX2ButtonManager>();
        offline = host->AddComponent<OfflineRevenueManager>();
        vip = host->AddComponent<VIPBalloonManager>();
        offline->revenueText = engine::GameObject::Create("OfflineRevenue")->AddComponent<engine::Text>();
        offline->revenueText->set_text("1.50K");
        vip->revenueText = engine::GameObject::Create("VIPRevenue")->AddComponent<engine::Text>();
        vip->revenueText->set_text("2.57M");
        offline->closeButton = CloseButton("offline");
        vip->closeButton = CloseButton("vip");
        VIPBalloonManager::showDelayedMoneyEffect = [this] { log.push_back("coin effect"); };
    }
    void TearDown() override {
        VIPBalloonManager::showDelayedMoneyEffect = {};
        AdsFixture::TearDown();
    }

    // A close button whose handler first lets the bus deliver what is queued, so the log shows
    // whether the coins were sent before the page closed.
    engine::Button* CloseButton(const std::string& page) {
        auto* button = engine::GameObject::Create(page + "Close")->AddComponent<engine::Button>();
        button->onClick().AddListener([this, page] {
            DrainBus();
            for (const std::string& c : coins)
                log.push_back("coins " + c);
            coins.clear();
            log.push_back(page + " closed after " + std::to_string(RewardEvents() - eventsBase) +
                          " reward events");
        });
        return button;
    }

    UIX2ButtonManager* x2 = nullptr;
    OfflineRevenueManager* offline = nullptr;
    VIPBalloonManager* vip = nullptr;
    std::vector<std::string> log;
    int eventsBase = 0;
};

TEST_F(RewardSwitchTest, PaysTheChosenRewardAfterTheVideo) {
    struct Case {
        int rewardId;
        bool watched;
        std::vector<std::string> log;  // coins, closes and coin effects, in order
        int adTimes;
        int rewardEvents;
    };
    const std::vector<Case> cases = {
        {0, true, {}, 0, 1},
        {0, false, {}, 0, 0},
        {AdsManager::ADS_X2_REWARD_ID, true, {}, 1, 1},
        {AdsManager::ADS_X2_REWARD_ID, false, {}, 0, 0},
        {AdsManager::ADS_OFFLINE_REWARD_ID,
         true,
         {"coins 1000", "offline closed after 0 reward events"},
         0,
         1},
        {AdsManager::ADS_OFFLINE_REWARD_ID, false, {"offline closed after 0 reward events"}, 0, 0},
        {AdsManager::ADS_VIP_TOURIST_REWARD_ID,
         true,
         {"coins 2000000", "vip closed after 0 reward events", "coin effect"},
         0,
         1},
        {AdsManager::ADS_VIP_TOURIST_REWARD_ID,
         false,
         {"vip closed after 0 reward events", "coin effect"},
         0,
         0},
        {7, true, {}, 0, 1},
    };
    ReadyVideo();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.rewardId << (c.watched ? " watched" : " closed early"));
        eventsBase = RewardEvents();
        log.clear();
        x2->adTimes = 0;
        ads->AdRewardID = c.rewardId;
        ads->ShowRewardedAd();
        FinishVideo(c.watched);
        DrainBus();
        for (const std::string& amount : coins)
            log.push_back("coins " + amount);
        coins.clear();
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(x2->AdTimes(), c.adTimes);
        EXPECT_EQ(RewardEvents() - eventsBase, c.rewardEvents);
        EXPECT_EQ(ads->AdRewardID, c.rewardId) << "the id stays for the next video";
        Frames(12);  // the next video loads
    }
}

TEST_F(RewardSwitchTest, TheCallersActionRunsAfterThePaymentWithTheSameValues) {
    ReadyVideo();
    std::vector<std::tuple<bool, std::string, int>> seen;
    for (bool watched : {true, false}) {
        ads->AdRewardID = AdsManager::ADS_X2_REWARD_ID;
        x2->adTimes = 0;
        ads->ShowRewardedAd([&](bool completed, const std::string& network) {
            seen.emplace_back(completed, network, x2->AdTimes());
        });
        FinishVideo(watched);
        Frames(12);
    }
    const std::vector<std::tuple<bool, std::string, int>> expected = {
        {true, engine::AdsService::kNetworkName, 1}, {false, engine::AdsService::kNetworkName, 0}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(logLines, (std::vector<std::string>{"Reward: True : LocalAds", "Reward: False : LocalAds"}));
}

TEST_F(RewardSwitchTest, WithoutAReadyVideoNothingIsShownOrPaid) {
    int actions = 0;
    ads->AdRewardID = AdsManager::ADS_OFFLINE_REWARD_ID;
    ads->ShowRewardedAd([&](bool, const std::string&) { ++actions; });  // never initialised
    engine::AdsService::Initialize();
    ads->ShowRewardedAd([&](bool, const std::string&) { ++actions; });  // initialised, still loading
    Frames(100);
    DrainBus();
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(coins.empty());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(RewardEvents(), 0);
}

TEST_F(RewardSwitchTest, TheOffersOwnButtonsChooseTheirRewardBeforeTheVideo) {
    ReadyVideo();
    offline->ShowRewarded();
    EXPECT_EQ(ads->AdRewardID, AdsManager::ADS_OFFLINE_REWARD_ID);
    FinishVideo(true);
    DrainBus();
    EXPECT_EQ(log, (std::vector<std::string>{"coins 1000", "offline closed after 0 reward events"}));

    Frames(12);
    vip->isVIPBalloon = false;  // the main page drives the offer
    vip->ShowRewarded();
    EXPECT_EQ(ads->AdRewardID, AdsManager::ADS_OFFLINE_REWARD_ID);
    EXPECT_FALSE(engine::AdsService::isShowing());
    vip->isVIPBalloon = true;
    vip->ShowRewarded();
    EXPECT_EQ(ads->AdRewardID, AdsManager::ADS_VIP_TOURIST_REWARD_ID);
    FinishVideo(true);
    EXPECT_EQ(log,
              (std::vector<std::string>{"coins 1000", "offline closed after 0 reward events", "coins 2000000",
                                        "vip closed after 1 reward events", "coin effect"}));

    Frames(12);
    x2->ShowRewarded();
    EXPECT_EQ(ads->AdRewardID, AdsManager::ADS_X2_REWARD_ID);
    FinishVideo(true);
    EXPECT_EQ(x2->AdTimes(), 1);
}

TEST_F(AdsFixture, TheFrameworkRewardServiceNeverCallsBack) {
    int calls = 0;
    ReadyVideo();
    ADManager::ShowRewardedAD([&](bool) { ++calls; });
    Frames(50);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(ADManager::GetInstanceIfAny(), nullptr);
    EXPECT_FALSE(engine::AdsService::isShowing());
    ADManager::DestroyInstance();
}

TEST_F(AdsFixture, TheManagerIsTheInstanceAndOutlivesSceneLoads) {
    EXPECT_EQ(AdsManager::Instance, ads);
    EXPECT_EQ(ads->AdRewardID, 0);
    EXPECT_EQ(ads->gameObject()->scene()->name(), "DontDestroyOnLoad");
    engine::Object::Destroy(ads->gameObject());
    Frames(1);
    EXPECT_EQ(AdsManager::Instance, nullptr);
}

TEST_F(AdsFixture, AClickOnTheAdButtonRunsTheVisitButtonsListeners) {
    auto* manager = engine::GameObject::Create("AdVisitors")->AddComponent<AdVisitorsManager>();
    auto* ad = engine::GameObject::Create("Ad")->AddComponent<engine::Button>();
    auto* visit = engine::GameObject::Create("Visit")->AddComponent<engine::Button>();
    manager->adButton = ad;
    manager->visitButton = visit;
    manager->popup = engine::GameObject::Create("Popup");
    std::vector<std::string> clicks;
    ad->onClick().AddListener([&] { clicks.push_back("ad's own"); });
    visit->onClick().AddListener([&] { clicks.push_back("visit"); });
    Frames(1);
    ad->Press();
    visit->Press();
    EXPECT_EQ(clicks, (std::vector<std::string>{"visit", "visit"}));
    EXPECT_EQ(AdVisitorsManager::Instance, manager);
    manager->ClosePopup();
    EXPECT_FALSE(manager->popup->activeSelf());
    manager->OpenPopup();
    EXPECT_TRUE(manager->popup->activeSelf());
}

// Every counter but the visitor-number one is cleared, and the record remembers today's day.
TEST_F(AdsFixture, TheDailyClearKeepsTheVisitorNumberCountAndStoresToday) {
    PlayerZoo& zoo = GlobalDataManager::GetInstance()->playerData->playerZoo;
    PlayerNumberOfVideosWatched& counts = zoo.playerNumberOfVideosWatched;
    int* fields[] = {
        &counts.playerLockOfflineAdsVideoCount,       &counts.playerLockGainDoubleAdsVideoCount,
        &counts.playerLockVisitorNumberAdsVideoCount, &counts.playerLockVisitorExpediteAdsVideoCount,
        &counts.playerLockEntryExpediteAdsVideoCount, &counts.playerLockFreeMoneyAdsVideoCount,
        &counts.playerFreeItemAdsVideoCount};
    for (int i = 0; i < 7; ++i)
        *fields[i] = i + 1;
    zoo.LastLogingDate_Day = 3;
    now = DateTime::FromDate(2024, 4, 28, 23, 59, 0);
    counts.SetResetVideosWatchedData();
    EXPECT_EQ(counts.playerLockOfflineAdsVideoCount, 0);
    EXPECT_EQ(counts.playerLockGainDoubleAdsVideoCount, 0);
    EXPECT_EQ(counts.playerLockVisitorNumberAdsVideoCount, 3);
    EXPECT_EQ(counts.playerLockVisitorExpediteAdsVideoCount, 0);
    EXPECT_EQ(counts.playerLockEntryExpediteAdsVideoCount, 0);
    EXPECT_EQ(counts.playerLockFreeMoneyAdsVideoCount, 0);
    EXPECT_EQ(counts.playerFreeItemAdsVideoCount, 0);
    EXPECT_EQ(zoo.LastLogingDate_Day, 28);
}

}  // namespace
