// The main screen on the game's own template, string tables and saved record.
#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "ads/AdOfferRewards.h"
#include "ads/AdsManager.h"
#include "ads/UIMainMy.h"
#include "ads/UIX2ButtonManager.h"
#include "ads/VIPBalloonManager.h"
#include "config/globalConfig.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/services/AdsService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITestDriver.h"
#include "framework/Subscriptions.h"
#include "framework/messages/BroadcastNum.h"
#include "framework/messages/BroadcastValueOfPlayerData.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageString.h"
#include "framework/messages/SetValueOfPlayerData.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/economy/PlayerDataModule_Formula.h"
#include "game/core/save/DateTime.h"
#include "game/core/save/PlayerData.h"
#include "ui/UIAdvertActivityPage.h"
#include "ui/UIAdvertTouristPage.h"
#include "ui/UIMainPage.h"
#include "ui/UIOfflineRewardPage.h"
#include "ui/UIQuitGamePage.h"
#include "ui/UISettingsPage.h"

using namespace pagetest;
using Id = GameMessageDefine;

namespace {

// Checks the main screen's counters, part hiding, timed offer buttons, boost badges, back key and
// the pages it opens. Two clocks are driven apart: Frames runs the engine, its components and the
// input, while page->Tick moves the page's own timers by the given milliseconds. Bus messages wait
// until Drain, so a test sends, drains and then looks. Tests that listen to the bus point
// addBuffs_ or coins_ at a local vector before draining and call subs_.Drop before that vector
// goes away.
class UIMainPageTest : public GamePageTest {
  protected:
    void SetUp() override {
        GamePageTest::SetUp();
        // With the tutorial on, the offer buttons stay away and the back key is ignored, so most
        // tests need it off before the page is shown.
        Zoo().isGuide = false;
        Zoo().coin = "1234";
        Zoo().star = 7;
    }
    void TearDown() override { GamePageTest::TearDown(); }
    static PlayerZoo& Zoo() { return GlobalDataManager::GetInstance()->playerData->playerZoo; }

  public:
    // Writes through addBuffs_ without a null check, so a test has to set the pointer before an
    // AddBuff message can be delivered.
    void OnAddBuff(Message* m) { addBuffs_->push_back(static_cast<BroadcastNum*>(m)->currNum); }
    void OnCoins(Message* m) {
        // Stored as decimal text, so amounts compare exactly and can be parsed back for a sum.
        coins_->push_back(static_cast<SetValueOfPlayerData*>(m)->bigIntDeltaVal.ToString());
    }
    std::vector<int>* addBuffs_ = nullptr;
    std::vector<std::string>* coins_ = nullptr;
    Subscriptions subs_;

  protected:
    static void Drain() { MessageManager::GetInstance()->Tick(); }
    // An empty reference counts as not shown. activeSelf is the button object's own flag and says
    // nothing of a hidden parent.
    static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeSelf(); }
    // Separate from Shown: a button can stay visible while its component is disabled and takes no
    // clicks.
    static bool Enabled(const engine::Ref<engine::Button>& b) { return b && b->enabled(); }
    UIMainPage* ShowMain() {
        UIMainPage* page = Show<UIMainPage>();
        EXPECT_NE(page, nullptr);
        Frames(1);
        return page;
    }
};

TEST_F(UIMainPageTest, CountersShowGoldStarsAndIncomeAndTheIncomeOnlyChangesWithAFullRedraw) {
    UIMainPage* page = ShowMain();
    EXPECT_EQ(TextOf(page, UIMainPage::kGoldText), "1.23K");
    EXPECT_EQ(TextOf(page, UIMainPage::kDiamondText), "7");
    // Kept as text to compare with later, so the test does not depend on the income formula.
    const std::string income = TextOf(page, UIMainPage::kEarningsText);
    EXPECT_THAT(income, ::testing::EndsWith("/m"));
    EXPECT_EQ(TextOf(page, UIMainPage::kStrengthenText), "25");

    // A gold broadcast redraws the gold, not the income.
    Zoo().coin = "5000000";
    // Raises the real income without telling the page, so an income redrawn by the gold message
    // would show up as a changed text.
    Zoo().littleZooModuleDatas.front().littleZooTicketsLevel += 50;
    BroadcastValueOfPlayerData::Send(Id::BroadcastCoinOfPlayerData, 0, 0, BigInteger(5000000), BigInteger(1));
    Drain();
    EXPECT_EQ(TextOf(page, UIMainPage::kGoldText), "5.00M");
    EXPECT_EQ(TextOf(page, UIMainPage::kEarningsText), income);
    // The full redraw every three seconds takes the new income.
    for (int ms = 0; ms <= 3000; ms += 100)
        page->Tick(100);
    EXPECT_NE(TextOf(page, UIMainPage::kEarningsText), income);
}

