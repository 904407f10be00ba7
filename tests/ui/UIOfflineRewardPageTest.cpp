// The welcome-back dialog on the game's own template and string tables, clicked through the event
// system and stepped frame by frame, over a main screen that plays the coin effect.
#include <gmock/gmock.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PageTestSupport.h"
#include "ads/ADManager.h"
#include "ads/AdsManager.h"
#include "ads/OfflineRevenueManager.h"
#include "ads/UIX2ButtonManager.h"
#include "engine/core/Time.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/services/AdsService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/ui/UITestDriver.h"
#include "framework/DravoBigInt.h"
#include "framework/Subscriptions.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/SetValueOfPlayerData.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/economy/PlayerDataModule_Formula.h"
#include "game/core/save/Buff.h"
#include "game/core/save/BuffType.h"
#include "game/core/save/DateTime.h"
#include "game/core/save/PlayerData.h"
#include "ui/UIMainPage.h"
#include "ui/UIMoneyEffect.h"
#include "ui/UIOfflineRewardPage.h"

using namespace pagetest;

namespace {

// Frames of 1/128 s: exact in binary, so game times add up without drift.
constexpr double kFrame = 1.0 / 128.0;

// Holds the wall clock still while engine time moves on in frames, so what an opening earns
// depends on the logout time and boosts a test sets, not on how long the test runs. SetUp fills
// the player data and subscribes OnCoins, which notes each coin message in coins. A test opens the
// dialog, clicks, and calls Drain before it reads coins, because payments travel through the
// message manager. SecondsUntil steps frames and measures the delays between a click, the close
// and the coin effect.
class UIOfflineRewardPageTest : public GamePageTest {
  protected:
    // 2024-03-17 10:00:00 local.
    static inline const int64_t kNow = DateTime::FromDate(2024, 3, 17, 10, 0, 0);

    void SetUp() override {
        GamePageTest::SetUp();
        DateTime::SetNowSource([] { return kNow; });
        Zoo().isGuide = false;
        Zoo().coin = "1234";
        // Enough income for amounts with a suffix.
        Zoo().entryTicketsLevel = 100;
        AwayFor(3600);
        subscriptions_.Listen(this, Subscriptions::On<&UIOfflineRewardPageTest::OnCoins>(
                                        GameMessageDefine::SetCoinOfPlayerData));
    }
    // The base class is torn down first, while the clock still stands at kNow. The source is
    // static, so without the reset it would carry over into whatever test runs next.
    void TearDown() override {
        GamePageTest::TearDown();
        DateTime::SetNowSource({});
    }

    static PlayerZoo& Zoo() { return GlobalDataManager::GetInstance()->playerData->playerZoo; }
    // Away for this long beyond the allowance.
    static void AwayFor(int seconds) {
        // Times are in ticks, hence the factor. The allowance is 120 seconds: AwayFor(3600) puts
        // the logout 3720 seconds back, at 08:58:00, while AwayFor(-60) puts it only 60 seconds
        // back, inside the allowance.
        Zoo().lastLogoutTime = kNow - (120 + static_cast<int64_t>(seconds)) * DateTime::TicksPerSecond;
    }
    // What the economy says the absence earned, without using up the saved offline boosts.
    static BigInteger Expected() {
        // A copy, not a reference, because the formula empties the list it reads. Putting the copy
        // back lets the page's own calculation at the opening see the same boosts and reach the
        // same amount.
        const std::vector<Buff> kept = Zoo().offlineBuffList;
        const BigInteger amount = PlayerDataModule_Formula::OnGetCalculateOfflineSecondCoin();
        Zoo().offlineBuffList = kept;
        return amount;
    }

    void OnCoins(Message* m) {
        auto* set = static_cast<SetValueOfPlayerData*>(m);
        // The amount travels in the big integer field alone, so the plain delta has to stay 0.
        EXPECT_EQ(set->deltaVal, 0);
        EXPECT_EQ(set->channelID, 0);
        // One entry for each message in order of arrival, so a double payment shows up as a second
        // element instead of being summed away.
        coins.push_back(set->bigIntDeltaVal.ToString());
    }
    static void Drain() { MessageManager::GetInstance()->Tick(); }

