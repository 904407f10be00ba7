/*
 * Checks how revenue texts are turned into amounts and how the double-revenue button counts
 * videos, pays and runs its one-hour boost. The parse tests feed the same text to three readers
 * and compare the results. The boost tests build a button with its own widgets, drive it by frames
 * and direct update steps, and look at the coin changes gathered in coins. Those changes wait on
 * the bus, so DrainBus has to run before coins is read. Stored preferences carry the view count
 * and start time from one button to the next, which is how a restart is imitated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "ads/OfflineRevenueManager.h"
#include "ads/UIX2ButtonManager.h"
#include "ads/VIPBalloonManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

class RevenueTextParse : public AdsFixture {};

// The digits after the point are dropped before the suffix is applied, so 2.57M reads as 2 times a
// million, not 2570000. Each suffix step is a factor of 1000: K, M, B, T, then aa (10^15), ab
// (10^18) and ac (10^21). The readers differ where no known suffix is found: the offline and
// button readers give 0, while the VIP balloon keeps the whole part, as with 999.
TEST_F(RevenueTextParse, ReadsTheWholePartTimesTheSuffix) {
    struct Case {
        const char* text;
        const char* offline;  // also the double-revenue button's reading
        const char* vip;
    };
    const std::vector<Case> cases = {
        {"2.57M", "2000000", "2000000"},
        {"1.50K", "1000", "1000"},
        {"150K", "150000", "150000"},
        {"4.56B", "4000000000", "4000000000"},
        {"7.10T", "7000000000000", "7000000000000"},
        {"3.00aa", "3000000000000000", "3000000000000000"},
        {"12.3ab", "12000000000000000000", "12000000000000000000"},
        {"1.00ac", "1000000000000000000000", "1000000000000000000000"},
        {"999", "0", "999"},
        {"5.00ad", "0", "5"},  // beyond the known suffixes
        {"1.50k", "0", "1"},   // suffixes are case-sensitive
        {"", "0", "0"},
        {".5K", "0", "0"},
    };
    engine::GameObject* host = engine::GameObject::Create("Host");
    auto* offline = host->AddComponent<OfflineRevenueManager>();
    auto* vip = host->AddComponent<VIPBalloonManager>();
    // Both components point at one text widget, so a single set_text below feeds both readers. The
    // button's reader is static and takes the string directly.
    offline->revenueText = vip->revenueText =
        engine::GameObject::Create("Text")->AddComponent<engine::Text>();
    for (const Case& c : cases) {
        offline->revenueText->set_text(c.text);
        EXPECT_EQ(offline->ParseRevenueText().ToString(), c.offline) << c.text;
        EXPECT_EQ(UIX2ButtonManager::ParseRevenueText(c.text).ToString(), c.offline) << c.text;
        EXPECT_EQ(vip->ParseRevenueText().ToString(), c.vip) << c.text;
    }
}

TEST_F(RevenueTextParse, StartTimesAreStoredInOneFormAndReadBack) {
    // A leap day with one-digit month, hour, minute and second shows both the calendar handling
    // and the zero padding of the stored form.
    const int64_t ticks = DateTime::FromDate(2024, 2, 29, 7, 5, 9);
    EXPECT_EQ(UIX2ButtonManager::FormatDateTime(ticks), "02/29/2024 07:05:09");
    int64_t back = 0;
    ASSERT_TRUE(UIX2ButtonManager::TryParseDateTime("02/29/2024 07:05:09", back));
    EXPECT_EQ(back, ticks);
    // The reader accepts just the form that FormatDateTime writes: a day that does not exist, a
    // month without its leading zero, another field order, hour 24 and trailing text are all
    // refused.
    for (const char* bad : {"", "02/30/2024 07:05:09", "2/29/2024 07:05:09", "29.02.2024 07:05:09",
                            "02/29/2024 24:00:00", "02/29/2024 07:05:09 PM"})
        EXPECT_FALSE(UIX2ButtonManager::TryParseDateTime(bad, back)) << bad;
}

// The double-revenue button with its widgets, at an income the test chooses.
class DoubleRevenueTest : public AdsFixture {
  protected:
    void SetUp() override {
        // The base fixture has to be set up first, because making the button already creates
        // objects and runs a frame.
        AdsFixture::SetUp();
        x2 = MakeButtonManager();
    }

    template <class T>
    static T* Widget(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    // A new start-up object's component; it resumes a stored boost before its first frame.
    UIX2ButtonManager* MakeButtonManager() {
        auto* m = engine::GameObject::Create("X2")->AddComponent<UIX2ButtonManager>();
        // The income is read when the button asks for it, so a test can change it after the button
        // exists.
        m->incomePerMinute = [this] { return income; };
        m->adTimesText = Widget<engine::Text>("AdTimes");
        m->timerText = Widget<engine::Text>("Timer");
        m->timerSlider = Widget<engine::Slider>("Slider");
        m->buttonAd = Widget<engine::Button>("ButtonAd");
        m->buttonAdBg = Widget<engine::Button>("ButtonAdBg");
        // The widgets are assigned before this frame runs, so the component's start-up work can
        // already show its state on them.
        Frames(1);
        return m;
    }
    // Steps of the boost at `dt`; returns the coin changes they sent.
    std::vector<std::string> Ticks(int n, double dt) {
        // The frame sets the step length; the boost is then moved by the n direct calls. The tests
        // count just these calls, so 3 and then 1 at 0.25 make one second.
        Frames(1, dt);
        for (int i = 0; i < n; ++i)
            x2->Update_();
        DrainBus();
        // Handing the list over empties it, so the next call returns its own payments and none
        // from before.
        return std::exchange(coins, {});
    }
    static BigInteger Sum(const std::vector<std::string>& amounts) {
        // Amounts are added as big integers because one case uses an income of 10^30, far beyond
        // 64 bits.
        BigInteger total;
        for (const std::string& a : amounts)
            total += BigInteger::Parse(a);
        return total;
    }

    BigInteger income = BigInteger(1230);
    UIX2ButtonManager* x2 = nullptr;
};

TEST_F(DoubleRevenueTest, TheSixthWatchedVideoPaysTheRewardAndStartsTheHourLongBoost) {
    ReadyVideo();
    x2->OpenPopup();
    EXPECT_EQ(x2->adTimesText->text(), "Watch AD 6 times to get reward (0/6)");
    for (int view = 1; view <= 6; ++view) {
        // One view is the request, the finished video and the delivery of the messages it caused;
        // the checks below rely on all three being done.
        x2->ShowRewarded();
        FinishVideo(true);
        DrainBus();
        if (view < 6) {
            EXPECT_TRUE(coins.empty()) << view;
            // The count is stored after each view, not just at the payout, so views already
            // watched are kept in the preferences.
            EXPECT_EQ(engine::PlayerPrefs::GetInt(UIX2ButtonManager::kAdTimesKey), view);
            // The last view to go reads "1 time".
            EXPECT_EQ(x2->adTimesText->text(), "Watch AD " + std::to_string(6 - view) +
                                                   (view == 5 ? " time" : " times") + " to get reward (" +
                                                   std::to_string(view) + "/6)");
            Frames(12);
        }
    }
    // The income per minute times AdvertGoldReward (300), worked out, not read back from a text.
    EXPECT_EQ(coins, (std::vector<std::string>{"369000"}));
    EXPECT_EQ(x2->adTimesText->text(), "Watch AD 6 times to get reward (0/6)");
    // The default of -1 tells a stored 0 from a missing key: the counter must be written back as
    // 0, not removed.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(UIX2ButtonManager::kAdTimesKey, -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString(UIX2ButtonManager::kStartTimeKey), "03/17/2024 10:00:00");
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(UIX2ButtonManager::kSecondsToEndKey), 3600.0f);
    EXPECT_TRUE(x2->isCountingDown);
    EXPECT_FALSE(x2->buttonAd->interactable());
    EXPECT_FALSE(x2->buttonAdBg->interactable());

    // Opening the popup reads the stored count again. Had it stayed at 6, this would pay the
    // reward a second time.
    coins.clear();
    x2->OpenPopup();
    DrainBus();
    EXPECT_TRUE(coins.empty()) << "the stored count is 0 again";
    EXPECT_EQ(x2->AdTimes(), 0);
}

// Payments follow the running total, not a rounded amount per second. With 270 a minute the total
// after 1 to 5 seconds is 4.5, 9, 13.5, 18 and 22.5; the whole parts 4, 9, 13, 18 and 22 differ by
// 4, 5, 4, 5 and 4. No fraction is lost, so a full minute comes to exactly 270.
TEST_F(DoubleRevenueTest, TheHourPaysASixtiethOfTheIncomeEverySecondAtAnyIncome) {
    struct Case {
        const char* income;
        std::vector<std::string> firstSeconds;  // the first five seconds' payments
    };
    const std::vector<Case> cases = {
        {"270", {"4", "5", "4", "5", "4"}},  // 4.5 a second
        {"1990", {"33", "33", "33", "33", "33"}},
        {"59", {"0", "1", "1", "1", "1"}},  // below one coin a second: paid as it adds up
        {"1000000000000000000000000000000",
         {"16666666666666666666666666666", "16666666666666666666666666667", "16666666666666666666666666667",
          "16666666666666666666666666666", "16666666666666666666666666667"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.income);
        income = BigInteger::Parse(c.income);
        // Setting the count to 6 reaches the payout without playing videos: it pays 300 times the
        // income and starts the boost. The same button serves all cases, since each one runs its
        // boost to the end.
        x2->set_AdTimes(6);
        DrainBus();
        ASSERT_EQ(coins, (std::vector<std::string>{(income * BigInteger(300)).ToString()}));
        coins.clear();

        // Four steps a second: the payment comes with every fourth.
        std::vector<std::string> paid;
        for (int second = 0; second < 5; ++second) {
            EXPECT_TRUE(Ticks(3, 0.25).empty());
            std::vector<std::string> pay = Ticks(1, 0.25);
            // A second without a message counts as 0, as in the first second at an income of 59,
            // where 59/60 is still below one coin.
            paid.push_back(pay.empty() ? "0" : pay.front());
            EXPECT_LE(pay.size(), 1u);
        }
        EXPECT_EQ(paid, c.firstSeconds);
        EXPECT_EQ(x2->timerText->text(), "00:59:55");

        // Each minute pays exactly the income; the hour, sixty times it, in 3600 payments at most.
        std::vector<std::string> rest = Ticks(4 * 55, 0.25);
        // The 5 seconds above and these 55 complete the first minute.
        EXPECT_EQ(Sum(paid) + Sum(rest), income) << "the first minute";
        // All but the last step of the remaining 3540 seconds. A quarter of a second is left,
        // which the timer text already shows as zero while the boost still counts.
        rest = Ticks(4 * 3540 - 1, 0.25);
        EXPECT_TRUE(x2->isCountingDown);
        EXPECT_EQ(x2->timerText->text(), "00:00:00");
        const std::vector<std::string> last = Ticks(1, 0.25);
        EXPECT_FALSE(x2->isCountingDown) << "its last step ends the boost and still pays";
        EXPECT_EQ(Sum(rest) + Sum(last), income * BigInteger(59));
        EXPECT_TRUE(x2->buttonAd->interactable());
        EXPECT_TRUE(x2->buttonAdBg->interactable());
        EXPECT_EQ(x2->timerText->text(), "01:00:00");
        EXPECT_FLOAT_EQ(x2->timerSlider->value(), 0.0f);
        // The start time must be gone once the boost ends, or a restart would find an old one to
        // judge.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(UIX2ButtonManager::kStartTimeKey));
        // Two more seconds of steps show that payments stop with the boost.
        EXPECT_TRUE(Ticks(8, 0.25).empty());
    }
}

// A step of 1/60 has no exact binary form, so 3600 of them test that summed rounding errors
// neither drop nor add a payment: 60 payments that total 270.
TEST_F(DoubleRevenueTest, AtSixtyStepsASecondTheHourMakesOnePaymentASecond) {
    income = BigInteger(270);
    x2->set_AdTimes(6);
    DrainBus();
    coins.clear();
    const std::vector<std::string> minute = Ticks(60 * 60, 1.0 / 60.0);
    EXPECT_EQ(minute.size(), 60u);
    EXPECT_EQ(Sum(minute), BigInteger(270));
}

// The time left is 3600 seconds minus the age of the stored start: 20 minutes is 1200 seconds,
// which leaves 2400. A start in the future is held to the full hour instead of giving more than
// 3600.
TEST_F(DoubleRevenueTest, ARestartResumesABoostYoungerThanAnHour) {
    struct Case {
        const char* what;
        const char* stored;  // nullptr: no start time stored
        int64_t minutesAgo;
        bool counting;
        double timerSeconds;
    };
    const std::vector<Case> cases = {
        {"20 minutes after a payout", "", 20, true, 2400.0},
        {"10 minutes after a payout", "", 10, true, 3000.0},
        {"61 minutes after a payout", "", 61, false, 3600.0},
        {"never paid", nullptr, 0, false, 0.0},
        {"an unreadable start time", "yesterday", 0, false, 3600.0},
        {"a clock set back", "", -30, true, 3600.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The preferences outlive each button, so the previous case's start time is removed first.
        engine::PlayerPrefs::DeleteKey(UIX2ButtonManager::kStartTimeKey);
        if (c.stored)
            engine::PlayerPrefs::SetString(
                UIX2ButtonManager::kStartTimeKey,
                *c.stored
                    ? std::string(c.stored)
                    : UIX2ButtonManager::FormatDateTime(now - c.minutesAgo * 60 * DateTime::TicksPerSecond));
        UIX2ButtonManager* restarted = MakeButtonManager();
        EXPECT_EQ(restarted->isCountingDown, c.counting);
        EXPECT_NEAR(restarted->timer, c.timerSeconds, 0.01);
        EXPECT_EQ(restarted->buttonAd->interactable(), !c.counting);
        // The key survives just while a boost counts; an expired or unreadable start time is
        // deleted at start-up.
        EXPECT_EQ(engine::PlayerPrefs::HasKey(UIX2ButtonManager::kStartTimeKey), c.counting);
        EXPECT_FLOAT_EQ(restarted->timerSlider->maxValue(), 1.0f);
        // The button is destroyed so that it does not go on running during the frames of the next
        // case.
        engine::Object::Destroy(restarted->gameObject());
    }
}

}  // namespace