TEST_F(UIMainPageTest, HidingTheLowerPartIsForThePagesOwnNameAndDisablingIsForAnyPayload) {
    UIMainPage* page = ShowMain();
    auto* group =
        page->sceneTransform->Find(UIMainPage::kMainShow)->gameObject()->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // Addressed to another page, so nothing here may change.
    MessageString::Send(Id::UIMessage_ActiveButHidePart, "UIEntryPage");
    Drain();
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(Enabled(page->AdvertButton));
    const engine::GameObject* advert = page->AdvertButton->gameObject();
    // The position is taken while the button is visible, so the same point can be probed before,
    // during and after hiding.
    const std::optional<engine::Vector2> at = engine::UITestDriver::ScreenCenter(advert);
    ASSERT_TRUE(at);
    // Something must be hit here first, or the later null result would not show that hiding had
    // any effect.
    ASSERT_NE(engine::UITestDriver::WhatIsAt(*at), nullptr);
    MessageString::Send(Id::UIMessage_ActiveButHidePart, "UIMainPage");
    Drain();
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(Enabled(page->AdvertButton));
    // The money group is outside the hidden part, so gold and stars stay on screen.
    EXPECT_TRUE(page->sceneTransform->Find(UIMainPage::kMoneyGroup)->gameObject()->activeSelf());
    // Hidden, the lower part takes no clicks and a tap on it reaches the zoo.
    EXPECT_FALSE(group->interactable());
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_EQ(engine::UITestDriver::WhatIsAt(*at), nullptr);
    MessageString::Send(Id::UIMessage_ActiveButShowPart, "UIMainPage");
    Drain();
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->interactable());
    EXPECT_TRUE(group->blocksRaycasts());
    EXPECT_NE(engine::UITestDriver::WhatIsAt(*at), nullptr);

    MessageString::Send(Id::UIMessage_OnClickButHidePart, "anything");
    Drain();
    // Unlike the part messages, this id acts whatever name it carries, and it disables the buttons
    // instead of hiding them.
    for (const auto* b : {&page->touristButton, &page->visitButton, &page->ticketButton, &page->AdvertButton,
                          &page->strengthenButton})
        EXPECT_FALSE(Enabled(*b));
    EXPECT_TRUE(Enabled(page->settingsButton)) << "settings is not one of the five";
    MessageString::Send(Id::UIMessage_OnClickButShowPart, "");
    Drain();
    EXPECT_TRUE(Enabled(page->strengthenButton));
}

TEST_F(UIMainPageTest, AdButtonsDueInTheSameTickAppearInConsecutiveTicksTouristFirst) {
    UIMainPage* page = ShowMain();
    EXPECT_FALSE(Shown(page->touristButton));
    // Ticks add up: 20 s now and 50 s next make 70 s, which passes the delays of all three buttons
    // at once.
    page->Tick(20000);
    EXPECT_FALSE(Shown(page->touristButton)) << "30 s have not passed";
    page->Tick(50000);  // 70 s: all three are due
    EXPECT_TRUE(Shown(page->touristButton));
    EXPECT_FALSE(Shown(page->visitButton));
    // The 10 ms hardly matter. Each tick shows at most one due button, so a further tick is needed
    // for the next.
    page->Tick(10);
    EXPECT_TRUE(Shown(page->visitButton));
    EXPECT_FALSE(Shown(page->ticketButton));
    page->Tick(10);
    EXPECT_TRUE(Shown(page->ticketButton));
}