    // Uses up two frames of game time, which tests that measure a delay after a click have to
    // count in.
    static void Click(UIPage* page, const std::string& path) { ClickAndStep(page, path, 2, kFrame); }
    static bool EffectShowing() {
        UIMoneyEffect* effect = PageMgr::GetPage<UIMoneyEffect>();
        // The effect page may not have been created yet, and that counts as not showing.
        return effect != nullptr && effect->isActive();
    }
    // Steps frames until the condition holds; the game time that took, or none within the limit.
    static std::optional<double> SecondsUntil(const std::function<bool()>& done, double limit = 5.0) {
        const double start = engine::Time::timeAsDouble();
        // The condition is tested before the first step, so one that already holds gives 0.0
        // seconds. That is still a success, since callers test whether the optional has a value.
        while (!done()) {
            // The comparison is strict: with the limit of 5.0, frame 640 lands exactly on 5.0 and
            // one more frame is stepped and tested before giving up.
            if (engine::Time::timeAsDouble() - start > limit) return std::nullopt;
            Frames(1, kFrame);
        }
        return engine::Time::timeAsDouble() - start;
    }
    // Names of the analytics events sent since the count was `from`, first service only or both.
    static std::vector<std::string> EventsSince(int from, const std::string& service) {
        std::vector<std::string> names;
        const int n = engine::AnalyticsService::eventCount() - from;
        // Nothing new was sent, so the log is not asked for zero or fewer lines.
        if (n <= 0) return names;
        std::istringstream lines(engine::AnalyticsService::LastEvents(n));
        // The log holds one JSON object per line. Events of other services inside the window are
        // skipped, so they cannot upset a comparison.
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json e = nlohmann::json::parse(line);
            if (e["service"] == service) names.push_back(e["event"]);
        }
        return names;
    }

    UIMainPage* ShowMain() {
        UIMainPage* page = Show<UIMainPage>();
        // The fatal ASSERT macros need a function returning void, so a helper that returns a page
        // can only record the failure and leave the null check to its caller.
        EXPECT_NE(page, nullptr);
        Frames(1, kFrame);
        return page;
    }
    UIOfflineRewardPage* ShowOffline() {
        UIOfflineRewardPage* page = Show<UIOfflineRewardPage>();
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_TRUE(page->isActive());
        }
        Frames(1, kFrame);
        return page;
    }
    // Lets the coin effect run out, so a later one can be seen starting.
    static void WaitOutTheEffect() {
        ASSERT_TRUE(SecondsUntil([] { return !EffectShowing(); }));
    }

    std::vector<std::string> coins;
    // Declared after coins and therefore destroyed before it, the vector that OnCoins writes to.
    Subscriptions subscriptions_;
};

