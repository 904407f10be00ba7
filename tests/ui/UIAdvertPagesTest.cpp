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
#include "ads/AdsManager.h"
#include "ads/UIMainMy.h"
#include "ads/UIX2ButtonManager.h"
#include "ads/VIPBalloonManager.h"
#include "config/globalConfig.h"
#include "engine/AdsService.h"
#include "engine/AnalyticsService.h"
#include "engine/Graphic.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/UITestDriver.h"
#include "framework/DravoBigInt.h"
#include "framework/Subscriptions.h"
#include "framework/messages/BroadcastNum.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/SetValueOfPlayerData.h"
#include "game/core/GameManager.h"
#include "game/core/GameModuleManager.h"
#include "game/core/GlobalDataManager.h"
#include "game/core/PlayerData.h"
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
        ads = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
        subscriptions_.Listen(this, Subscriptions::On<&UIAdvertPagesTest::OnCoins>(Id::SetCoinOfPlayerData));
        subscriptions_.Listen(this, Subscriptions::On<&UIAdvertPagesTest::OnAddBuff>(Id::AddBuff));
        // A zoo that earns something.
        Zoo().isGuide = false;
        Zoo().entryTicketsLevel = 40;
        Zoo().littleZooModuleDatas.front().littleZooTicketsLevel += 50;
    }
    void TearDown() override {
        EXPECT_EQ(CountLogs(engine::LogType::Exception), 0);
        EXPECT_EQ(CountLogs(engine::LogType::Error), 0);
        GamePageTest::TearDown();
    }

    void OnCoins(Message* m) {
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
    static void Click(UIPage* page, const std::string& path) { ClickAndStep(page, path, 2, 0.02); }
    // The stand-in has a video ready about a second after it starts.
    static void ReadyVideo() {
        engine::AdsService::Initialize();
        Play(12);
        ASSERT_TRUE(engine::AdsService::IsRewardedVideoAvailable());
    }
    static void FinishVideo() {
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
            if (line.empty()) continue;
            const nlohmann::json e = nlohmann::json::parse(line);
            out.push_back(e["service"].get<std::string>() + " " + e["event"].get<std::string>());
        }
        return out;
    }
    static int CountEvent(const std::string& serviceAndName) {
        const Strings all = Events();
        return static_cast<int>(std::count(all.begin(), all.end(), serviceAndName));
    }
    static std::string Format26(int a, int b, int c) {
        return "Watch AD " + std::to_string(a) + " times to get reward (" + std::to_string(b) + "/" +
               std::to_string(c) + ")";
    }

    UIAdvertActivityPage* ShowActivity() {
        PageMgr::ShowPage<UIAdvertActivityPage>(std::string("AdvertButton"));
        auto* page = PageMgr::GetPage<UIAdvertActivityPage>();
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
            auto corners = dynamic_cast<engine::RectTransform*>(c->transform())->GetWorldCorners();
            return engine::Rect::MinMaxRect(corners[0].x + 360, corners[0].y + 640, corners[2].x + 360,
                                            corners[2].y + 640);
        };
        std::vector<const engine::Component*> parts;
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
                if (a->IsChildOf(b) || b->IsChildOf(a)) continue;
                const engine::Rect ra = bounds(parts[i]);
                const engine::Rect rb = bounds(parts[j]);
                const bool apart = ra.xMax() <= rb.xMin() || rb.xMax() <= ra.xMin() ||
                                   ra.yMax() <= rb.yMin() || rb.yMax() <= ra.yMin();
                EXPECT_TRUE(apart) << a->gameObject()->name() << " and " << b->gameObject()->name();
            }
        }
    }
}

// --- double-bonus page -----------------------------------------------------------------------