TEST_F(UIMainPageTest, ASkippedTouristVideoStillHidesTheButtonAndStartsItsCooldown) {
    engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
    engine::AdsService::Initialize();
    UIMainPage* page = ShowMain();
    Frames(90);  // the stand-in has a video ready after a second
    ASSERT_TRUE(engine::AdsService::IsRewardedVideoAvailable());
    page->Tick(31000);
    ASSERT_TRUE(Shown(page->touristButton));
    // A fatal failure inside the helper only leaves the helper; the wrapper makes it stop this
    // test too.
    ASSERT_NO_FATAL_FAILURE(ClickAndStep(page, UIMainPage::kTouristButton, 3));
    ASSERT_TRUE(engine::AdsService::isShowing());
    engine::AdsService::Close();  // skipped before its end
    Frames(3);
    EXPECT_FALSE(Shown(page->touristButton));
    // The flag stands for a running cooldown, which begins even though no reward was earned.
    EXPECT_TRUE(page->touristButton_Bool);
    // The configuration is in seconds and the page's timer in milliseconds.
    const int cooldown = Config::globalConfig::getInstace().IncreaseTouristCD * 1000;
    EXPECT_EQ(page->touristButton_Time, cooldown);
    // Leaves exactly 10 ms, at which the button is still hidden. One more millisecond leaves 9 and
    // brings it back, which pins the limit.
    page->Tick(cooldown - 10);
    EXPECT_FALSE(Shown(page->touristButton));
    page->Tick(1);
    EXPECT_TRUE(Shown(page->touristButton)) << "back once 9 ms or less are left";
}

TEST_F(UIMainPageTest, TheTouristAndTicketVideosBringTheShipAndTheTicketBoostOnlyWhenWatched) {
    std::vector<int> ships;
    // The launcher captures the local vector by reference, so it is cleared at the end of the test
    // before the vector is gone.
    AdOfferRewards::shipLauncher = [&](int visitors) { ships.push_back(visitors); };
    std::vector<int> boosts;
    // Inside TEST_F, this points to a class derived from the fixture. The cast gives Listen the
    // type whose member function is the handler.
    subs_.Listen(static_cast<UIMainPageTest*>(this),
                 Subscriptions::On<&UIMainPageTest::OnAddBuff>(Id::AddBuff));
    addBuffs_ = &boosts;
    engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
    engine::AdsService::Initialize();
    UIMainPage* page = ShowMain();
    Frames(90);
    struct Case {
        const char* button;
        bool watched;
        size_t ships;
        std::vector<int> boosts;
    };
    // Each button is tried watched and closed early. The tourist video yields one ship and no
    // boost, the ticket video yields boost 12 and no ship.
    const std::vector<Case> cases = {
        {UIMainPage::kTouristButton, true, 1, {}},
        {UIMainPage::kTouristButton, false, 0, {}},
        {UIMainPage::kTicketButton, true, 0, {12}},
        {UIMainPage::kTicketButton, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << (c.watched ? " watched" : " closed early"));
        ships.clear();
        boosts.clear();
        ASSERT_TRUE(engine::AdsService::IsRewardedVideoAvailable());
        ASSERT_TRUE(engine::UITestDriver::Find(page->sceneObject.get(), c.button));
        // Shows the button directly, because its timer or the cooldown from the case before would
        // keep it away.
        engine::UITestDriver::Find(page->sceneObject.get(), c.button)->SetActive(true);
        ASSERT_NO_FATAL_FAILURE(ClickAndStep(page, c.button, 3));
        ASSERT_TRUE(engine::AdsService::isShowing());
        if (c.watched) {
            // Long enough for the video to play to its end, which is what earns the reward.
            Frames(200);
        } else {
            engine::AdsService::Close();
            Frames(3);
        }
        // The boost is announced over the bus, so it reaches the vector only now at the latest.
        Drain();
        EXPECT_EQ(ships.size(), c.ships);
        if (!ships.empty()) {
            EXPECT_GE(ships.front(), 1);
        }
        EXPECT_EQ(boosts, c.boosts);
        // Gives the service time to have the next video ready, which the following case asserts at
        // its start.
        Frames(90);
    }
    subs_.Drop();
    AdOfferRewards::shipLauncher = {};
}

