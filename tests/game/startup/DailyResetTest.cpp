#include <gtest/gtest.h>

#include "game/startup/StartUp.h"

namespace {

TEST(DailyReset, EachOfDayMonthAndYearCountsOnItsOwn) {
    struct Case {
        int day, month, year;         // today
        double pDay, pMonth, pYear;   // stored
        bool newDay;
        const char* what;
    };
    const Case cases[] = {
        {1, 1, 2027, 31, 12, 2026, true, "31 December to 1 January"},
        {1, 3, 2026, 28, 2, 2026, true, "28 February to 1 March"},
        {10, 3, 2026, 10, 3, 2026, false, "same day"},
        {11, 2, 2026, 10, 3, 2026, true, "10 March back to 11 February"},
        {9, 3, 2026, 10, 3, 2026, false, "10 March back to 9 March"},
        {10, 3, 2026, 0, 0, 0, true, "never stored"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::IsNewDay(c.day, c.month, c.year, c.pDay, c.pMonth, c.pYear), c.newDay) << c.what;
}

}  // namespace