TEST_F(UIAdvertPagesTest, TheDoubleBonusPageShowsTheBoostTermsTheRewardAndTheStoredViewCount) {
    GainDoubleCount() = 2;
    engine::PlayerPrefs::SetInt(UIX2ButtonManager::kAdTimesKey, 3);
    UIAdvertActivityPage* page = ShowActivity();
    const BigInteger reward = PlayerDataModule::LeaveEarnings() * BigInteger(300);
    ASSERT_GT(reward, BigInteger(0));
    EXPECT_EQ(page->rewardNumCoin, reward);
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kTitleText), "Double Bonus");
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kTipsText1),
              "Publish Advertising Campaigns to increase Revenue by 2 times for 1 hours");
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kTipsText2), "The maximum accumulation time is 2 hours");
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kGoldText), "Profit X 2");
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kRewardNumText), DravoBigInt::ToDisplay(reward));
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kButtonText), "Watch AD");
    EXPECT_FLOAT_EQ(page->slider->value(), 2.0f / 6.0f) << "the day's counted views";
    // The working counter is the double-revenue button's, restored from the preferences on opening.
    ASSERT_NE(UIX2ButtonManager::Instance, nullptr);
    EXPECT_EQ(UIX2ButtonManager::Instance->AdTimes(), 3);
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kTipsText), Format26(6, 3, 6));

    // A boost added while the page is up redraws it 0.1 s later from the day's counter.
    GainDoubleCount() = 4;
    BroadcastNum::Send(Id::AddBuffSucceed, 3, 0.0f, BigInteger(0));
    Frames(1, 0.05);
    EXPECT_FLOAT_EQ(page->slider->value(), 2.0f / 6.0f);
    Frames(2, 0.05);
    EXPECT_FLOAT_EQ(page->slider->value(), 4.0f / 6.0f);
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kTipsText), Format26(2, 4, 6));

    // Hidden, it no longer listens.
    PageMgr::ClosePage(page);
    GainDoubleCount() = 5;
    BroadcastNum::Send(Id::AddBuffSucceed, 3, 0.0f, BigInteger(0));
    Play(3);
    EXPECT_FLOAT_EQ(page->slider->value(), 4.0f / 6.0f);
}

TEST_F(UIAdvertPagesTest, SixVideosThroughTheAdButtonPayTheShownRewardAndRunTheHourLongBoost) {
    auto* income = engine::GameObject::Create("Income")->AddComponent<engine::Text>();
    income->set_text("1.23K/m");
    engine::GameObject::Create("MainMy")->AddComponent<UIMainMy>()->revenuePerSec =
        engine::Ref<engine::Text>(income);
    ReadyVideo();
    UIAdvertActivityPage* page = ShowActivity();
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kTipsText), Format26(6, 0, 6));
    const std::string shownReward = TextOf(page, UIAdvertActivityPage::kRewardNumText);
    for (int view = 1; view <= 6; ++view) {
        SCOPED_TRACE(view);
        Click(page, UIAdvertActivityPage::kAdvertButton);
        EXPECT_EQ(ads->AdRewardID, AdsManager::ADS_X2_REWARD_ID);
        FinishVideo();
        if (view < 6) {
            EXPECT_TRUE(coins.empty());
            EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kTipsText), Format26(6, view, 6));
            EXPECT_EQ(engine::PlayerPrefs::GetInt(UIX2ButtonManager::kAdTimesKey), view);
        }
    }
    // The payout, then the boost's first seconds within the same video's last frames.
    ASSERT_FALSE(coins.empty());
    EXPECT_EQ(coins.front(), UIX2ButtonManager::ParseRevenueText(shownReward).ToString());
    EXPECT_THAT(std::vector<std::string>(coins.begin() + 1, coins.end()), ::testing::Each("16"));
    EXPECT_EQ(CountEvent("named video_start_doublebonus"), 6) << "the day's views are not counted yet";
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kTipsText), Format26(6, 0, 6));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(UIX2ButtonManager::kAdTimesKey, -1), 0);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(UIX2ButtonManager::kStartTimeKey));
    EXPECT_FALSE(page->advertButton->interactable());
    EXPECT_TRUE(page->isActive()) << "the double-revenue button leaves the page up";

    // While the boost runs the button takes no clicks, and each second pays 1000 / 60 coins.
    coins.clear();
    Click(page, UIAdvertActivityPage::kAdvertButton);
    EXPECT_FALSE(engine::AdsService::isShowing());
    Play(20);
    EXPECT_THAT(coins, ElementsAre("16", "16"));
    EXPECT_THAT(TextOf(page, UIAdvertActivityPage::kTimeText), ::testing::StartsWith("00:59:5"));
    EXPECT_GT(page->slider->value(), 0.0f);

    // Hidden, the page still drives the boost; its state is stored on hiding.
    PageMgr::ClosePage(page);
    EXPECT_GT(engine::PlayerPrefs::GetFloat(UIX2ButtonManager::kSecondsToEndKey), 3500.0f);
    coins.clear();
    Play(20);
    EXPECT_THAT(coins, ElementsAre("16", "16"));
}

