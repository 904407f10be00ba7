// The double-bonus page and the ad offer page on the game's own templates and string tables, with
// the game manager ticking the pages and draining the bus, clicked through the event system, and the
// ads stand-in playing the videos.
#include <gmock/gmock.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "PageTestSupport.h"
#include "ads/AdOfferRewards.h"
#include "ads/AdsManager.h"
#include "ads/UIMainMy.h"
#include "ads/UIX2ButtonManager.h"
#include "ads/VIPBalloonManager.h"
#include "config/globalConfig.h"
#include "engine/services/AdsService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UITestDriver.h"
#include "framework/DravoBigInt.h"
#include "framework/Subscriptions.h"
#include "framework/messages/BroadcastNum.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/SetValueOfPlayerData.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/loop/GameManager.h"
#include "game/core/loop/GameModuleManager.h"
#include "game/core/save/PlayerData.h"
#include "game/modules/PlayerDataModule.h"
#include "ui/UIAdvertActivityPage.h"
#include "ui/UIAdvertTouristPage.h"

using namespace pagetest;
using Id = GameMessageDefine;
using ::testing::ElementsAre;
using Strings = std::vector<std::string>;

namespace {

class UIAdvertPagesTest : public GamePageTest {
  protected:
    void SetUp() override {
        GamePageTest::SetUp();
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        engine::GameObject* startup = engine::GameObject::Create("LoadingMgr");
        ads = startup->AddComponent<AdsManager>();
        // The double-revenue button lives on the start-up object, as in the game.
        x2 = startup->AddComponent<UIX2ButtonManager>();
        // The fixture stands at the receiving end of the bus. Coins and boosts are recorded as
        // requests, so the tests check what the pages asked for and not the balance that results
        // from it.
        subscriptions_.Listen(this, Subscriptions::On<&UIAdvertPagesTest::OnCoins>(Id::SetCoinOfPlayerData));
        subscriptions_.Listen(this, Subscriptions::On<&UIAdvertPagesTest::OnAddBuff>(Id::AddBuff));
        // A zoo that earns something.
        Zoo().isGuide = false;
        // The coin rewards are derived from what the zoo earns. Raised levels keep them above
        // zero, without which a comparison of a paid amount with a shown one would prove little.
        Zoo().entryTicketsLevel = 40;
        Zoo().littleZooModuleDatas.front().littleZooTicketsLevel += 50;
    }
    void TearDown() override {
        // The launcher is static and one test stores a lambda in it that refers to a local vector.
        // Emptying it here keeps later tests from calling into a stack frame that has ended.
        AdOfferRewards::shipLauncher = {};
        EXPECT_EQ(CountLogs(engine::LogType::Exception), 0);
        EXPECT_EQ(CountLogs(engine::LogType::Error), 0);
        GamePageTest::TearDown();
    }

    void OnCoins(Message* m) {
        // The cast is unchecked and relies on the message id alone: this handler is registered
        // just for SetCoinOfPlayerData. The amount has to travel in the big integer, with the
        // plain delta left at zero.
        auto* set = static_cast<SetValueOfPlayerData*>(m);
        EXPECT_EQ(set->deltaVal, 0);
        EXPECT_EQ(set->channelID, 0);
        coins.push_back(set->bigIntDeltaVal.ToString());
    }
    void OnAddBuff(Message* m) {
        auto* add = static_cast<BroadcastNum*>(m);
        EXPECT_EQ(add->fCurrNum, 0.0f);
        EXPECT_TRUE(add->bigCurrNum.IsZero());
        addedBuffs.push_back(add->currNum);
    }

