#pragma once
#include <cstdint>
#include <functional>

// Local date-times as ticks: units of 100 ns since the start of year 1 on the local clock, the
// form the saved record keeps its log-out time in.
class DateTime {
  public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;

    // The local clock now; a test source replaces it.
    static int64_t NowTicks();
    // Replaces the clock; an empty source restores the local clock.
    static void SetNowSource(std::function<int64_t()> source);

    // Ticks of a local calendar date and time (proleptic Gregorian calendar).
    static int64_t FromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Day of the month (1 to 31) of a tick value.
    static int DayOfMonth(int64_t ticks);
};
