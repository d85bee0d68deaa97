// Stamps, elapsed times and dates as the status texts and the ZIV header show them.
#include "link_harness.h"
#include "workflows/time_stamp.h"
#include "workflows/transfer_log.h"

#include <gtest/gtest.h>

namespace {

constexpr long long kDayMs = 86400000LL;

struct ClockCase {
    long long ms;
    const char* longTime;
    CalendarDate date;
};

TEST(TimeStamp, LongTimeAndDateOfLocalTimes)
{
    const long long base = BaseLocalMs(); // 2024-03-15 14:03:20
    // The cases cover the epoch itself, 7999 ms rounding down to whole seconds, one ms before the
    // base day's midnight landing on the day before, fifteen days ahead crossing into a later
    // date, and a time before the epoch.
    const ClockCase cases[] = {
        {0, "00:00:00", {1970, 1, 1}},
        {base, "14:03:20", {2024, 3, 15}},
        {base + 7999, "14:03:27", {2024, 3, 15}},
        {base - (14 * 3600 + 3 * 60 + 20) * 1000LL - 1, "23:59:59", {2024, 3, 14}},
        {base + 15 * kDayMs, "14:03:20", {2024, 3, 30}},
        {-1000, "23:59:59", {1969, 12, 31}},
    };
    for (const ClockCase& c : cases) {
        // Marks each failure with the case's millisecond value.
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(LongTimeText(c.ms), c.longTime);
        const CalendarDate d = LocalDateOf(c.ms);
        EXPECT_EQ(d.year, c.date.year);
        EXPECT_EQ(d.month, c.date.month);
        EXPECT_EQ(d.day, c.date.day);
    }
    EXPECT_EQ(Stamped(base, "OK"), "14:03:20 OK");
}

TEST(TimeStamp, ElapsedTimes)
{
    // Partial seconds are dropped (999 gives zeros), 161000 ms is 2 min 41 s, a whole day plus 5 s
    // wraps to 00:00:05, and a negative time reads as zero.
    const std::pair<long long, const char*> cases[] = {
        {0, "00:00:00"},       {999, "00:00:00"},           {161000, "00:02:41"},
        {3600000, "01:00:00"}, {kDayMs + 5000, "00:00:05"}, {-5000, "00:00:00"},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(ElapsedText(ms), text) << ms;
}

TEST(TransferLog, LivesBesideTheDataFileWithCrLfAfterEveryLine)
{
    // The log takes the data file's place in the same directory, for either kind of separator;
    // with no directory only the log's name is left.
    EXPECT_EQ(TransferLogPath("/home/anna/VOM.DAT"), "/home/anna/TDAQUORIX.LOG");
    EXPECT_EQ(TransferLogPath("C:\\Daten\\VOM.DAT"), "C:\\Daten\\TDAQUORIX.LOG");
    EXPECT_EQ(TransferLogPath("VOM.DAT"), "TDAQUORIX.LOG");
    // An empty entry still gets its own CRLF, while an empty list gives no text at all.
    EXPECT_EQ(TransferLogText({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(TransferLogText({}), "");
}

} // namespace
