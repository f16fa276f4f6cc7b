/*
 * Writes dates as text and takes the local clock as whole-second time points.
 */
#include "base/DateText.h"

#include <ctime>

namespace DMTGlobal {
DateTime gZeroDate = kZeroDate;

// With t2 90 seconds after t1 the result is the base date at 00:01:30; with t2 earlier it falls
// before the base.
DateTime elapsedTime(DateTime t1, DateTime t2) { return gZeroDate + (t2 - t1); }

std::string dateText(const std::chrono::year_month_day& date) {
    // The month names of the program are its own, whatever the machine's locale,
    // so that the dates stored in files read the same everywhere.
    static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // The table is indexed only for months 1 to 12; another value leaves the name empty.
    const unsigned month = static_cast<unsigned>(date.month());
    return std::to_string(static_cast<unsigned>(date.day())) + " " +
           (month >= 1 && month <= 12 ? months[month - 1] : "") + " " +
           std::to_string(static_cast<int>(date.year()));
}

DateTime localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    using namespace std::chrono;
    // The C calendar counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
    const sys_days day{year{local.tm_year + 1900} / static_cast<unsigned>(local.tm_mon + 1) /
                       static_cast<unsigned>(local.tm_mday)};
    return day + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

std::string todayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return dateText(std::chrono::year{local.tm_year + 1900} / static_cast<unsigned>(local.tm_mon + 1) /
                    static_cast<unsigned>(local.tm_mday));
}
}  // namespace DMTGlobal
