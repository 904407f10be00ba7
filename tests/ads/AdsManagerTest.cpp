/*
 * Checks which reward a video pays, when it is paid, and what happens when no video can be shown.
 * Most cases follow one path: a reward id is put in AdsManager::AdRewardID, ShowRewardedAd takes
 * it, the fixture plays or closes the video, and the payment shows up in a shared log, a counter
 * or the analytics events. RewardSwitchTest adds the reward components and that log to AdsFixture.
 * The remaining tests cover the framework's own video service, the manager's lifetime, the ad
 * visitors' buttons and the daily clearing of the video counters.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "AdsTestSupport.h"
#include "ads/ADManager.h"
#include "ads/AdVisitorsManager.h"
#include "ads/OfflineRevenueManager.h"
#include "ads/UIX2ButtonManager.h"
#include "ads/VIPBalloonManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/RecordingPresentation.h"
#include "game/core/data/GlobalDataManager.h"

namespace {

// The three reward components as the offer pages leave them: the offline page's payment and the
// offer's grant handed over, close buttons bound to the pages' close handlers.
class RewardSwitchTest : public AdsFixture {
  protected:
    void SetUp() override {
        // The base part comes first: it resets the world and creates the AdsManager, and the
        // objects made below belong to that fresh world.
        AdsFixture::SetUp();
        engine::GameObject* host = engine::GameObject::Create("Rewards");
        x2 = host->AddComponent<UIX2ButtonManager>();
        offline = host->AddComponent<OfflineRevenueManager>();
        vip = host->AddComponent<VIPBalloonManager>();
        offline->closeButton = CloseButton("offline");
        vip->closeButton = CloseButton("vip");
        offline->payReward = [this] { log.push_back("offline paid"); };
        OfferGrant("coins 5");
        // Effects go into the same log as payments and closes, so one comparison checks the order
        // among all three.
        RecordingPresentation::Install().sink = &log;
    }

    // The offer on show grants `what`.
    void OfferGrant(const std::string& what, bool coins = true) {
        // The text is captured by value, so a grant already taken by a video keeps its own wording
        // after the offer is replaced.
        vip->grant.pay = [this, what] { log.push_back("granted " + what); };
        vip->grant.coins = coins;
    }
    // A close button whose handler first lets the bus deliver what is queued, so the log shows
    // whether the coins were sent before the page closed.
    engine::Button* CloseButton(const std::string& page) {
        auto* button = engine::GameObject::Create(page + "Close")->AddComponent<engine::Button>();
        button->onClick().AddListener([this, page] {
            // Only reward events since eventsBase are counted. A test that leaves the base at 0
            // also sees those of earlier videos.
            DrainBus();
            log.push_back(page + " closed after " + std::to_string(RewardEvents() - eventsBase) +
                          " reward events");
        });
        return button;
    }

    UIX2ButtonManager* x2 = nullptr;
    OfflineRevenueManager* offline = nullptr;
    VIPBalloonManager* vip = nullptr;
    std::vector<std::string> log;
    // The event count at the start of a case; analytics events add up over the whole test.
    int eventsBase = 0;
};

// Runs each reward id twice over, watched to the end and closed early, and follows each run with a
// video that has no reward id. The ids 0 and 7 pay nothing, yet a watched video still reports one
// reward event. For the VIP offer the grant comes first, then the page closes, then the coin
// effect plays, and the reward event is not yet out when the page closes.
TEST_F(RewardSwitchTest, EachWatchedVideoPaysItsOwnRewardOnceAndAClosedOneNothing) {
    struct Case {
        int rewardId;
        bool watched;
        std::vector<std::string> log;  // payments, closes and coin effects, in order
        int adTimes;
        int rewardEvents;
    };
    const std::vector<Case> cases = {
        {0, true, {}, 0, 1},
        {0, false, {}, 0, 0},
        {AdsManager::ADS_X2_REWARD_ID, true, {}, 1, 1},
        {AdsManager::ADS_X2_REWARD_ID, false, {}, 0, 0},
        {AdsManager::ADS_OFFLINE_REWARD_ID, true, {"offline paid"}, 0, 1},
        {AdsManager::ADS_OFFLINE_REWARD_ID, false, {}, 0, 0},
        {AdsManager::ADS_VIP_TOURIST_REWARD_ID,
         true,
         {"granted coins 5", "vip closed after 0 reward events", "coin effect"},
         0,
         1},
        {AdsManager::ADS_VIP_TOURIST_REWARD_ID, false, {}, 0, 0},
        {7, true, {}, 0, 1},
    };
    ReadyVideo();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.rewardId << (c.watched ? " watched" : " closed early"));
        eventsBase = RewardEvents();
        log.clear();
        // Cleared by hand, so that an expected 1 means this video alone raised it.
        x2->adTimes = 0;
        ads->AdRewardID = c.rewardId;
        ads->ShowRewardedAd();
        // The id is taken when the video is asked for, not when it ends, so it is back at 0 while
        // the video still plays.
        EXPECT_EQ(ads->AdRewardID, 0) << "the video took the reward with it";
        FinishVideo(c.watched);
        // Delivers what the payment queued before the results are compared.
        DrainBus();
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(x2->AdTimes(), c.adTimes);
        EXPECT_EQ(RewardEvents() - eventsBase, c.rewardEvents);
        // The next video, asked for without a reward, pays none of this one's.
        log.clear();
        x2->adTimes = 0;
        // 12 frames of 0.1 s are 1.2 s, enough for the next video to load; without the wait the
        // request would be refused and the check below would prove nothing.
        Frames(12);
        ads->ShowRewardedAd();
        FinishVideo(true);
        DrainBus();
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(x2->AdTimes(), 0);
        Frames(12);
    }
}

// Follows a reward id through three situations: a request that is refused, a request made during
// another video, and a direct call of HandleRewards. In each the id can be used up at most once.
TEST_F(RewardSwitchTest, NoVideoPaysARewardAskedForEarlier) {
    // A reward asked for while no video was ready is dropped with the request.
    ads->AdRewardID = AdsManager::ADS_OFFLINE_REWARD_ID;
    // No video has been loaded yet, so the request is refused, but the id is reset to 0 all the
    // same.
    ads->ShowRewardedAd();
    EXPECT_EQ(ads->AdRewardID, 0);
    ReadyVideo();
    // Asked for with id 0: this video plays to its end and must not pay the offline reward dropped
    // above.
    ads->ShowRewardedAd();
    FinishVideo(true);
    EXPECT_TRUE(log.empty());

    // A second request while a video plays is refused and pays nothing; the playing one pays its own.
    Frames(12);
    eventsBase = RewardEvents();
    // With coins set to false no coin effect follows, so the expected log ends with the page
    // closing.
    OfferGrant("ship of 12 visitors", false);
    ads->AdRewardID = AdsManager::ADS_VIP_TOURIST_REWARD_ID;
    ads->ShowRewardedAd();
    ads->AdRewardID = AdsManager::ADS_OFFLINE_REWARD_ID;
    ads->ShowRewardedAd();
    // The offer changes while the video plays: the video pays the offer it was asked for.
    OfferGrant("quick-visit boost", false);
    FinishVideo(true);
    EXPECT_EQ(log,
              (std::vector<std::string>{"granted ship of 12 visitors", "vip closed after 0 reward events"}));

    // Paying a reward directly takes it too.
    log.clear();
    ads->AdRewardID = AdsManager::ADS_OFFLINE_REWARD_ID;
    ads->HandleRewards(true, "direct");
    // The first call has used the id up, so this one finds nothing to pay and the log holds a
    // single entry.
    ads->HandleRewards(true, "direct");
    EXPECT_EQ(log, (std::vector<std::string>{"offline paid"}));
}

// The action records AdTimes at the moment it runs. A value of 1 after a watched video shows that
// the payment was made before the action was called; after a closed video it sees false and 0.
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
        // Gives the next video time to load before the second round asks for one.
        Frames(12);
    }
    const std::vector<std::tuple<bool, std::string, int>> expected = {
        {true, engine::AdsService::kNetworkName, 1}, {false, engine::AdsService::kNetworkName, 0}};
    EXPECT_EQ(seen, expected);
    // Compares all the plain log lines of the test, so any further line at that level would fail
    // it too.
    EXPECT_EQ(logLines, (std::vector<std::string>{"Reward: True : LocalAds", "Reward: False : LocalAds"}));
}

// Neither refused request may be kept for later: the caller's action is not run, and no coins, log
// entries or reward events appear.
TEST_F(RewardSwitchTest, WithoutAReadyVideoNothingIsShownOrPaid) {
    int actions = 0;
    ads->AdRewardID = AdsManager::ADS_OFFLINE_REWARD_ID;
    ads->ShowRewardedAd([&](bool, const std::string&) { ++actions; });  // never initialised
    engine::AdsService::Initialize();
    // Set again, because the refused request above has already dropped the id.
    ads->AdRewardID = AdsManager::ADS_OFFLINE_REWARD_ID;
    ads->ShowRewardedAd([&](bool, const std::string&) { ++actions; });  // initialised, still loading
    // 100 frames are 10 s, far beyond the loading time of about a second, so a request that had
    // been kept would show its video by now.
    Frames(100);
    DrainBus();
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(coins.empty());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(RewardEvents(), 0);
}

// No id is set by the test here; each component's ShowRewarded has to choose its own before asking
// for the video.
TEST_F(RewardSwitchTest, TheOffersOwnButtonsChooseTheirRewardBeforeTheVideo) {
    ReadyVideo();
    offline->ShowRewarded();
    FinishVideo(true);
    DrainBus();
    EXPECT_EQ(log, (std::vector<std::string>{"offline paid"}));

    Frames(12);
    vip->isVIPBalloon = false;  // the main page drives the offer
    vip->ShowRewarded();
    // While isVIPBalloon is false the button does nothing, and the video that is ready stays
    // available for the second press.
    EXPECT_FALSE(engine::AdsService::isShowing());
    vip->isVIPBalloon = true;
    vip->ShowRewarded();
    FinishVideo(true);
    // The page closes after 1 reward event rather than 0 because eventsBase is still 0 and the
    // offline video before it has already reported one.
    EXPECT_EQ(log, (std::vector<std::string>{"offline paid", "granted coins 5",
                                             "vip closed after 1 reward events", "coin effect"}));

    Frames(12);
    x2->ShowRewarded();
    FinishVideo(true);
    EXPECT_EQ(x2->AdTimes(), 1);
}

// Each shown video gives one answer, true when watched and false when closed early. A request
// without a ready video gives none, so three requests lead to two answers.
TEST_F(AdsFixture, TheFrameworkRewardServiceAnswersOnceWithWhetherTheVideoWasWatched) {
    std::vector<bool> answers;
    ADManager::ShowRewardedAD([&](bool watched) { answers.push_back(watched); });  // no video ready
    Frames(5);
    EXPECT_TRUE(answers.empty());
    ReadyVideo();
    ads->AdRewardID = AdsManager::ADS_OFFLINE_REWARD_ID;  // left over: the framework's video pays none
    ADManager::ShowRewardedAD([&](bool watched) { answers.push_back(watched); });
    // The framework's request clears the leftover id, so the offline reward cannot be paid by this
    // video or a later one.
    EXPECT_EQ(ads->AdRewardID, 0);
    FinishVideo(true);
    Frames(12);
    ADManager::ShowRewardedAD([&](bool watched) { answers.push_back(watched); });
    FinishVideo(false);
    // Two more seconds pass so that a repeated answer would still be caught.
    Frames(20);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_TRUE(errors.empty()) << "nothing of the switch was asked to pay";
    ADManager::DestroyInstance();
}

// Instance must not go on pointing at a destroyed manager. The fixture's own ads pointer is not to
// be used after the Destroy, and TearDown does not touch it.
TEST_F(AdsFixture, TheManagerIsTheInstanceAndOutlivesSceneLoads) {
    EXPECT_EQ(AdsManager::Instance, ads);
    EXPECT_EQ(ads->AdRewardID, 0);
    EXPECT_EQ(ads->gameObject()->scene()->name(), "DontDestroyOnLoad");
    engine::Object::Destroy(ads->gameObject());
    Frames(1);
    EXPECT_EQ(AdsManager::Instance, nullptr);
}

// The ad button stands in for the visit button: pressing it runs the visit listeners and not the
// one added to itself. Two presses therefore give "visit" twice, and "ad's own" is missing.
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
    // Both buttons are assigned and have their listeners before this frame, and are pressed only
    // after it, when the component has had a step to connect them.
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
    // Filled with 1 to 7 in this order, so each counter has a value of its own. The visitor-number
    // count is third and must still be 3 at the end.
    int* fields[] = {
        &counts.playerLockOfflineAdsVideoCount,       &counts.playerLockGainDoubleAdsVideoCount,
        &counts.playerLockVisitorNumberAdsVideoCount, &counts.playerLockVisitorExpediteAdsVideoCount,
        &counts.playerLockEntryExpediteAdsVideoCount, &counts.playerLockFreeMoneyAdsVideoCount,
        &counts.playerFreeItemAdsVideoCount};
    for (int i = 0; i < 7; ++i)
        *fields[i] = i + 1;
    zoo.LastLogingDate_Day = 3;
    // Moving the fixture's clock is enough, since the reset reads the current time through the
    // source that returns now.
    now = DateTime::FromDate(2024, 4, 28, 23, 59, 0);
    counts.SetResetVideosWatchedData();
    EXPECT_EQ(counts.playerLockOfflineAdsVideoCount, 0);
    EXPECT_EQ(counts.playerLockGainDoubleAdsVideoCount, 0);
    EXPECT_EQ(counts.playerLockVisitorNumberAdsVideoCount, 3);
    EXPECT_EQ(counts.playerLockVisitorExpediteAdsVideoCount, 0);
    EXPECT_EQ(counts.playerLockEntryExpediteAdsVideoCount, 0);
    EXPECT_EQ(counts.playerLockFreeMoneyAdsVideoCount, 0);
    EXPECT_EQ(counts.playerFreeItemAdsVideoCount, 0);
    EXPECT_EQ(zoo.LastLogingDate_Day, PlayerNumberOfVideosWatched::DateStamp(now));
    // The stamp is not the bare day of the month, which would be 28 here.
    EXPECT_NE(PlayerNumberOfVideosWatched::DateStamp(now), 28);
}

// The stamp is the whole date: the same day of another month or year is another day, and every
// moment of one local day gives the same stamp.
TEST(DailyClearDate, TheStampTellsEveryDateApart) {
    // Midnight is the first moment of the day and 23:59:59 below is the last full second, so both
    // ends of 17 March give one stamp. The next midnight gives the following number.
    const int march17 = PlayerNumberOfVideosWatched::DateStamp(DateTime::FromDate(2024, 3, 17, 0, 0, 0));
    EXPECT_EQ(PlayerNumberOfVideosWatched::DateStamp(DateTime::FromDate(2024, 3, 17, 23, 59, 59)), march17);
    EXPECT_EQ(PlayerNumberOfVideosWatched::DateStamp(DateTime::FromDate(2024, 3, 18, 0, 0, 0)), march17 + 1);
    for (auto [y, m] : {std::pair{2024, 4}, std::pair{2025, 3}, std::pair{2023, 3}})
        EXPECT_NE(PlayerNumberOfVideosWatched::DateStamp(DateTime::FromDate(y, m, 17, 10, 0, 0)), march17)
            << y << "-" << m;
}

}  // namespace