TEST_F(UIAdvertPagesTest, TheTimeTextShowsTheRunningAdBoostWhileThePageIsUp) {
    struct Case {
        double secondsLeft;
        const char* shown;
    };
    const std::vector<Case> cases = {{3725.0, "1:2:5"}, {59.9, "0:0:59"}, {7200.0, "2:0:0"}};
    UIAdvertActivityPage* page = ShowActivity();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Zoo().buffList.clear();
        Buff other;
        other.Init(12);
        Buff ad;
        ad.Init(UIAdvertActivityPage::kBuffID, c.secondsLeft);
        Zoo().buffList = {other, ad};
        page->Tick(16);
        EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kTimeText), c.shown);
    }
    // Hidden, the text is not touched; without the boost it stays as it was.
    PageMgr::ClosePage(page);
    Zoo().buffList.back().CD.cd = 30.0;
    page->Tick(16);
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kTimeText), "2:0:0");
    PageMgr::ShowPage<UIAdvertActivityPage>();
    Zoo().buffList.clear();
    page->Tick(16);
    EXPECT_EQ(TextOf(page, UIAdvertActivityPage::kTimeText), "2:0:0");
}

TEST_F(UIAdvertPagesTest, ACountedViewAddsTheAdBoostAndTheSixthPaysTheGoldAndClosesThePage) {
    struct Case {
        int countBefore;
        bool success;
        int countAfter;
        bool boostAdded;
        bool paid;
    };
    const std::vector<Case> cases = {
        {3, true, 4, true, false},
        {5, true, 6, true, true},
        {6, true, 6, false, false},
        {2, false, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.countBefore << (c.success ? " watched" : " failed"));
        UIAdvertActivityPage* page = ShowActivity();
        coins.clear();
        addedBuffs.clear();
        const int finishedBefore = CountEvent("named video_finish_doublebonus");
        GainDoubleCount() = c.countBefore;
        page->OnGetIsLockAdsSucceedBool(c.success);
        Frames(1, 0.1);
        EXPECT_EQ(GainDoubleCount(), c.countAfter);
        EXPECT_EQ(addedBuffs, c.boostAdded ? std::vector<int>{14} : std::vector<int>{});
        EXPECT_EQ(CountEvent("named video_finish_doublebonus") - finishedBefore, c.boostAdded ? 1 : 0);
        EXPECT_EQ(coins, c.paid ? Strings{page->rewardNumCoin.ToString()} : Strings{});
        EXPECT_FLOAT_EQ(page->slider->value(), static_cast<float>(c.countAfter) / 6.0f) << "redrawn";
        EXPECT_TRUE(page->isActive()) << "not closed before 0.2 s";
        Frames(1, 0.15);
        EXPECT_EQ(page->isActive(), !c.paid);
        PageMgr::ClosePage(page);
    }
}

