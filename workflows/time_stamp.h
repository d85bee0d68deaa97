// Times as the status texts show them: the long time format "hh:mm:ss" for
// stamps and for the elapsed time of a transfer, and today's date.
#pragma once

#include "interchange/ziv_writer.h"

#include <string>

// "14:03:27" for a local time in milliseconds since 1970-01-01 00:00.
std::string LongTimeText(long long localMs);
// "00:02:41" for a duration; hours wrap at 24 like a time of day, and a
// negative duration (the clock was set back) shows as 00:00:00.
std::string ElapsedText(long long durationMs);
// The calendar date of a local time in milliseconds since 1970-01-01 00:00.
CalendarDate LocalDateOf(long long localMs);
// Time stamp + " " + text.
std::string Stamped(long long localMs, const std::string& text);