// Each case sets the absence and the boosts anew, asks the economy for the amount and compares it
// with what the opening offers. The order of the cases matters: the plain hour has to come before
// the boosted one, which is compared with it.
TEST_F(UIOfflineRewardPageTest, ShowsTheOfflineEarningsOfEachOpeningInShortForm) {
    struct Case {
        const char* name;
        int awaySeconds;
        std::vector<Buff> offlineBoosts;
    };
    Buff doubled;
    doubled.buffID = 1;
    doubled.buffType = BuffType::RatioCoinInComeAdd;
    doubled.buffVal = 1.0f;
    // Both values are 1800 seconds, so the boost covers half of the 3600 seconds away.
    doubled.CD.org = doubled.CD.cd = 1800;
    const std::vector<Case> cases = {
        {"an hour away", 3600, {}},
        {"three days away", 3 * 86400, {}},
        {"within the allowance", -60, {}},
        {"an hour with half an hour of doubled income", 3600, {doubled}},
    };
    std::optional<BigInteger> plainHour;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AwayFor(c.awaySeconds);
        Zoo().offlineBuffList = c.offlineBoosts;
        // Has to be worked out before the page is shown, since the opening uses up the boosts.
        const BigInteger expected = Expected();
        UIOfflineRewardPage* page = ShowOffline();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->fflineReward, expected);
        EXPECT_EQ(TextOf(page, UIOfflineRewardPage::kRewardText), DravoBigInt::ToDisplay(expected));
        // Still the balance from SetUp: opening the dialog only offers the reward.
        EXPECT_EQ(page->coinVal, BigInteger(1234));
        EXPECT_TRUE(Zoo().offlineBuffList.empty()) << "the boosts are used up by the opening";
        if (c.awaySeconds == 3600 && c.offlineBoosts.empty()) plainHour = expected;
        if (c.awaySeconds < 0) {
            EXPECT_EQ(TextOf(page, UIOfflineRewardPage::kRewardText), "0");
        }
        if (!c.offlineBoosts.empty()) {
            ASSERT_TRUE(plainHour);
            EXPECT_GT(expected, *plainHour);
        }
        // Closes the page so that the next case gets a real opening with its own calculation.
        PageMgr::ClosePage(page);
        Frames(1, kFrame);
    }
    ASSERT_TRUE(plainHour);
    // The pattern has to match the whole text, so an amount without one of these suffixes at its
    // end fails. This shows that the income set up is large enough to exercise the short form.
    EXPECT_THAT(DravoBigInt::ToDisplay(*plainHour), ::testing::MatchesRegex(".*[KMBT]"));
}

TEST_F(UIOfflineRewardPageTest, TheTemplatesTextsAndTheOfflineRevenueComponentAreBound) {
    UIOfflineRewardPage* page = ShowOffline();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(page, "UI/TextGroup/TitleText"), "Welcome Back!");
    EXPECT_EQ(TextOf(page, UIOfflineRewardPage::kCloseButton + std::string("/ButtonText")), "Collect");
    EXPECT_EQ(TextOf(page, UIOfflineRewardPage::kAdvertButtonText), "Profit X 2");
    EXPECT_EQ(page->waitingADProfit, 2);
    EXPECT_FALSE(page->rmbButton->gameObject()->activeInHierarchy()) << "the diamond button does nothing";

    // The video reward is paid by the component on the page's own view.
    OfflineRevenueManager* revenue = OfflineRevenueManager::Instance;
    ASSERT_NE(revenue, nullptr);
    EXPECT_TRUE(revenue->gameObject()->transform()->IsChildOf(page->sceneTransform.get()));
    // Both sides must point at the same widgets; equal looking copies would not do.
    EXPECT_EQ(revenue->closeButton.get(), page->hideUIButton.get());
    EXPECT_EQ(revenue->revenueText.get(), page->rewardText.get());

    // Another language redraws the texts but keeps the amount: the boosts it held are used up.
    Buff doubled;
    doubled.buffType = BuffType::RatioCoinInComeAdd;
    doubled.buffVal = 1.0f;
    doubled.CD.org = doubled.CD.cd = 1800;
    Zoo().offlineBuffList = {doubled};
    // The amount is settled at an opening, so the page is closed and shown again to take in the
    // boost just added.
    PageMgr::ClosePage(page);
    page = ShowOffline();
    const BigInteger offered = page->fflineReward;
    const std::string shown = TextOf(page, UIOfflineRewardPage::kRewardText);
    SelectLocale("de");
    Frames(2, kFrame);
    EXPECT_EQ(TextOf(page, UIOfflineRewardPage::kAdvertButtonText), "Gewinn x2");
    EXPECT_EQ(TextOf(page, "UI/TextGroup/TitleText"), "Willkommen zurück!");
    EXPECT_EQ(page->fflineReward, offered);
    EXPECT_EQ(TextOf(page, UIOfflineRewardPage::kRewardText), shown);
    Click(page, UIOfflineRewardPage::kCloseButton);
    Drain();
    // The single entry is the boosted amount of the second opening. The first one was closed
    // through PageMgr without a collect, and nothing was paid for it.
    EXPECT_EQ(coins, (std::vector<std::string>{offered.ToString()}));
}

