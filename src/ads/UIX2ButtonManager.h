#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/BigInteger.h"

// Reads an amount back from a short display text ("2.57M", "1.00ac"): the whole part before the
// first "." times the suffix's power of ten; the fraction is lost.
struct RevenueText {
    // Without a known suffix: the whole part as a plain amount when `plainWithoutSuffix`, else 0.
    static BigInteger Parse(std::string_view text, bool plainWithoutSuffix);
};

// The double-revenue button: six watched videos pay the double-bonus reward (the income per minute
// times AdvertGoldReward) and start a one-hour boost that pays the income per minute once more,
// a sixtieth each second. It lives on the persistent start-up object, so the boost resumes after a
// restart without the double-bonus page; the main screen steps it (Update_) on its ticks, and the
// double-bonus page points its widgets at it while it is open.
class UIX2ButtonManager : public engine::ScriptBehaviour {
  public:
    static constexpr int AD_TIMES = 6;
    static constexpr double countdownDuration = 3600.0;
    static constexpr const char* kAdTimesKey = "X2AdTimes";
    static constexpr const char* kStartTimeKey = "StartTimeDate";
    static constexpr const char* kSecondsToEndKey = "secToEndX2";

    // Null until one wakes.
    static UIX2ButtonManager* Instance;

    engine::Ref<engine::Text> adTimesText;
    engine::Ref<engine::Text> revenueText;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Slider> timerSlider;
    engine::Ref<engine::Button> buttonAd;
    engine::Ref<engine::Button> buttonAdBg;

    // Gold per minute the boost pays again; the economy's income estimate unless a test sets it.
    std::function<BigInteger()> incomePerMinute;

    int adTimes = 0;
    bool isCountingDown = false;
    // Seconds left of the boost.
    double timer = 0.0;
    // Local date-time ticks of the boost's start.
    int64_t startTime = 0;
    // Seconds to the next payment; double, so sixty steps of 1/60 s make a second.
    double oneSecToWait = 1.0;
    // Sixtieths of a coin owed from earlier seconds, so each minute pays the whole income.
    BigInteger payCarry;

    int AdTimes() const { return adTimes; }
    // Six or more pays out and starts over at 0; the count is stored and shown.
    void set_AdTimes(int value);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    unsigned framePasses() const override { return 0; }

    void GetReward();
    // The reward of the sixth view: the income per minute times AdvertGoldReward.
    BigInteger RewardCoin() const;
    // Seconds left of the running boost; 0 while none runs.
    double SecondsLeft() const { return isCountingDown ? timer : 0.0; }
    void LocalizeAdsTimesText();
    void OpenPopup();
    void StartNewComp();
    void StartCountdown(double seconds);
    void ResetCountdown();
    void SaveCountdownState();
    // One step of the boost; the double-bonus page calls it each tick.
    void Update_();
    void UpdateTimerDisplay();
    void UpdateProgressBar();
    void ShowRewarded();
    static BigInteger ParseRevenueText(std::string_view text);

    // The stored form of a local date-time and back ("MM/dd/yyyy HH:mm:ss"); false for a text in
    // any other form.
    static std::string FormatDateTime(int64_t ticks);
    static bool TryParseDateTime(std::string_view text, int64_t& ticks);

  private:
    void SetButtonsInteractable(bool on);
    // One second of the boost: a sixtieth of the income, carrying what does not divide.
    void PayOneSecond();
    BigInteger Income() const;
    static void SendCoins(const BigInteger& amount);
};