TEST_F(UIAdvertPagesTest, TheAdButtonReportsAVideoStartOnlyWhileTheDaysViewsRemain) {
    ReadyVideo();
    for (int count : {5, 6}) {
        SCOPED_TRACE(count);
        GainDoubleCount() = count;
        UIAdvertActivityPage* page = ShowActivity();
        const int before = CountEvent("named video_start_doublebonus");
        Click(page, UIAdvertActivityPage::kAdvertButton);
        EXPECT_EQ(CountEvent("named video_start_doublebonus") - before, count < 6 ? 1 : 0);
        // The double-revenue button plays its video either way.
        FinishVideo();
        PageMgr::ClosePage(page);
    }
}

TEST_F(UIAdvertPagesTest, TheDoubleBonusCloseButtonHidesThePageAMomentLaterAndStoresTheCount) {
    engine::PlayerPrefs::SetInt(UIX2ButtonManager::kAdTimesKey, 4);
    UIAdvertActivityPage* page = ShowActivity();
    engine::PlayerPrefs::DeleteKey(UIX2ButtonManager::kAdTimesKey);
    Click(page, UIAdvertActivityPage::kCloseButton);
    EXPECT_TRUE(page->isActive());
    Frames(1, 0.2);
    EXPECT_FALSE(page->isActive());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(UIX2ButtonManager::kAdTimesKey, -1), 4);

    // A close pending from an earlier showing leaves a new one alone.
    page = ShowActivity();
    Click(page, UIAdvertActivityPage::kCloseButton);
    PageMgr::ClosePage(page);
    PageMgr::ShowPage<UIAdvertActivityPage>();
    Frames(3, 0.1);
    EXPECT_TRUE(page->isActive());
}

// --- ad offer page ---------------------------------------------------------------------------

TEST_F(UIAdvertPagesTest, TheOpenersPageDataChoosesTheOffer) {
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
         [](UIAdvertTouristPage* p) { return "Extra + " + std::to_string(p->numberVisitor) + " visitors"; },
         global.AdvertAddTourist},
        {"VisitButton", "Quick Visit", "Watch AD so visitors finish their visits in no time!",
         [](UIAdvertTouristPage*) { return std::string("Quick visit for 45 second"); },
         global.AdvertAddVisit},
        {"TicketButton", "Fast ticket sale!", "Watch AD to sell tickets at top speed at every gate!",
         [](UIAdvertTouristPage*) { return std::string("Fast ticket sale for 45 second"); },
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
        const std::string reward = c.reward(page);
        EXPECT_EQ(page->condition, c.data);
        EXPECT_EQ(TextOf(page, UIAdvertTouristPage::kTitleText), c.title);
        EXPECT_EQ(TextOf(page, UIAdvertTouristPage::kWordText), c.text);
        EXPECT_EQ(TextOf(page, UIAdvertTouristPage::kRewardText), reward);
        EXPECT_EQ(TextOf(page, UIAdvertTouristPage::kPalyButtonText), "Watch AD");
        EXPECT_EQ(page->touristIcon->sprite(), engine::Sprite::Named(c.icon));
        ASSERT_NE(page->playerNumberOfVideosWatched, nullptr);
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

TEST_F(UIAdvertPagesTest, ThePlayButtonStartsTheVideoThroughTheVIPHandler) {
    struct Case {
        const char* opener;
        bool isVIPBalloon;
        bool handlerStored;
        int handlerCalls;
        bool video;
    };
    const std::vector<Case> cases = {
        // From the main screen's visit button: its handler asks for the video.
        {"VisitButton", false, true, 1, true},
        // From the balloon: the offer's own ad entry does.
        {"FreeItemButton", true, false, 0, true},
        {"FreeItemButton", false, false, 0, false},
        // Both asking: the second request finds the video already playing.
        {"FreeItemButton", true, true, 1, true},
    };
    ReadyVideo();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.opener << " vip " << c.isVIPBalloon << " handler " << c.handlerStored);
        UIAdvertTouristPage* page = ShowOffer(c.opener);
        VIPBalloonManager* vip = VIPBalloonManager::Instance;
        ASSERT_NE(vip, nullptr);
        vip->isVIPBalloon = c.isVIPBalloon;
        int calls = 0;
        vip->VIPAdButton = {};
        if (c.handlerStored)
            vip->VIPAdButton = [&calls, this] {
                ++calls;
                ads->AdRewardID = AdsManager::ADS_VIP_TOURIST_REWARD_ID;
                ads->ShowRewardedAd();
            };
        ads->AdRewardID = 0;
        Click(page, UIAdvertTouristPage::kPalyButton);
        EXPECT_EQ(calls, c.handlerCalls);
        EXPECT_EQ(engine::AdsService::showingRewarded(), c.video);
        if (c.video) {
            EXPECT_EQ(ads->AdRewardID, AdsManager::ADS_VIP_TOURIST_REWARD_ID);
            FinishVideo();
        }
        vip->VIPAdButton = {};
        PageMgr::ClosePage(page);
        Play(3);
    }
}

