/*
 * Gives the time either from the system or from one fixed count of epoch seconds. Both setters
 * store into that optional count and every reading goes through epochSeconds(), so now() converts
 * a fixed time and a running one to local time in the same way. Parsing stands apart: it checks
 * text and leaves the clock alone.
 */
#include "engine/core/Clock.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, as it indexes the table.
int daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

}  // namespace

std::int64_t Clock::epochSeconds() const {
    if (fixed_) return *fixed_;
    return static_cast<std::int64_t>(std::time(nullptr));
}

DateTime Clock::now() const {
    std::time_t t = static_cast<std::time_t>(epochSeconds());
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void Clock::set(const DateTime& dt) {
    std::tm tm{};
    tm.tm_year = dt.year - 1900;
    tm.tm_mon = dt.month - 1;
    tm.tm_mday = dt.day;
    tm.tm_hour = dt.hour;
    tm.tm_min = dt.minute;
    tm.tm_sec = dt.second;
    tm.tm_isdst = -1;  // let the zone rules decide, as the wall clock would
    fixed_ = static_cast<std::int64_t>(std::mktime(&tm));
}

void Clock::setEpoch(std::int64_t seconds) { fixed_ = seconds; }

void Clock::useSystemClock() { fixed_.reset(); }

std::optional<DateTime> Clock::parse(const std::string& text) {
    // The length is tested first, so the fixed positions below are all inside the text.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    auto num = [&](std::size_t at, std::size_t len) {
        int v = 0;
        for (std::size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    DateTime dt{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2)};
    // The month is checked before daysInMonth() uses it. 2023-02-29 fails, as February 2023 has 28
    // days; 2024-02-29 passes.
    if (dt.year < 1970 || dt.month < 1 || dt.month > 12 || dt.day < 1 || dt.day > daysInMonth(dt.year, dt.month) ||
        dt.hour > 23 || dt.minute > 59 || dt.second > 59)
        return std::nullopt;
    return dt;
}

}  // namespace engine
