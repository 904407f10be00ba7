/*
 * Converts between calendar dates and 100 ns ticks counted from year 1, and reads the local clock
 * or a replacement source. Both day conversions work in 400-year eras of 146097 days.
 */
#include "game/core/save/DateTime.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace {

std::function<int64_t()>& Source() {
    static std::function<int64_t()> source;
    return source;
}

// Days from 0001-01-01 to the given civil date (the well-known days-from-civil reckoning, shifted
// so that year 1 starts the count).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day last; January and February therefore
    // belong to the year before.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day within the March-based year: 1 March gives 0 and 1 January gives 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // era * 146097 + doe - 719468 counts from 1970-01-01; 1970-01-01 is day 719162 from year 1.
    return era * 146097 + doe - 719468 + 719162;
}

int DayOfMonthFromDays(int64_t daysSinceYear1) {
    int64_t z = daysSinceYear1 - 719162 + 719468;
    // Integer division truncates towards zero, so negative values are shifted first to round down.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March as 0. Day 719162 (1970-01-01) gives doy 306 and mp 10, and the
    // return yields 306 - 306 + 1 = 1.
    const int64_t mp = (5 * doy + 2) / 153;
    return static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
}

int64_t LocalNowTicks() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const int64_t unixTicks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The offset is the one in force at this moment, so daylight saving time is included.
    const int64_t offsetTicks = static_cast<int64_t>(local.tm_gmtoff) * DateTime::TicksPerSecond;
    return DaysFromCivil(1970, 1, 1) * DateTime::TicksPerDay + unixTicks + offsetTicks;
}

}  // namespace

int64_t DateTime::NowTicks() {
    return Source() ? Source()() : LocalNowTicks();
}

void DateTime::SetNowSource(std::function<int64_t()> source) {
    Source() = std::move(source);
}

int64_t DateTime::FromDate(int year, int month, int day, int hour, int minute, int second) {
    const int64_t seconds = static_cast<int64_t>(hour) * 3600 + minute * 60 + second;
    return DaysFromCivil(year, month, day) * TicksPerDay + seconds * TicksPerSecond;
}

int DateTime::DayOfMonth(int64_t ticks) {
    int64_t days = ticks / TicksPerDay;
    // Rounds down for times before year 1: tick -1 divides to 0 but belongs to day -1.
    if (ticks % TicksPerDay < 0) --days;
    return DayOfMonthFromDays(days);
}