TEST_F(UIMainPageTest, TheDoubleRevenueHourRunsAndShowsOnTheMainScreenWithoutItsPage) {
    // The wall clock stands still, so a busy machine's slow set-up does not shorten the hour.
    const int64_t now = DateTime::NowTicks();
    DateTime::SetNowSource([now] { return now; });
    // Restarted ten minutes into the hour: the start-up object resumes it before its first frame.
    engine::PlayerPrefs::SetString(
        UIX2ButtonManager::kStartTimeKey,
        UIX2ButtonManager::FormatDateTime(now - 10 * 60 * DateTime::TicksPerSecond));
    auto* x2 = engine::GameObject::Create("LoadingMgr")->AddComponent<UIX2ButtonManager>();
    // A fixed income makes the expected payment independent of the saved record.
    x2->incomePerMinute = [] { return BigInteger(270); };
    UIMainPage* page = ShowMain();
    ASSERT_TRUE(x2->isCountingDown);
    // The hour has 3600 seconds and 600 of them are gone.
    EXPECT_NEAR(x2->SecondsLeft(), 3000.0, 1.0) << "fifty minutes left";
    std::vector<std::string> paid;
    subs_.Listen(static_cast<UIMainPageTest*>(this),
                 Subscriptions::On<&UIMainPageTest::OnCoins>(Id::SetCoinOfPlayerData));
    coins_ = &paid;
    // 3600 frames make one minute of engine time. The page is ticked alongside so that its badge
    // follows the countdown.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Frames(1);
        page->Tick(16);
    }
    Drain();
    EXPECT_EQ(PageMgr::GetPage<UIAdvertActivityPage>(), nullptr) << "its page was never made";
    BigInteger total;
    // 270 over 60 payments is 4.5 each, which whole coins cannot show. The sum is checked instead,
    // so fractions have to be carried and not dropped.
    for (const std::string& p : paid)
        total += BigInteger::Parse(p);
    EXPECT_EQ(paid.size(), 60u);
    EXPECT_EQ(total, BigInteger(270)) << "a minute of the hour pays the income once more";
    ASSERT_TRUE(page->x2Badge);
    EXPECT_TRUE(page->x2Badge->activeSelf());
    // One minute off fifty leaves just under 49:00, and the part of a second is cut off. The
    // escape is the multiplication sign.
    EXPECT_EQ(TextOf(page, std::string(UIMainPage::kX2Badge) + "/Text"), "\u00d72 48:59");

    // Its end hides the badge.
    x2->timer = 0.01;
    // The frame lets the countdown run out first; the page's tick then sees it stopped and hides
    // the badge.
    Frames(1);
    page->Tick(16);
    EXPECT_FALSE(x2->isCountingDown);
    EXPECT_FALSE(page->x2Badge->activeSelf());
    subs_.Drop();
    // An empty source ends the fixed time, so it does not carry over into later tests.
    DateTime::SetNowSource({});
}

TEST_F(UIMainPageTest, TheDailyClearComesWithEveryNewDateNotOnlyANewDayOfTheMonth) {
    const int64_t now = DateTime::FromDate(2024, 4, 17, 10, 0, 0);
    DateTime::SetNowSource([now] { return now; });
    struct Case {
        const char* what;
        int64_t lastClear;
        bool cleared;
    };
    // The last two cases share day 17 with today, so comparing only the day of the month would
    // wrongly leave the count alone.
    const std::vector<Case> cases = {
        {"earlier today", DateTime::FromDate(2024, 4, 17, 0, 0, 1), false},
        {"yesterday", DateTime::FromDate(2024, 4, 16, 23, 0, 0), true},
        {"the same day of the month, a month ago", DateTime::FromDate(2024, 3, 17, 10, 0, 0), true},
        {"the same date a year ago", DateTime::FromDate(2023, 4, 17, 10, 0, 0), true},
    };
    UIMainPage* page = ShowMain();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each case, because a cleared count would hide whether the next case cleared
        // it too.
        Zoo().playerNumberOfVideosWatched.playerLockGainDoubleAdsVideoCount = 6;
        Zoo().LastLogingDate_Day = PlayerNumberOfVideosWatched::DateStamp(c.lastClear);
        PageMgr::ClosePage(page);
        // The date is checked as the screen opens, so each case has to open it again.
        PageMgr::ShowPage<UIMainPage>();
        EXPECT_EQ(Zoo().playerNumberOfVideosWatched.playerLockGainDoubleAdsVideoCount, c.cleared ? 0 : 6);
        // The stamp ends at today's date in each case, also when nothing was cleared.
        EXPECT_EQ(Zoo().LastLogingDate_Day, PlayerNumberOfVideosWatched::DateStamp(now));
    }
    DateTime::SetNowSource({});
}