TEST_F(UIOfflineRewardPageTest, CollectPaysTheShownAmountOnceThenClosesAndTheCoinEffectFollows) {
    ShowMain();
    UIOfflineRewardPage* page = ShowOffline();
    ASSERT_NE(page, nullptr);
    const BigInteger offered = page->fflineReward;
    ASSERT_GT(offered, BigInteger(0));
    // Taken before the click, so only events caused by the clicks are compared.
    const int events = engine::AnalyticsService::eventCount();

    Click(page, UIOfflineRewardPage::kCloseButton);
    // A second click before the page is gone pays nothing more.
    Click(page, UIOfflineRewardPage::kCloseButton);
    Drain();
    EXPECT_EQ(coins, (std::vector<std::string>{offered.ToString()}));
    EXPECT_EQ(EventsSince(events, "design"), (std::vector<std::string>{"offlinerevenue:closed"}));

    const std::optional<double> closed = SecondsUntil([&] { return !page->isActive(); });
    ASSERT_TRUE(closed);
    // Two frames are added back for the second click, which ran after the first had already
    // started the delay. The small margin absorbs rounding, and the upper bound allows one frame
    // because the close is only seen at a frame's end.
    EXPECT_GE(*closed + 2 * kFrame, UIOfflineRewardPage::kHideDelay - 1e-6);
    EXPECT_LE(*closed + 2 * kFrame, UIOfflineRewardPage::kHideDelay + kFrame);
    EXPECT_FALSE(EffectShowing());
    const std::optional<double> effect = SecondsUntil(EffectShowing);
    ASSERT_TRUE(effect);
    // With frames of 1/128 s only 13 frames fit these bounds: 12 frames are 0.09375 s, too early,
    // 13 are 0.1015625 s, and 14 are 0.109375 s, past the limit of 0.1078125 s.
    EXPECT_GE(*effect, 0.1 - 1e-6);
    EXPECT_LE(*effect, 0.1 + kFrame);
    Drain();
    EXPECT_EQ(coins.size(), 1u);
}

TEST_F(UIOfflineRewardPageTest, WithoutTheAdsWrapperTheAdButtonsVideoNeverComesAndPaysNothing) {
    // Removed first, so that finding an instance after the click proves that the click asked for
    // one.
    ADManager::DestroyInstance();
    UIOfflineRewardPage* page = ShowOffline();
    ASSERT_NE(page, nullptr);
    const int events = engine::AnalyticsService::eventCount();
    Click(page, UIOfflineRewardPage::kAdvertButton);
    EXPECT_EQ(EventsSince(events, "named"), (std::vector<std::string>{"video_start_offline"}));
    EXPECT_NE(ADManager::GetInstanceIfAny(), nullptr) << "the framework's video was asked for";

    // Without the ads wrapper nothing answers: no gold, the page stays up.
    Frames(5 * 128, kFrame);
    Drain();
    EXPECT_TRUE(coins.empty());
    EXPECT_TRUE(page->isActive());
    EXPECT_FALSE(page->lockAdsBool);
    EXPECT_EQ(Zoo().playerNumberOfVideosWatched.playerLockOfflineAdsVideoCount, 0);
}

