// The daily reset: when a day counts as new, and what a run killed in the middle
// of one leaves for the next start.
#include <gtest/gtest.h>

#include "game/camp/Shoppe.h"
#include "game/core/FirstRunSaves.h"
#include "game/core/SaveFiles.h"
#include "game/startup/StartUp.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;

TEST(DailyReset, EachOfDayMonthAndYearCountsOnItsOwnAndAStoredDateAheadIsNew) {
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
        {9, 3, 2026, 10, 3, 2026, true, "10 March back to 9 March: a date ahead of today"},
        {10, 3, 2026, 31, 12, 9999, true, "a clock that once ran to 9999-12-31"},
        {10, 3, 2026, 10, 3, 2027, true, "the same day a year ahead"},
        {10, 3, 2026, 0, 0, 0, true, "never stored"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNewDay(c.day, c.month, c.year, c.pDay, c.pMonth, c.pYear), c.newDay) << c.what;
}

class DailyResetKilled : public dctest::GameFixture {
protected:
    engine::EngineOptions options() override {
        auto o = GameFixture::options();
        o.date = engine::DateTime{2026, 3, 11, 9, 0, 0};
        return o;
    }
    // Yesterday's start: the first-run files, a stock without deals, yesterday's date.
    void yesterday() {
        for (const char* f : {"defaults", "PlayerData.json", "RaredavInventory.json", "EditorSettings.json"})
            dctest::fs::remove(docPath(f));
        ResetGameState();
        loadContent();
        propertyBag.init();
        RunFirstRunBlock();
        propertyBag.setProperty("PrevDay", 10);
        propertyBag.setProperty("PrevMonth", 3);
        propertyBag.setProperty("PrevYear", 2026);
        propertyBag.SaveToFile();
        PlayerData = *loadPlayerData();
        RaredavInventory = *loadRaredavInventory();
    }
    // Today's start, as far as the reset goes.
    void today() {
        ResetGameState();
        loadContent();
        propertyBag.init();
        PlayerData = *loadPlayerData();
        RaredavInventory = *loadRaredavInventory();
        DailyReset();
    }
    std::size_t stockOnDisk() const { return docJson("RaredavInventory.json").size(); }
};

TEST_F(DailyResetKilled, AResetKilledAtAnyPointIsRedoneByTheNextStart) {
    // Count what a whole reset changes on disk, then kill it after each of them.
    yesterday();
    engine::Log::clear();
    today();
    ASSERT_EQ(logCount("Updating Raredav's Inventory"), 1);
    int changes = 0;
    for (int n = 0;; ++n) {
        SCOPED_TRACE("killed after " + std::to_string(n) + " changes");
        yesterday();
        eng().files().stopChangesAfter(n);
        engine::Log::clear();
        today();
        const bool finished = logCount("could not save") == 0 && logCount("Error occurred") == 0;
        eng().files().stopChangesAfter(-1);
        // Whatever the kill left: either today's date is not saved yet, or the
        // day's stock is already on disk.
        PropertyBag onDisk;
        onDisk.init();
        const bool dateSaved = onDisk.getProperty("PrevDay") == "11";
        if (dateSaved) {
            EXPECT_EQ(stockOnDisk(), 16u) << "the date is saved only after the stock";
        }
        // And the next start finishes the job.
        engine::Log::clear();
        today();
        EXPECT_EQ(stockOnDisk(), 16u);
        PropertyBag after;
        after.init();
        EXPECT_EQ(after.getProperty("PrevDay"), "11");
        EXPECT_EQ(logCount("Updating Raredav's Inventory"), dateSaved ? 0 : 1);
        if (finished) {
            changes = n;
            break;
        }
        ASSERT_LT(n, 20) << "a reset makes a handful of changes";
    }
    EXPECT_GE(changes, 3) << "the player record, the stock and the settings";
}

}  // namespace
