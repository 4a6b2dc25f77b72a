/*
 * Checks that Clock::parse takes only one exact date form and that a Clock can be held at a chosen
 * time and then given back to the system clock.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"

namespace {

using engine::Clock;
using engine::DateTime;

TEST(Clock, ParsesOnlyWellFormedDates) {
    EXPECT_EQ(Clock::parse("2026-03-10T12:00:05"), (DateTime{2026, 3, 10, 12, 0, 5}));
    EXPECT_EQ(Clock::parse("2024-02-29T23:59:59"), (DateTime{2024, 2, 29, 23, 59, 59}));
    // Some of these have the right form but name no real day: 2023 is not a leap year and April
    // has 30 days.
    const char* bad[] = {
        "",          "2026-03-10",          "2026-03-10 12:00:00", "2026-13-01T00:00:00", "2026-00-10T00:00:00",
        "2023-02-29T00:00:00", "2026-04-31T00:00:00", "2026-03-10T24:00:00", "2026-03-10T12:60:00",
        "2026-03-10T12:00:60", "2026-3-10T12:00:00",  "2026-03-10T12:00:00Z", "abcd-ef-ghTij:kl:mn",
    };
    for (const char* s : bad) EXPECT_FALSE(Clock::parse(s).has_value()) << s;
}

TEST(Clock, SetClockStaysWhereItWasSet) {
    Clock c;
    EXPECT_FALSE(c.isSet());
    DateTime dt{2025, 12, 31, 23, 59, 30};
    c.set(dt);
    EXPECT_TRUE(c.isSet());
    EXPECT_EQ(c.now(), dt);
    std::int64_t e = c.epochSeconds();
    EXPECT_EQ(c.epochSeconds(), e);

    // 23:59:30 plus 45 seconds is 00:00:15, which carries through day, month and year.
    c.setEpoch(e + 45);  // across midnight into the new year
    EXPECT_EQ(c.now(), (DateTime{2026, 1, 1, 0, 0, 15}));

    c.useSystemClock();
    EXPECT_FALSE(c.isSet());
    EXPECT_GT(c.epochSeconds(), 1700000000);
}

}  // namespace