    static PlayerZoo& Zoo() { return GlobalDataManager::GetInstance()->playerData->playerZoo; }
    static int& GainDoubleCount() {
        return Zoo().playerNumberOfVideosWatched.playerLockGainDoubleAdsVideoCount;
    }
    // Frames of 0.1 s: the game manager drains the bus and ticks the pages in each.
    static void Play(int frames) { Frames(frames, 0.1); }
    // The steps are kept short so that the delayed close of a page, due about 0.2 s after the
    // press, has not happened yet when the click returns.
    static void Click(UIPage* page, const std::string& path) { ClickAndStep(page, path, 2, 0.02); }
    // The stand-in has a video ready about a second after it starts.
    static void ReadyVideo() {
        engine::AdsService::Initialize();
        Play(12);
        ASSERT_TRUE(engine::AdsService::IsRewardedVideoAvailable());
    }
    static void FinishVideo() {
        // The video must already be running. The 45 frames make 4.5 s: three for the video, one
        // for loading the next, and half a second to spare, so the following click finds a video
        // ready.
        ASSERT_TRUE(engine::AdsService::showingRewarded());
        // Three seconds of video, then a second until the next one is ready.
        Play(45);
        ASSERT_FALSE(engine::AdsService::isShowing());
    }
    // Names of the events sent since the start, as "service event".
    static Strings Events() {
        Strings out;
        std::istringstream lines(engine::AnalyticsService::LastEvents(1000));
        for (std::string line; std::getline(lines, line);) {
            // An empty line is skipped because the JSON parser throws on empty input.
            if (line.empty()) continue;
            const nlohmann::json e = nlohmann::json::parse(line);
            out.push_back(e["service"].get<std::string>() + " " + e["event"].get<std::string>());
        }
        return out;
    }
    static int CountEvent(const std::string& serviceAndName) {
        // Counts over the whole log, so a test that loops over cases has to take the difference
        // from an earlier count.
        const Strings all = Events();
        return static_cast<int>(std::count(all.begin(), all.end(), serviceAndName));
    }
    static std::string Format26(int a, int b, int c) {
        // The arguments are the views still missing, the views done and the views needed.
        // Format26(1, 5, 6) gives "Watch AD 1 time to get reward (5/6)"; any other first number
        // takes the plural.
        return "Watch AD " + std::to_string(a) + (a == 1 ? " time" : " times") + " to get reward (" +
               std::to_string(b) + "/" + std::to_string(c) + ")";
    }

    UIAdvertActivityPage* ShowActivity() {
        PageMgr::ShowPage<UIAdvertActivityPage>(std::string("AdvertButton"));
        auto* page = PageMgr::GetPage<UIAdvertActivityPage>();
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. A null page is therefore handed on to the caller.
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(page && page->sceneObject);
        Play(1);
        return page;
    }
    UIAdvertTouristPage* ShowOffer(const std::string& data) {
        PageMgr::ShowPage<UIAdvertTouristPage>(data);
        auto* page = PageMgr::GetPage<UIAdvertTouristPage>();
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(page && page->sceneObject);
        Play(1);
        return page;
    }

