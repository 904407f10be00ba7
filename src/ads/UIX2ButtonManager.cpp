/*
 * Counts watched videos and, at AD_TIMES of them, pays a lump of coins and starts a timed income
 * boost. AdsManager raises the count through set_AdTimes, which calls GetReward at the limit;
 * StartCountdown then arms the timer that Update_ runs down, paying a sixtieth of the income per
 * minute each second. PlayerPrefs keeps the count and the boost's start time, from which
 * StartNewComp resumes the boost at the next launch. Time spent away uses up the boost without
 * paying for it.
 */
#include "ads/UIX2ButtonManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "ads/AdsManager.h"
#include "config/globalConfig.h"
#include "engine/core/Time.h"
#include "engine/localization/CompositeFormat.h"
#include "engine/services/PlayerPrefs.h"
#include "framework/Parser.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/SetValueOfPlayerData.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/economy/PlayerDataModule_Formula.h"
#include "game/core/save/DateTime.h"

namespace {

// A unit ending and the power of ten it multiplies by.
struct Suffix {
    std::string_view text;
    int powerOfTen;
};

// Tested in this order against the end of the whole text, case by case.
constexpr std::array<Suffix, 7> kSuffixes{{
    {"K", 3},
    {"M", 6},
    {"B", 9},
    {"T", 12},
    {"aa", 15},
    {"ab", 18},
    {"ac", 21},
}};

// Month and day both count from 1.
struct CivilDate {
    int64_t year;
    int month;
    int day;
};

// Calendar date of a count of days since 0001-01-01 (the days-from-civil reckoning run backwards).
CivilDate CivilFromDays(int64_t daysSinceYear1) {
    // The net shift of 306 days moves day zero to 1 March of year 0, so a leap day falls at the
    // end of a counted year. Day 0 gives z = 306, doy = 306 and mp = 10, which comes out as 1
    // January of year 1.
    const int64_t z = daysSinceYear1 - 719162 + 719468;
    // Rounds down for negative z too, which keeps doe within 0 to 146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the counted year that began the March before, hence the added
    // 1.
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Reads exactly the given number of digits and moves pos only on success. The digit check also
// keeps out a minus sign, which from_chars would accept.
bool ReadNumber(std::string_view text, size_t& pos, size_t digits, int& out) {
    if (pos + digits > text.size()) return false;
    const char* first = text.data() + pos;
    const char* last = first + digits;
    if (!std::all_of(first, last, [](char c) { return c >= '0' && c <= '9'; })) return false;
    std::from_chars(first, last, out);
    pos += digits;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

// Drops everything from the first dot on, then scales by the suffix: "1.23K" gives 1 times 1000,
// so 1000 and not 1230. "1.23K/m" ends in none of the suffixes and gives 0, or 1 with
// plainWithoutSuffix.
BigInteger RevenueText::Parse(std::string_view text, bool plainWithoutSuffix) {
    const std::string_view integerPart = text.substr(0, std::min(text.find('.'), text.size()));
    for (const Suffix& suffix : kSuffixes) {
        if (text.ends_with(suffix.text))
            return Parser::StringToBigInteger(integerPart) *
                   BigInteger::Pow(BigInteger(10), suffix.powerOfTen);
    }
    return plainWithoutSuffix ? Parser::StringToBigInteger(integerPart) : BigInteger();
}

UIX2ButtonManager* UIX2ButtonManager::Instance = nullptr;

void UIX2ButtonManager::Awake() {
    Instance = this;
}

void UIX2ButtonManager::Start() {
    // Assigned directly, not through set_AdTimes, so that loading a count cannot grant a reward.
    adTimes = engine::PlayerPrefs::GetInt(kAdTimesKey, 0);
    StartNewComp();
}

void UIX2ButtonManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UIX2ButtonManager::OnApplicationQuit() {
    SaveCountdownState();
}

// Reaching AD_TIMES grants once and starts over at 0, however far the value exceeds the limit. The
// count is saved after that reset, so a used-up count is not stored as still due.
void UIX2ButtonManager::set_AdTimes(int value) {
    adTimes = value;
    if (adTimes >= AD_TIMES) {
        adTimes = 0;
        GetReward();
    }
    engine::PlayerPrefs::SetInt(kAdTimesKey, adTimes);
    LocalizeAdsTimesText();
}

void UIX2ButtonManager::SendCoins(const BigInteger& amount) {
    SetValueOfPlayerData::Send(GameMessageDefine::SetCoinOfPlayerData, 0, amount, 0);
}

// Income per minute. A set incomePerMinute takes precedence over the formula, and without player
// data the result is zero.
BigInteger UIX2ButtonManager::Income() const {
    if (incomePerMinute) return incomePerMinute();
    GlobalDataManager* hub = GlobalDataManager::GetInstance();
    return hub != nullptr && hub->playerData ? PlayerDataModule_Formula::LeaveEarnings() : BigInteger();
}

// AdvertGoldReward acts as a number of minutes: an income of 200 with a setting of 30 pays 6000.
BigInteger UIX2ButtonManager::RewardCoin() const {
    return Income() * BigInteger(Config::globalConfig::getInstace().AdvertGoldReward);
}

void UIX2ButtonManager::GetReward() {
    SendCoins(RewardCoin());
    // Written only when a boost is granted. A resumed boost keeps this first time, so each
    // relaunch still measures from the real start.
    engine::PlayerPrefs::SetString(kStartTimeKey, FormatDateTime(DateTime::NowTicks()));
    StartCountdown(countdownDuration);
}

void UIX2ButtonManager::LocalizeAdsTimesText() {
    if (!adTimesText) return;
    I18N* i18n = GlobalDataManager::GetInstance()->i18n.get();
    const std::optional<std::string> format = i18n ? i18n->GetL10N("Ui_Text_26") : std::nullopt;
    // The text may use three numbers, in this order: videos still needed, videos watched, videos
    // required.
    adTimesText->set_text(
        engine::CompositeFormat::FormatOrEmpty(format, AD_TIMES - adTimes, adTimes, AD_TIMES));
}

void UIX2ButtonManager::OpenPopup() {
    LocalizeAdsTimesText();
    // Passing the stored count through the setter means a count already at the limit is granted
    // here.
    set_AdTimes(engine::PlayerPrefs::GetInt(kAdTimesKey, 0));
}

void UIX2ButtonManager::StartNewComp() {
    if (timerSlider) {
        timerSlider->set_minValue(0.0f);
        timerSlider->set_maxValue(1.0f);
    }
    if (!engine::PlayerPrefs::HasKey(kStartTimeKey)) return;
    int64_t started = 0;
    if (!TryParseDateTime(engine::PlayerPrefs::GetString(kStartTimeKey), started)) {
        // Unreadable: the boost it belonged to cannot be resumed.
        ResetCountdown();
        return;
    }
    startTime = started;
    // With a duration of 3600 seconds and a start 600 seconds ago, 3000 remain. The saved time has
    // whole seconds only, so up to a second is lost.
    const double elapsed =
        static_cast<double>(DateTime::NowTicks() - startTime) / static_cast<double>(DateTime::TicksPerSecond);
    const float remaining = static_cast<float>(countdownDuration - elapsed);
    if (remaining > 0.0f)
        // A clock set back must not stretch the boost beyond its hour.
        StartCountdown(std::min(static_cast<double>(remaining), countdownDuration));
    else
        ResetCountdown();
}

// Sets the timer and does not add to it, so a new grant during a boost restarts it. The carried
// fraction of a coin from an earlier boost is dropped, and the buttons stay disabled until Update_
// sees the timer run out.
void UIX2ButtonManager::StartCountdown(double seconds) {
    timer = seconds;
    oneSecToWait = 1.0;
    payCarry = BigInteger();
    startTime = DateTime::NowTicks();
    isCountingDown = true;
    SetButtonsInteractable(false);
    engine::PlayerPrefs::SetFloat(kSecondsToEndKey, static_cast<float>(seconds));
}

// Puts the timer back to its full length, so the display shows the whole duration and an empty
// bar. It leaves the buttons alone; Update_ enables them itself.
void UIX2ButtonManager::ResetCountdown() {
    timer = countdownDuration;
    isCountingDown = false;
    SaveCountdownState();
    UpdateTimerDisplay();
    UpdateProgressBar();
    // Without this key the next launch has no boost to resume.
    engine::PlayerPrefs::DeleteKey(kStartTimeKey);
}

void UIX2ButtonManager::SaveCountdownState() {
    engine::PlayerPrefs::SetInt(kAdTimesKey, adTimes);
    engine::PlayerPrefs::SetFloat(kSecondsToEndKey, static_cast<float>(timer));
}

// Runs the boost down by the frame time. The payment check comes after the expiry check and does
// not look at isCountingDown, so a second completed in the final frame is still paid.
void UIX2ButtonManager::Update_() {
    if (!isCountingDown) return;
    const double dt = engine::Time::deltaTime();
    oneSecToWait -= dt;
    timer -= dt;
    if (timer <= 0.0) {
        isCountingDown = false;
        timer = 0.0;
        SetButtonsInteractable(true);
        ResetCountdown();
    }
    UpdateTimerDisplay();
    UpdateProgressBar();
    if (oneSecToWait <= 0.0) {
        // The overshoot counts towards the next second, so an hour makes 3600 payments.
        oneSecToWait += 1.0;
        // With 0.1 left and a frame of 0.25, the next second starts at 0.85. A frame of several
        // seconds would still leave the wait at or below zero; it pays once and the wait restarts
        // at a full second.
        if (oneSecToWait <= 0.0) oneSecToWait = 1.0;
        PayOneSecond();
    }
}

// Pays whole coins and carries the remainder in sixtieths. An income of 100 pays 1 and carries 40,
// then pays 2 and carries 20, then pays 2 and carries 0: 5 coins in three seconds, exactly 100 * 3
// / 60.
void UIX2ButtonManager::PayOneSecond() {
    BigInteger owed = Income();
    owed += payCarry;
    payCarry = owed % BigInteger(60);
    owed /= 60L;
    if (owed.Sign() > 0) SendCoins(owed);
}

void UIX2ButtonManager::UpdateTimerDisplay() {
    if (!timerText) return;
    // Fractions of a second are cut off: 3725.9 shows as 01:02:05.
    const int64_t total = static_cast<int64_t>(timer);
    timerText->set_text(fmt::format("{:02}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60));
}

void UIX2ButtonManager::UpdateProgressBar() {
    // Fills as time passes: 900 seconds left of 3600 gives 0.75.
    if (timerSlider) timerSlider->set_value(static_cast<float>(1.0 - timer / countdownDuration));
}

void UIX2ButtonManager::ShowRewarded() {
    AdsManager* ads = AdsManager::Instance;
    if (!ads) return;
    // The request takes this id immediately, so it has to be set first.
    ads->AdRewardID = AdsManager::ADS_X2_REWARD_ID;
    ads->ShowRewardedAd();
}

BigInteger UIX2ButtonManager::ParseRevenueText(std::string_view text) {
    return RevenueText::Parse(text, false);
}

void UIX2ButtonManager::SetButtonsInteractable(bool on) {
    if (buttonAd) buttonAd->set_interactable(on);
    if (buttonAdBg) buttonAdBg->set_interactable(on);
}

// Writes month/day/year and a 24-hour time at fixed widths, the form TryParseDateTime reads back.
std::string UIX2ButtonManager::FormatDateTime(int64_t ticks) {
    int64_t days = ticks / DateTime::TicksPerDay;
    int64_t rest = ticks % DateTime::TicksPerDay;
    // Division truncates towards zero, so a negative count borrows a day to keep the time of day
    // positive.
    if (rest < 0) {
        --days;
        rest += DateTime::TicksPerDay;
    }
    const CivilDate date = CivilFromDays(days);
    const int64_t seconds = rest / DateTime::TicksPerSecond;
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", date.month, date.day, date.year, seconds / 3600,
                       seconds / 60 % 60, seconds % 60);
}

// Accepts only the exact layout, with nothing after it, and leaves ticks untouched on failure. The
// reads depend on their left-to-right order, since each one advances pos for the next.
bool UIX2ButtonManager::TryParseDateTime(std::string_view text, int64_t& ticks) {
    size_t pos = 0;
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    const bool read =
        ReadNumber(text, pos, 2, month) && Expect(text, pos, '/') && ReadNumber(text, pos, 2, day) &&
        Expect(text, pos, '/') && ReadNumber(text, pos, 4, year) && Expect(text, pos, ' ') &&
        ReadNumber(text, pos, 2, hour) && Expect(text, pos, ':') && ReadNumber(text, pos, 2, minute) &&
        Expect(text, pos, ':') && ReadNumber(text, pos, 2, second) && pos == text.size();
    // No lower bound is needed for the time parts, because ReadNumber yields no negatives.
    if (!read || year < 1 || month < 1 || month > 12 || hour > 23 || minute > 59 || second > 59) return false;
    const int64_t first = DateTime::FromDate(year, month, 1);
    // The gap between the first days of two neighbouring months gives the month's length, leap
    // years included: February 2024 allows day 29, February 2023 does not.
    const int64_t next =
        month == 12 ? DateTime::FromDate(year + 1, 1, 1) : DateTime::FromDate(year, month + 1, 1);
    if (day < 1 || day > (next - first) / DateTime::TicksPerDay) return false;
    ticks = DateTime::FromDate(year, month, day, hour, minute, second);
    return true;
}