// Both cases run within one SetUp, so the ad service and coins are reset for each, and the video
// counter is compared with its value before the click.
TEST_F(UIOfflineRewardPageTest, TheAdButtonsVideoPaysTheEarningsTimesTheFactorOnce) {
    struct Case {
        const char* name;
        bool watched;
    };
    const std::vector<Case> cases = {{"watched to the end", true}, {"closed early", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AdsService::Reset();
        coins.clear();
        engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
        engine::AdsService::Initialize();
        engine::AdsService::SetAutoFinish(c.watched);
        // Steps frames until a video is reported ready, so the click has one to show.
        ASSERT_TRUE(SecondsUntil([] { return engine::AdsService::IsRewardedVideoAvailable(); }));

        UIOfflineRewardPage* page = ShowOffline();
        ASSERT_NE(page, nullptr);
        const BigInteger offered = page->fflineReward;
        ASSERT_GT(offered, BigInteger(0));
        const int counted = Zoo().playerNumberOfVideosWatched.playerLockOfflineAdsVideoCount;
        Click(page, UIOfflineRewardPage::kAdvertButton);
        ASSERT_TRUE(engine::AdsService::showingRewarded()) << "one click, one video";
        if (c.watched) {
            ASSERT_TRUE(SecondsUntil([&] { return !page->isActive(); }));
            Drain();
            EXPECT_EQ(coins, (std::vector<std::string>{(offered * BigInteger(2)).ToString()}));
            EXPECT_EQ(Zoo().playerNumberOfVideosWatched.playerLockOfflineAdsVideoCount, counted + 1);
            EXPECT_TRUE(page->lockAdsBool);
        } else {
            // With automatic finishing off, the video stays up until it is closed here, which ends
            // it unwatched.
            engine::AdsService::Close();
            Frames(64, kFrame);
            Drain();
            EXPECT_TRUE(coins.empty()) << "a video closed early pays nothing";
            ASSERT_TRUE(page->isActive()) << "and leaves the offer up";
            // The offer survives the unwatched video and can still be collected at its single
            // value.
            Click(page, UIOfflineRewardPage::kCloseButton);
            ASSERT_TRUE(SecondsUntil([&] { return !page->isActive(); }));
            Drain();
            EXPECT_EQ(coins, (std::vector<std::string>{offered.ToString()}));
        }
    }
}

// Calls the page's video callback directly, with no ad service involved, first with a refusal and
// then with a success. Later openings are then checked for the coin effect.
TEST_F(UIOfflineRewardPageTest, AfterOnePaidVideoEveryOpeningStartsTheCoinEffect) {
    ShowMain();
    UIOfflineRewardPage* page = ShowOffline();
    ASSERT_NE(page, nullptr);
    // Not before a paid video.
    Frames(64, kFrame);
    EXPECT_FALSE(EffectShowing());

    page->OnGetIsLockAdsSucceedBool(false);
    Drain();
    EXPECT_TRUE(coins.empty());
    EXPECT_FALSE(page->lockAdsBool);

    // Counted after the refused call, so the one expected event belongs to the successful call.
    const int events = engine::AnalyticsService::eventCount();
    const BigInteger offered = page->fflineReward;
    page->OnGetIsLockAdsSucceedBool(true);
    Drain();
    EXPECT_EQ(coins, (std::vector<std::string>{(offered * BigInteger(2)).ToString()}));
    EXPECT_TRUE(page->lockAdsBool);
    EXPECT_EQ(Zoo().playerNumberOfVideosWatched.playerLockOfflineAdsVideoCount, 1);
    EXPECT_EQ(EventsSince(events, "named"), (std::vector<std::string>{"video_finish_offline"}));
    ASSERT_TRUE(SecondsUntil([&] { return !page->isActive(); }));
    ASSERT_TRUE(SecondsUntil(EffectShowing));
    WaitOutTheEffect();

    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        AwayFor(600);
        page = ShowOffline();
        const std::optional<double> effect = SecondsUntil(EffectShowing, 1.0);
        ASSERT_TRUE(effect) << "the opening starts the coin effect";
        EXPECT_LE(*effect, 0.1 + kFrame);
        EXPECT_TRUE(page->isActive());
        // The opening's effect has to end first; otherwise the check after the close would be met
        // by the effect still running.
        WaitOutTheEffect();
        PageMgr::ClosePage(page);
        ASSERT_TRUE(SecondsUntil(EffectShowing)) << "and so does the close";
        WaitOutTheEffect();
    }
}

}  // namespace