    AdsManager* ads = nullptr;
    UIX2ButtonManager* x2 = nullptr;
    std::vector<std::string> coins;
    std::vector<int> addedBuffs;
    Subscriptions subscriptions_;
};

// --- templates -------------------------------------------------------------------------------

TEST_F(UIAdvertPagesTest, BothTemplatesFitTheReferenceScreenAndNoTextOrButtonCoversAnother) {
    for (const char* path : {"uiprefab/UIAdvertActivity", "uiprefab/UIAdvertTourist"}) {
        SCOPED_TRACE(path);
        engine::GameObject* tmpl = engine::Resources::LoadTemplate(path);
        ASSERT_NE(tmpl, nullptr);
        engine::GameObject* screen = engine::GameObject::Create("Screen");
        screen->AddComponent<engine::RectTransform>()->set_sizeDelta({720, 1280});
        engine::GameObject* view = engine::Engine::Get().Instantiate(tmpl, screen->transform(), false);
        // In screen space: x from the left, y from the bottom.
        auto bounds = [](const engine::Component* c) {
            // Corner 0 is taken as the lower left and corner 2 as the upper right. The screen is
            // centred on the origin, so adding half its size moves the origin to the lower left: a
            // corner at (-360, -640) becomes (0, 0).
            auto corners = dynamic_cast<engine::RectTransform*>(c->transform())->GetWorldCorners();
            return engine::Rect::MinMaxRect(corners[0].x + 360, corners[0].y + 640, corners[2].x + 360,
                                            corners[2].y + 640);
        };
        std::vector<const engine::Component*> parts;
        // Inactive children are included, so parts that start hidden must fit as well. Images are
        // checked against the screen edges but not against each other, as backgrounds lie under
        // the rest by design; texts and buttons go on to the overlap check.
        for (engine::Graphic* g : view->GetComponentsInChildren<engine::Graphic>(true)) {
            const engine::Rect r = bounds(g);
            EXPECT_GE(r.xMin(), 0) << g->gameObject()->name();
            EXPECT_LE(r.xMax(), 720) << g->gameObject()->name();
            EXPECT_GE(r.yMin(), 0) << g->gameObject()->name();
            EXPECT_LE(r.yMax(), 1280) << g->gameObject()->name();
            if (dynamic_cast<engine::Text*>(g)) parts.push_back(g);
        }
        for (engine::Button* b : view->GetComponentsInChildren<engine::Button>(true))
            parts.push_back(b);
        for (size_t i = 0; i < parts.size(); ++i) {
            for (size_t j = i + 1; j < parts.size(); ++j) {
                const engine::Transform* a = parts[i]->transform();
                const engine::Transform* b = parts[j]->transform();
                // A button's own label lies inside it, so pairs in which one is an ancestor of the
                // other are left out.
                if (a->IsChildOf(b) || b->IsChildOf(a)) continue;
                const engine::Rect ra = bounds(parts[i]);
                const engine::Rect rb = bounds(parts[j]);
                // Two rectangles are apart when one ends before the other begins on at least one
                // axis. Touching edges pass: a part ending at x = 300 and another starting at 300
                // do not overlap.
                const bool apart = ra.xMax() <= rb.xMin() || rb.xMax() <= ra.xMin() ||
                                   ra.yMax() <= rb.yMin() || rb.yMax() <= ra.yMin();
                EXPECT_TRUE(apart) << a->gameObject()->name() << " and " << b->gameObject()->name();
            }
        }
    }
}

// --- double-bonus page -----------------------------------------------------------------------

TEST_F(UIAdvertPagesTest, TheDoubleBonusPageShowsTheBoostTermsTheRewardAndTheCountThatMoves) {
    // The day's count and the views towards the reward get different values on purpose. With 2 and
    // 3, the text "(3/6)" and the slider at one half can come from the second number alone.
    GainDoubleCount() = 2;
    engine::PlayerPrefs::SetInt(UIX2ButtonManager::kAdTimesKey, 3);
    UIAdvertActivityPage* page = ShowActivity();
    const BigInteger reward = PlayerDataModule::LeaveEarnings() * BigInteger(300);
    ASSERT_GT(reward, BigInteger(0));
    EXPECT_EQ(page->rewardNumCoin, reward);
    EXPECT_EQ(x2->RewardCoin(), reward);
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kTitleText), "Double Bonus");
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kTipsText1),
              "Publish Advertising Campaigns to increase Revenue by 2 times for 1 hour");
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kTipsText2), "The maximum accumulation time is 2 hours");
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kGoldText), "Profit X 2");
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kRewardNumText), DravoBigInt::ToDisplay(reward));
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kButtonText), "Watch AD");
    // The views towards the reward, restored from the preferences on opening.
    EXPECT_EQ(x2->AdTimes(), 3);
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kTipsText), Format26(3, 3, 6));
    EXPECT_FLOAT_EQ(page->slider->value(), 3.0f / 6.0f);

    // A redraw after a message shows the same count, the one that moves.
    x2->set_AdTimes(4);
    BroadcastNum::Send(Id::AddBuffSucceed, 3, 0.0f, BigInteger(0));
    Frames(3, 0.05);
    EXPECT_FLOAT_EQ(page->slider->value(), 4.0f / 6.0f);
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kTipsText), Format26(2, 4, 6));

    // Hidden, it no longer listens.
    PageMgr::ClosePage(page);
    // Writes the field directly, so the count changes to 5 with the page closed. If the page still
    // handled the message, the slider would move to 5/6 instead of staying at 4/6.
    x2->adTimes = 5;
    BroadcastNum::Send(Id::AddBuffSucceed, 3, 0.0f, BigInteger(0));
    Play(3);
    EXPECT_FLOAT_EQ(page->slider->value(), 4.0f / 6.0f);
}