TEST_F(UIAdvertPagesTest, TheBalloonsOfferPaysTheShownCoinsAndClosesTheBalloonsPage) {
    ReadyVideo();
    std::vector<int> closes;
    UIAdvertTouristPage::ShowWithCloseListener("FreeItemButton",
                                               [&](int detail) { closes.push_back(detail); });
    auto* page = PageMgr::GetPage<UIAdvertTouristPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isActive());
    Play(1);
    const std::string shown = TextOf(page, UIAdvertTouristPage::kRewardText);
    EXPECT_EQ(shown, DravoBigInt::ToDisplay(page->freeItemRwdCoinQuantity));
    Click(page, UIAdvertTouristPage::kPalyButton);
    ASSERT_TRUE(engine::AdsService::showingRewarded());
    Play(20);
    EXPECT_TRUE(closes.empty());
    FinishVideo();
    EXPECT_EQ(coins, Strings{RevenueText::Parse(shown, true).ToString()});
    EXPECT_FALSE(page->isActive()) << "the reward closes the offer";
    EXPECT_EQ(closes, std::vector<int>{-1});
    EXPECT_TRUE(VIPBalloonManager::Instance->isVIPBalloon);

    // The listener heard only that close.
    PageMgr::ShowPage<UIAdvertTouristPage>(std::string("FreeItemButton"));
    PageMgr::ClosePage(page);
    EXPECT_EQ(closes.size(), 1u);
}

TEST_F(UIAdvertPagesTest, TheOfferCloseButtonReportsItRestoresTheVIPEntryAndHidesAMomentLater) {
    UIAdvertTouristPage* page = ShowOffer("VisitButton");
    ASSERT_NE(VIPBalloonManager::Instance, nullptr);
    EXPECT_EQ(VIPBalloonManager::Instance->closeButton.get(), page->closeButton.get());
    VIPBalloonManager::Instance->isVIPBalloon = false;
    int closes = 0;
    page->onClose.AddListener([&](int) { ++closes; });
    Click(page, UIAdvertTouristPage::kCloseButton);
    EXPECT_EQ(CountEvent("design vipvisitor:closed"), 1);
    EXPECT_EQ(CountEvent("named vipvisitor:closed"), 0) << "first service only";
    EXPECT_TRUE(VIPBalloonManager::Instance->isVIPBalloon);
    EXPECT_TRUE(page->isActive());
    Click(page, UIAdvertTouristPage::kCloseButton);
    EXPECT_EQ(CountEvent("design vipvisitor:closed"), 1) << "a second press waits for the first";
    Frames(1, 0.2);
    EXPECT_FALSE(page->isActive());
    EXPECT_EQ(closes, 1);
}

}  // namespace
