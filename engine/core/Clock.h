#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    bool operator==(const DateTime&) const = default;
};

// The device's calendar date and time. Follows the system clock unless a test or
// --date has set it; a set clock stays where it was set.
class Clock {
public:
    DateTime now() const;              // local calendar time
    std::int64_t epochSeconds() const;
    void set(const DateTime& dt);      // fixes the clock at dt (treated as local time)
    void setEpoch(std::int64_t seconds);
    void useSystemClock();
    bool isSet() const { return fixed_.has_value(); }

    // "YYYY-MM-DDTHH:MM:SS"
    static std::optional<DateTime> parse(const std::string& text);

private:
    std::optional<std::int64_t> fixed_;
};

}  // namespace engine