// Plays the full path six times, from click through video to callback. Both the day's count and
// the count towards the reward start at zero and move together here; the sixth view pays, resets
// the second count, starts the hour and closes the page.
TEST_F(UIAdvertPagesTest, SixVideosOfTheAdButtonPayTheRewardOnceAndStartTheHour) {
    ReadyVideo();
    UIAdvertActivityPage* page = ShowActivity();
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kTipsText), Format26(6, 0, 6));
    const BigInteger reward = page->rewardNumCoin;
    for (int view = 1; view <= 6; ++view) {
        SCOPED_TRACE(view);
        Click(page, UIAdvertActivityPage::kAdvertButton);
        EXPECT_TRUE(engine::AdsService::showingRewarded()) << "one click, one video";
        // Returns with the next video ready, which the click in the next round depends on.
        FinishVideo();
        EXPECT_EQ(GainDoubleCount(), view);
        EXPECT_EQ(addedBuffs.size(), static_cast<size_t>(view)) << "each view adds the ad boost";
        if (view < 6) {
            EXPECT_TRUE(coins.empty());
            EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kTipsText), Format26(6 - view, view, 6));
            EXPECT_EQ(engine::PlayerPrefs::GetInt(UIX2ButtonManager::kAdTimesKey), view);
        }
    }
    EXPECT_EQ(coins, Strings{reward.ToString()}) << "paid once, worked out by the economy";
    EXPECT_THAT(addedBuffs, ::testing::Each(14));
    EXPECT_EQ(CountEvent("named video_start_doublebonus"), 6);
    EXPECT_EQ(CountEvent("named video_finish_doublebonus"), 6);
    // The default of -1 tells a stored zero from a missing key: the count must have been written
    // back as 0, not merely removed.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(UIX2ButtonManager::kAdTimesKey, -1), 0);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(UIX2ButtonManager::kStartTimeKey));
    EXPECT_TRUE(x2->isCountingDown);
    EXPECT_FALSE(page->advertButton->interactable());
    EXPECT_FALSE(page->isActive()) << "the reward closes the page";

    // Opened again while the hour runs: the button takes no clicks, the time left is shown.
    page = ShowActivity();
    EXPECT_FALSE(page->advertButton->interactable());
    Click(page, UIAdvertActivityPage::kAdvertButton);
    EXPECT_FALSE(engine::AdsService::isShowing());
    // The main screen steps the hour; without it here the hour stands still.
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kTimeText), "1:0:0");
    PageMgr::ClosePage(page);
    // The hour is 3600 s, so a stored rest above 3500 shows that closing has not lost or restarted
    // it, with room for the little time that has passed.
    EXPECT_GT(engine::PlayerPrefs::GetFloat(UIX2ButtonManager::kSecondsToEndKey), 3500.0f);
}

// Calls Tick by hand instead of running frames, so no time passes between setting the seconds left
// and reading the text.
TEST_F(UIAdvertPagesTest, TheTimeTextShowsTheRunningAdBoostWhileThePageIsUp) {
    struct Case {
        double secondsLeft;
        const char* shown;
    };
    // Hours, minutes and seconds are written without leading zeros and fractions are cut, not
    // rounded: 3725 = 1 * 3600 + 2 * 60 + 5 gives "1:2:5", and 59.9 gives "0:0:59". The order
    // matters, because the checks after the loop expect the text "2:0:0" left by the last case.
    const std::vector<Case> cases = {{3725.0, "1:2:5"}, {59.9, "0:0:59"}, {7200.0, "2:0:0"}};
    UIAdvertActivityPage* page = ShowActivity();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Zoo().buffList.clear();
        Buff other;
        other.Init(12);
        Buff ad;
        ad.Init(UIAdvertActivityPage::kBuffID, c.secondsLeft);
        // The other boost comes first, so the page has to look for its own id and cannot take the
        // front of the list.
        Zoo().buffList = {other, ad};
        page->Tick(16);
        EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kTimeText), c.shown);
    }
    // Hidden, the text is not touched; without the boost it stays as it was.
    PageMgr::ClosePage(page);
    // The last entry is the ad boost. A tick that still wrote to the hidden page would show
    // "0:0:30".
    Zoo().buffList.back().CD.cd = 30.0;
    page->Tick(16);
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kTimeText), "2:0:0");
    PageMgr::ShowPage<UIAdvertActivityPage>();
    Zoo().buffList.clear();
    page->Tick(16);
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kTimeText), "2:0:0");
    // While the double-revenue hour runs, its time left.
    x2->StartCountdown(3000.5);
    page->Tick(16);
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kTimeText), "0:50:0");
}

