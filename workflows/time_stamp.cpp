/*
 * Formats millisecond counts as "hh:mm:ss" texts and calendar dates. Floor division keeps times
 * before 1970 inside the right day, so negative inputs still give valid clock texts.
 */
#include "workflows/time_stamp.h"

#include "text/text_helpers.h"

#include <chrono>

namespace {

constexpr long long kMsPerSecond = 1000;
constexpr long long kSecondsPerDay = 86400;

long long FloorDiv(long long a, long long b)
{
    // Rounds toward minus infinity: FloorDiv(-1, 1000) is -1, not 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

std::string ClockText(long long seconds)
{
    // Hours wrap at 24: 90000 seconds give "01:00:00".
    seconds %= kSecondsPerDay;
    return IntToZeroPadded(seconds / 3600, 2) + ":" + IntToZeroPadded(seconds / 60 % 60, 2) + ":" +
           IntToZeroPadded(seconds % 60, 2);
}

} // namespace

std::string LongTimeText(long long localMs)
{
    const long long seconds = FloorDiv(localMs, kMsPerSecond);
    // This yields the second of the day, 0 to 86399; -1000 ms gives -1 s, which becomes 86399, or
    // "23:59:59".
    return ClockText(seconds - FloorDiv(seconds, kSecondsPerDay) * kSecondsPerDay);
}

std::string ElapsedText(long long durationMs)
{
    return ClockText(durationMs < 0 ? 0 : durationMs / kMsPerSecond);
}

CalendarDate LocalDateOf(long long localMs)
{
    using namespace std::chrono;
    const long long day = FloorDiv(localMs, kMsPerSecond * kSecondsPerDay);
    // The day count from 1970-01-01 becomes a civil date; day 0 is 1970-01-01, day -1 is
    // 1969-12-31.
    const year_month_day ymd{sys_days{days{day}}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

std::string Stamped(long long localMs, const std::string& text)
{
    return LongTimeText(localMs) + " " + text;
}
