#pragma once
// Dates of the program: today's date as written into test headers and readings,
// and elapsed times counted from a base date.
#include <chrono>
#include <string>

namespace DMTGlobal {
using DateTime = std::chrono::sys_seconds;

// The base of elapsed times: an elapsed time is this date plus the seconds, so
// that its days and its time of day read as days and hours:minutes:seconds.
extern DateTime gZeroDate;
inline constexpr DateTime kZeroDate{std::chrono::sys_days{std::chrono::year{0} / 1 / 1}};

// gZeroDate plus the whole seconds from t1 to t2.
DateTime elapsedTime(DateTime t1, DateTime t2);

// The machine's local date and time now, in whole seconds.
DateTime localNow();

// Today as "d MMM yyyy" in capitals without a leading zero of the day: 5 MAR 2024.
std::string todayText();
std::string dateText(const std::chrono::year_month_day& date);
}  // namespace DMTGlobal