TEST_F(UIAdvertPagesTest, ACountedViewAddsTheAdBoostAndTheSixthViewPaysTheGoldAndClosesThePage) {
    struct Case {
        int countBefore;    // the day's views
        int adTimesBefore;  // the views towards the reward
        bool success;
        int countAfter;
        bool boostAdded;
        bool paid;
    };
    // Two limits act independently. The day's count decides whether a view counts at all, so at 6
    // a watched video changes nothing; the views towards the reward decide the payment, so 5
    // becomes 6 and pays even when the day's count merely goes from 1 to 2. A failed video moves
    // neither.
    const std::vector<Case> cases = {
        {3, 3, true, 4, true, false},  {5, 5, true, 6, true, true},
        {1, 5, true, 2, true, true},  // views carried over from an earlier day complete the six
        {6, 2, true, 6, false, false}, {2, 2, false, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.countBefore << " views " << c.adTimesBefore
                                        << (c.success ? " watched" : " failed"));
        // A paid case leaves the hour running. It is reset so that the isCountingDown check below
        // speaks for the current case.
        x2->ResetCountdown();
        x2->adTimes = c.adTimesBefore;
        UIAdvertActivityPage* page = ShowActivity();
        // Set again because opening the page restores the count from the preferences, which may
        // still hold the number of an earlier case.
        x2->adTimes = c.adTimesBefore;
        coins.clear();
        addedBuffs.clear();
        const int finishedBefore = CountEvent("named video_finish_doublebonus");
        GainDoubleCount() = c.countBefore;
        // Calls the result callback directly, so no video is needed and a failed view can be
        // tested in the same way as a watched one.
        page->OnGetIsLockAdsSucceedBool(c.success);
        Frames(1, 0.1);
        EXPECT_EQ(GainDoubleCount(), c.countAfter);
        EXPECT_EQ(addedBuffs, c.boostAdded ? std::vector<int>{14} : std::vector<int>{});
        EXPECT_EQ(CountEvent("named video_finish_doublebonus") - finishedBefore, c.boostAdded ? 1 : 0);
        EXPECT_EQ(coins, c.paid ? Strings{page->rewardNumCoin.ToString()} : Strings{});
        EXPECT_EQ(x2->isCountingDown, c.paid);
        // Payment starts the count afresh at 0. Otherwise a counted view adds one, 3 becoming 4/6,
        // and an uncounted one leaves it, 2 staying 2/6.
        const int shown = c.paid ? 0 : c.adTimesBefore + (c.boostAdded ? 1 : 0);
        EXPECT_FLOAT_EQ(page->slider->value(), static_cast<float>(shown) / 6.0f) << "redrawn";
        EXPECT_TRUE(page->isActive()) << "not closed before 0.2 s";
        // Together with the 0.1 s frame above this makes 0.25 s, past the 0.2 s after which a paid
        // view closes the page.
        Frames(1, 0.15);
        EXPECT_EQ(page->isActive(), !c.paid);
        PageMgr::ClosePage(page);
    }
}

TEST_F(UIAdvertPagesTest, TheAdButtonPlaysAVideoOnlyWhileTheDaysViewsRemain) {
    ReadyVideo();
    // The two sides of the limit: with 5 views one is left, with 6 none is.
    for (int count : {5, 6}) {
        SCOPED_TRACE(count);
        GainDoubleCount() = count;
        UIAdvertActivityPage* page = ShowActivity();
        const int before = CountEvent("named video_start_doublebonus");
        Click(page, UIAdvertActivityPage::kAdvertButton);
        EXPECT_EQ(CountEvent("named video_start_doublebonus") - before, count < 6 ? 1 : 0);
        EXPECT_EQ(engine::AdsService::showingRewarded(), count < 6);
        // Besides ending the video, this waits until another is ready. The refusal in the second
        // round then comes from the day's count and not from a lack of videos.
        if (count < 6) FinishVideo();
        PageMgr::ClosePage(page);
    }
}