TEST_F(UIMainPageTest, InTheTutorialTheAdButtonsStayAwayAndTheBackKeyDoesNothing) {
    Zoo().isGuide = true;
    UIMainPage* page = ShowMain();
    // 100 s are past the delay of every offer button, so only the tutorial flag can keep them
    // away.
    page->Tick(100000);
    EXPECT_FALSE(Shown(page->touristButton));
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    // The frame makes the queued key current, and the page looks at it in its own tick. Without
    // the frame the press would not be seen.
    Frames(1);
    page->Tick(16);
    EXPECT_EQ(PageMgr::GetPage<UIQuitGamePage>(), nullptr);
}

TEST_F(UIMainPageTest, TheBackKeyAsksToQuitOverTheZooAndOtherwiseHidesTheOpenPages) {
    UIMainPage* page = ShowMain();
    PageMgr::ShowPage<UISettingsPage>(std::string("SettingsButton"));
    UISettingsPage* settings = PageMgr::GetPage<UISettingsPage>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->isActive());
    auto back = [&] {
        engine::Input::QueueKey(engine::KeyCode::Escape, true);
        Frames(1);
        page->Tick(16);
        // The key is released again so that the next call counts as a new press and not as a key
        // still held.
        engine::Input::QueueKey(engine::KeyCode::Escape, false);
        Frames(1);
    };
    // The first press finds the settings open and hides them without asking to quit. The second
    // finds only the zoo and asks.
    back();
    EXPECT_FALSE(settings->isActive()) << "the open page is hidden";
    EXPECT_EQ(PageMgr::GetPage<UIQuitGamePage>(), nullptr);
    back();
    UIQuitGamePage* quit = PageMgr::GetPage<UIQuitGamePage>();
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(quit->isActive());
}

TEST_F(UIMainPageTest, TheBoostBadgesShowTheTimeLeftAndHideInTheLastSecond) {
    UIMainPage* page = ShowMain();
    Buff visit;
    // 65.5 seconds read as 01:05: one minute, five seconds, with the half cut off.
    visit.Init(UIMainPage::kVisitBuffID, 65.5);
    Zoo().buffList.push_back(visit);
    page->Tick(16);
    ASSERT_NE(page->celerityVisit.get(), nullptr);
    EXPECT_TRUE(page->celerityVisit->activeSelf());
    EXPECT_FALSE(page->celerityTicket->activeSelf()) << "no ticket boost runs";
    EXPECT_EQ(TextOf(page, std::string(UIMainPage::kVisitBadge) + "/Text"), "01:05");
    // Restarts the same entry with one second left. That is still running time, but the badge
    // already hides.
    Zoo().buffList.back().Init(UIMainPage::kVisitBuffID, 1.0);
    page->Tick(16);
    EXPECT_FALSE(page->celerityVisit->activeSelf());
}

TEST_F(UIMainPageTest, ReachingTheTrainingStarsHidesItsButtonForGood) {
    UIMainPage* page = ShowMain();
    EXPECT_TRUE(Shown(page->strengthenButton));
    Zoo().star = Config::globalConfig::getInstace().AnimalupgradingNeed;
    // The record is changed by hand, so the broadcast is what makes the page look at the stars
    // again.
    BroadcastValueOfPlayerData::Send(Id::BroadcastStarOfPlayerData, Zoo().star, 1, BigInteger(0),
                                     BigInteger(0));
    Drain();
    EXPECT_FALSE(Shown(page->strengthenButton));
    // The flag is kept in the zoo record, which is how the button stays hidden when the lower part
    // is shown again.
    EXPECT_TRUE(Zoo().isShowAnimalCultivate);
    EXPECT_EQ(TextOf(page, UIMainPage::kDiamondText), "25");
    // Showing the lower part again keeps it hidden.
    MessageString::Send(Id::UIMessage_ActiveButShowPart, "UIMainPage");
    Drain();
    EXPECT_FALSE(Shown(page->strengthenButton));
}

TEST_F(UIMainPageTest, TheOfflinePageOpensOnTheLoadingFlagAndOnItsMessage) {
    // Must be set before the page is shown, since the flag is looked at then.
    Zoo().isLoadingShowOffline = true;
    ShowMain();
    UIOfflineRewardPage* offline = PageMgr::GetPage<UIOfflineRewardPage>();
    ASSERT_NE(offline, nullptr);
    EXPECT_TRUE(offline->isActive());
    // Opening uses the flag up, so the offline page does not open again from it the next time.
    EXPECT_FALSE(Zoo().isLoadingShowOffline);
    EXPECT_THAT(engine::AnalyticsService::LastEvents(1), ::testing::HasSubstr("OpenOfflinePage"));
    // Hidden first, so that the message has something to do.
    offline->Hide();
    MessageManager::GetInstance()->Send(Id::UIMessage_OpenOfflinePage);
    Drain();
    EXPECT_TRUE(offline->isActive());
}