TEST_F(UIAdvertPagesTest, TheDoubleBonusCloseButtonHidesThePageAMomentLaterAndStoresTheCount) {
    engine::PlayerPrefs::SetInt(UIX2ButtonManager::kAdTimesKey, 4);
    UIAdvertActivityPage* page = ShowActivity();
    // The page has already restored the 4 when it opened. With the key deleted, finding 4 again at
    // the end proves that the close button wrote it.
    engine::PlayerPrefs::DeleteKey(UIX2ButtonManager::kAdTimesKey);
    Click(page, UIAdvertActivityPage::kCloseButton);
    EXPECT_TRUE(page->isActive());
    Frames(1, 0.2);
    EXPECT_FALSE(page->isActive());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(UIX2ButtonManager::kAdTimesKey, -1), 4);

    // A close pending from an earlier showing leaves a new one alone.
    page = ShowActivity();
    Click(page, UIAdvertActivityPage::kCloseButton);
    // Closes the page at once while the button's delayed close is still pending, then shows it
    // again. The 0.3 s that follow go past the delay, so a close not tied to its own showing would
    // hide the new one.
    PageMgr::ClosePage(page);
    PageMgr::ShowPage<UIAdvertActivityPage>();
    Frames(3, 0.1);
    EXPECT_TRUE(page->isActive());
}

// --- ad offer page ---------------------------------------------------------------------------

TEST_F(UIAdvertPagesTest, TheOpenersPageDataChoosesTheOffer) {
    // The reward is a function because part of its wording, such as the number of visitors, is
    // known only once the page is open.
    struct Case {
        const char* data;
        const char* title;
        const char* text;
        std::function<std::string(UIAdvertTouristPage*)> reward;
        std::string icon;
    };
    const Config::globalConfig& global = Config::globalConfig::getInstace();
    const std::vector<Case> cases = {
        {"TouristButton", "More visitors!", "Watch AD to get a cruise ship of visitors!",
         [](UIAdvertTouristPage* p) {
             return "Extra + " + std::to_string(p->numberVisitor) +
                    (p->numberVisitor == 1 ? " visitor" : " visitors");
         },
         global.AdvertAddTourist},
        {"VisitButton", "Quick Visit", "Watch AD so visitors finish their visits in no time!",
         [](UIAdvertTouristPage*) { return std::string("Quick visit for 45 seconds"); },
         global.AdvertAddVisit},
        {"TicketButton", "Fast ticket sale!", "Watch AD to sell tickets at top speed at every gate!",
         [](UIAdvertTouristPage*) { return std::string("Fast ticket sale for 45 seconds"); },
         global.AdvertAddTicket},
        {"FreeItemButton", "VIP Balloon", "Watch the AD to make more profit from this VIP!",
         [](UIAdvertTouristPage*) {
             return DravoBigInt::ToDisplay(PlayerDataModule::GetFreeItemRwdCoinQuantity());
         },
         "UIAtlas/UIAdvertActivity/GoldHeap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        UIAdvertTouristPage* page = ShowOffer(c.data);
        // Taken as text before the page is shown again, so the later check compares with the first
        // offer even if the page's own numbers have changed since.
        const std::string reward = c.reward(page);
        EXPECT_EQ(page->condition, c.data);
        EXPECT_EQ(TextOf(page, UIAdvertTouristPage::kTitleText), c.title);
        EXPECT_EQ(TextOf(page, UIAdvertTouristPage::kWordText), c.text);
        EXPECT_EQ(TextOf(page, UIAdvertTouristPage::kRewardText), reward);
        EXPECT_EQ(TextOf(page, UIAdvertTouristPage::kPalyButtonText), "Watch AD");
        EXPECT_EQ(page->touristIcon->sprite(), engine::Sprite::Named(c.icon));
        ASSERT_NE(page->playerNumberOfVideosWatched, nullptr);
        // Compares addresses: the page must work on the zoo's own record, so that a view it counts
        // ends up in the player's data.
        EXPECT_EQ(page->playerNumberOfVideosWatched, &Zoo().playerNumberOfVideosWatched);

        // An offer the page does not know keeps the previous one's texts and icon.
        PageMgr::ClosePage(page);
        ShowOffer("SomethingElse");
        EXPECT_EQ(page->condition, "SomethingElse");
        EXPECT_EQ(TextOf(page, UIAdvertTouristPage::kTitleText), c.title);
        EXPECT_EQ(TextOf(page, UIAdvertTouristPage::kRewardText), reward);
        EXPECT_EQ(page->touristIcon->sprite(), engine::Sprite::Named(c.icon));
        PageMgr::ClosePage(page);
    }
    EXPECT_GT(PlayerDataModule::GetFreeItemRwdCoinQuantity(), BigInteger(0));
}

TEST_F(UIAdvertPagesTest, ThePlayButtonPlaysOneVideoThroughTheVisitHandlerOrTheOffersOwnEntry) {
    ReadyVideo();
    // From the main screen's visit button: its handler, stored after the page is shown, asks.
    UIAdvertTouristPage* page = ShowOffer("VisitButton");
    VIPBalloonManager* vip = VIPBalloonManager::Instance;
    ASSERT_NE(vip, nullptr);
    int visitHandler = 0;
    // With this flag off, a press on the play button goes to the stored handler instead of the
    // offer's own entry.
    vip->isVIPBalloon = false;
    vip->VIPAdButton = [&] {
        ++visitHandler;
        ads->AdRewardID = AdsManager::ADS_VIP_TOURIST_REWARD_ID;
        ads->ShowRewardedAd();
    };
    Click(page, UIAdvertTouristPage::kPalyButton);
    EXPECT_EQ(visitHandler, 1);
    EXPECT_TRUE(engine::AdsService::showingRewarded());
    FinishVideo();
    EXPECT_FALSE(page->isActive());

    // The balloon's offer afterwards, the visit handler still stored and the visit offer's entry
    // still switched off: the offer plays through its own entry and leaves the handler alone.
    vip->isVIPBalloon = false;
    page = ShowOffer("FreeItemButton");
    // Opening the balloon's offer cleared the handler and switched the own entry back on. The
    // handler's count staying at 1 below confirms that the second video did not pass through it.
    EXPECT_FALSE(vip->VIPAdButton);
    EXPECT_TRUE(vip->isVIPBalloon);
    Click(page, UIAdvertTouristPage::kPalyButton);
    EXPECT_EQ(visitHandler, 1);
    EXPECT_TRUE(engine::AdsService::showingRewarded());
    FinishVideo();
    EXPECT_EQ(coins, Strings{page->freeItemRwdCoinQuantity.ToString()});
}

TEST_F(UIAdvertPagesTest, EachOfferGrantsWhatItShowsForAWatchedVideoAndNothingForAClosedOne) {
    std::vector<int> ships;
    AdOfferRewards::shipLauncher = [&](int visitors) { ships.push_back(visitors); };
    struct Case {
        const char* offer;
        bool watched;
        std::vector<int> boosts;
        bool ship;
        bool coins;
    };
    // The columns after the offer are whether the video is watched to its end, the boost ids
    // expected on the bus, whether a ship is launched, and whether coins are paid. Each watched
    // offer grants exactly one of the three.
    const std::vector<Case> cases = {
        {"VisitButton", true, {10}, false, false},   {"TicketButton", true, {12}, false, false},
        {"TouristButton", true, {}, true, false},    {"FreeItemButton", true, {}, false, true},
        {"VisitButton", false, {}, false, false},    {"TouristButton", false, {}, false, false},
        {"FreeItemButton", false, {}, false, false},
    };
    ReadyVideo();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offer << (c.watched ? " watched" : " closed early"));
        coins.clear();
        addedBuffs.clear();
        ships.clear();
        UIAdvertTouristPage* page = ShowOffer(c.offer);
        EXPECT_TRUE(page->advertPalyButton->interactable());
        Click(page, UIAdvertTouristPage::kPalyButton);
        ASSERT_TRUE(engine::AdsService::showingRewarded());
        if (c.watched) {
            FinishVideo();
        } else {
            Play(5);
            engine::AdsService::Close();
            Play(15);
        }
        EXPECT_EQ(addedBuffs, c.boosts);
        EXPECT_EQ(ships, c.ship ? std::vector<int>{page->numberVisitor} : std::vector<int>{});
        EXPECT_EQ(coins, c.coins ? Strings{page->freeItemRwdCoinQuantity.ToString()} : Strings{});
        EXPECT_EQ(page->isActive(), !c.watched) << "a watched video closes the offer";
        PageMgr::ClosePage(page);
        // Lets messages still waiting on the bus arrive before the next case empties the records,
        // so that they are not counted there.
        Play(3);
    }
    EXPECT_GT(PlayerDataModule::GetFreeItemRwdCoinQuantity(), BigInteger(0));
}