TEST_F(UIMainPageTest, TheOfferButtonsOpenTheirPagesAndTheVisitOfferHandsTheBalloonItsHandler) {
    UIMainPage* page = ShowMain();
    ASSERT_NE(UIMainMy::Instance, nullptr);
    EXPECT_EQ(UIMainMy::Instance->revenuePerSec.get(), page->earningsText.get())
        << "the boost reads the income";

    ASSERT_NO_FATAL_FAILURE(ClickAndStep(page, UIMainPage::kAdvertButton, 3));
    UIAdvertActivityPage* activity = PageMgr::GetPage<UIAdvertActivityPage>();
    ASSERT_NE(activity, nullptr);
    EXPECT_TRUE(activity->isActive());
    activity->Hide();
    Frames(1);

    // At 61 s the tourist button is due as well and takes this tick. The visit button comes with
    // the next one.
    page->Tick(61000);
    page->Tick(10);
    ASSERT_TRUE(Shown(page->visitButton));
    ASSERT_NO_FATAL_FAILURE(ClickAndStep(page, UIMainPage::kVisitButton, 3));
    EXPECT_EQ(PageMgr::GetPage<UIAdvertTouristPage>(), nullptr) << "a tenth of a second later";
    // 12 frames are a fifth of a second, past the delay with which the offer opens.
    Frames(12);
    UIAdvertTouristPage* offer = PageMgr::GetPage<UIAdvertTouristPage>();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->isActive());
    EXPECT_FALSE(Shown(page->visitButton));
    EXPECT_TRUE(page->visitButton_Bool);
    EXPECT_EQ(page->visitButton_Time, Config::globalConfig::getInstace().VisitAccelerateCD * 1000);
    ASSERT_NE(VIPBalloonManager::Instance, nullptr);
    EXPECT_FALSE(VIPBalloonManager::Instance->isVIPBalloon);
    EXPECT_TRUE(static_cast<bool>(VIPBalloonManager::Instance->VIPAdButton));

    // The visit offer goes away without its close button; later the balloon's offer still plays,
    // pays its coins and leaves the visit button's cooldown running as it was.
    offer->Hide();
    page->Tick(5000);
    // Noted after five seconds of cooldown, so a restart by the balloon's offer would show as a
    // larger value.
    const int cooldownLeft = page->visitButton_Time;
    engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
    engine::AdsService::Initialize();
    Frames(90);
    std::vector<std::string> paid;
    subs_.Listen(static_cast<UIMainPageTest*>(this),
                 Subscriptions::On<&UIMainPageTest::OnCoins>(Id::SetCoinOfPlayerData));
    coins_ = &paid;
    UIAdvertTouristPage::ShowWithCloseListener("FreeItemButton", {});
    Frames(1);
    ASSERT_TRUE(offer->isActive());
    ASSERT_NO_FATAL_FAILURE(ClickAndStep(offer, UIAdvertTouristPage::kPalyButton, 3));
    ASSERT_TRUE(engine::AdsService::showingRewarded());
    // Four seconds, enough for the video to end and the reward to be sent. Drain then delivers it
    // to the vector.
    Frames(240);
    Drain();
    EXPECT_EQ(paid, std::vector<std::string>{offer->freeItemRwdCoinQuantity.ToString()});
    EXPECT_FALSE(offer->isActive());
    // No page tick ran in between, so an equal value means the balloon's offer did not touch this
    // timer.
    EXPECT_EQ(page->visitButton_Time, cooldownLeft);
    subs_.Drop();
}

TEST_F(UIMainPageTest, TheSettingsButtonOpensTheSettingsWithItsName) {
    UIMainPage* page = ShowMain();
    ASSERT_NO_FATAL_FAILURE(ClickAndStep(page, UIMainPage::kSettingsButton, 3));
    UISettingsPage* settings = PageMgr::GetPage<UISettingsPage>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isActive());
    // The button's name shows up in the latest event, so the settings page was opened with it.
    EXPECT_THAT(engine::AnalyticsService::LastEvents(1), ::testing::HasSubstr("SettingsButton"));
}

}  // namespace