TEST_F(UIAdvertPagesTest, TheBalloonsOfferPaysItsCoinsAndClosesTheBalloonsPage) {
    ReadyVideo();
    std::vector<int> closes;
    // The listener is handed over together with the showing, and it should hear that showing's
    // close and no later one.
    UIAdvertTouristPage::ShowWithCloseListener("FreeItemButton",
                                               [&](int detail) { closes.push_back(detail); });
    auto* page = PageMgr::GetPage<UIAdvertTouristPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isActive());
    Play(1);
    EXPECT_EQ(TextOf(page, UIAdvertTouristPage::kRewardText),
              DravoBigInt::ToDisplay(page->freeItemRwdCoinQuantity));
    Click(page, UIAdvertTouristPage::kPalyButton);
    ASSERT_TRUE(engine::AdsService::showingRewarded());
    // Two seconds lie inside the three of the video, so the offer must still be open and the
    // listener silent.
    Play(20);
    EXPECT_TRUE(closes.empty());
    FinishVideo();
    EXPECT_EQ(coins, Strings{page->freeItemRwdCoinQuantity.ToString()})
        << "the whole amount, not the shown digits";
    EXPECT_FALSE(page->isActive()) << "the reward closes the offer";
    EXPECT_EQ(closes, std::vector<int>{-1});
    EXPECT_TRUE(VIPBalloonManager::Instance->isVIPBalloon);

    // The listener heard only that close.
    PageMgr::ShowPage<UIAdvertTouristPage>(std::string("FreeItemButton"));
    // Shown the ordinary way and closed again: the count staying at 1 shows that the listener was
    // dropped after its first call.
    PageMgr::ClosePage(page);
    EXPECT_EQ(closes.size(), 1u);
}

TEST_F(UIAdvertPagesTest, TheOfferCloseButtonReportsItRestoresTheVIPEntryAndHidesAMomentLater) {
    UIAdvertTouristPage* page = ShowOffer("VisitButton");
    ASSERT_NE(VIPBalloonManager::Instance, nullptr);
    EXPECT_EQ(VIPBalloonManager::Instance->closeButton.get(), page->closeButton.get());
    // Switched off beforehand so that the check after the click can tell that the close button
    // switched it on.
    VIPBalloonManager::Instance->isVIPBalloon = false;
    int closes = 0;
    page->onClose.AddListener([&](int) { ++closes; });
    Click(page, UIAdvertTouristPage::kCloseButton);
    EXPECT_EQ(CountEvent("design vipvisitor:closed"), 1);
    EXPECT_EQ(CountEvent("named vipvisitor:closed"), 0) << "first service only";
    EXPECT_TRUE(VIPBalloonManager::Instance->isVIPBalloon);
    EXPECT_TRUE(page->isActive());
    // Both clicks fall within the 0.2 s delay. The second must neither report the close again nor
    // start another one, which is why the listener hears a single close at the end.
    Click(page, UIAdvertTouristPage::kCloseButton);
    EXPECT_EQ(CountEvent("design vipvisitor:closed"), 1) << "a second press waits for the first";
    Frames(1, 0.2);
    EXPECT_FALSE(page->isActive());
    EXPECT_EQ(closes, 1);
}

}  // namespace
