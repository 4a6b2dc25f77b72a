// The start-up as a player meets it: the real executable, headless, on a fresh or
// an earlier documents directory.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/game/startup/StartUpRunFixture.h"

namespace fs = std::filesystem;

namespace {

using dctest::StartUpRun;

TEST_F(StartUpRun, FirstStartWritesEverythingAndRunsTheDailyReset) {
    dctest::GameProcessResult r = launch("2026-03-10T09:00:00");
    ASSERT_TRUE(r.exitedWith(0)) << r.describe();
    for (const char* f : {"defaults", "PlayerData.json", "RaredavInventory.json", "EditorSettings.json"})
        EXPECT_TRUE(fs::exists(docs / f)) << f;
    // settings() returns a copy, and indexing it with a missing key gives an empty string, so a
    // setting that was never written fails its comparison below instead of throwing.
    auto s = settings();
    EXPECT_EQ(s["FirstTimeSetup"], "false");
    // The three Prev values are the parts of the launch date, 2026-03-10, written without leading
    // zeros.
    EXPECT_EQ(s["PrevDay"], "10");
    EXPECT_EQ(s["PrevMonth"], "3");
    EXPECT_EQ(s["PrevYear"], "2026");
    EXPECT_EQ(s["TimesPlayed"], "1") << "saved by the reset's own save";
    EXPECT_EQ(s["First Run Of The Day"], "true");
    EXPECT_NE(r.output.find("Updating Raredav's Inventory"), std::string::npos);
    auto stock = nlohmann::json::parse(read("RaredavInventory.json"));
    EXPECT_EQ(stock.size(), 16u) << "the twelve standard records and four deals";
    // The hero and the editor settings are the first-run ones (the reset saves the
    // hero unchanged); the stock starts with the first-run twelve.
    auto golden = [](const std::string& name) {
        // Both sides are compared as parsed JSON, so spacing and the order of keys in an object do
        // not matter. A golden file that cannot be opened makes the parse throw, which fails the
        // test.
        std::ifstream in(std::string(DC_GOLDEN_DIR) + "/" + name);
        return nlohmann::json::parse(in);
    };
    EXPECT_EQ(nlohmann::json::parse(read("PlayerData.json")), golden("PlayerData.json"));
    EXPECT_EQ(nlohmann::json::parse(read("EditorSettings.json")), golden("EditorSettings.json"));
    auto firstStock = golden("RaredavInventory.json");
    // The loop runs over the golden records only: the entries after them in the stock are covered
    // by the size check above, not by their content.
    for (std::size_t i = 0; i < firstStock.size(); ++i) EXPECT_EQ(stock[i], firstStock[i]) << i;
}

// The first launch uses up the day's reset. The second has the same date and a later hour, 18:30
// after 09:00, so it must find the reset done and leave the hero and the stock as they were.
TEST_F(StartUpRun, ALaterStartOnTheSameDaySavesNothingAfterTheChecks) {
    ASSERT_TRUE(launch("2026-03-10T09:00:00").exitedWith(0));
    setSetting("Intro Seen", "true");
    const std::string player = read("PlayerData.json"), stock = read("RaredavInventory.json");
    // A save that wrote the same bytes again would pass the text comparison; the file's time shows
    // that no write took place.
    const auto playerTime = fs::last_write_time(docs / "PlayerData.json");

    dctest::GameProcessResult r = launch("2026-03-10T18:30:00");
    ASSERT_TRUE(r.exitedWith(0)) << r.describe();
    EXPECT_EQ(read("PlayerData.json"), player);
    EXPECT_EQ(read("RaredavInventory.json"), stock);
    EXPECT_EQ(fs::last_write_time(docs / "PlayerData.json"), playerTime);
    EXPECT_EQ(settings()["TimesPlayed"], "1") << "the count is not saved without a reset";
    EXPECT_EQ(r.output.find("Updating Raredav's Inventory"), std::string::npos);
}

TEST_F(StartUpRun, AFirstStartShowsTheLogoAndASeenIntroIsSkipped) {
    // launch() takes no extra arguments, so the list is built here and extended. The run lasts 60
    // frames and the dump is asked for at frame 60; it goes into docs because readJson looks
    // there.
    auto withDump = [&](const std::string& date) {
        auto args = launchArgs(docs, date, 60);
        args.insert(args.end(), {"--dump", "60:" + (docs / "dump.json").string()});
        return dctest::runGameLimited(args);
    };
    dctest::GameProcessResult first = withDump("2026-03-10T09:00:00");
    ASSERT_TRUE(first.exitedWith(0)) << first.describe();
    EXPECT_EQ(first.output.find("unknown scene"), std::string::npos) << first.output;
    EXPECT_EQ(readJson("dump.json")["scene"], "intro");
    EXPECT_EQ(settings()["Intro Seen"], "false") << "left before the end of the opening: shown again";

    // Only this setting changes between the two runs, apart from the hour, so the different scene
    // at frame 60 comes from the intro having been seen.
    setSetting("Intro Seen", "true");
    dctest::GameProcessResult later = withDump("2026-03-10T10:00:00");
    ASSERT_TRUE(later.exitedWith(0)) << later.describe();
    EXPECT_EQ(readJson("dump.json")["scene"], "game");
}

// The record is cut before its closing brace, so it cannot parse. The second launch is on the next
// day, which makes the daily reset run and save the hero again under the usual name.
TEST_F(StartUpRun, ADamagedPlayerRecordIsKeptAsideAndTheLaunchGoesOnFromANewOne) {
    ASSERT_TRUE(launch("2026-03-10T09:00:00").exitedWith(0));
    write("PlayerData.json", "{\"Name\": \"Hero\", \"Gold\": 12");  // cut short
    dctest::GameProcessResult r = launch("2026-03-11T09:00:00");
    ASSERT_TRUE(r.exitedWith(0)) << r.describe();
    bool keptAside = false;
    // The exact suffix of the kept copy is left open: a file named "PlayerData.json." plus
    // anything counts, but only if it holds the very bytes written above, not a repaired version.
    for (const auto& e : fs::directory_iterator(docs))
        if (e.path().filename().string().rfind("PlayerData.json.", 0) == 0) {
            std::ifstream in(e.path());
            std::string text((std::istreambuf_iterator<char>(in)), {});
            if (text == "{\"Name\": \"Hero\", \"Gold\": 12") keptAside = true;
        }
    EXPECT_TRUE(keptAside) << "the damaged file stays beside the save";
    // The new day saved a whole record again.
    EXPECT_NO_THROW(nlohmann::json::parse(read("PlayerData.json")));
}

// Without the settings file the game no longer knows that its first-time setup was done, while the
// hero and the editor settings are still there. The launch must write new settings without putting
// first-run files over the old ones.
TEST_F(StartUpRun, ALostSettingsFileDoesNotDestroyTheSavedHero) {
    ASSERT_TRUE(launch("2026-03-10T09:00:00").exitedWith(0));
    auto hero = readJson("PlayerData.json");
    // The changed amount marks this hero: a first-run record written over it would lose the 4242.
    hero["Gold"] = 4242;
    write("PlayerData.json", hero.dump());
    const std::string editor = read("EditorSettings.json");
    fs::remove(docs / "defaults");
    dctest::GameProcessResult r = launch("2026-03-10T10:00:00");
    ASSERT_TRUE(r.exitedWith(0)) << r.describe();
    EXPECT_EQ(readJson("PlayerData.json")["Gold"], 4242) << "the hero stays the live record";
    EXPECT_EQ(read("EditorSettings.json"), editor) << "whole files are not rewritten";
    // Unlike a damaged record, a readable one stays in place, so no "PlayerData.json." copy may
    // appear.
    EXPECT_TRUE(besides("PlayerData.json").empty());
    EXPECT_NE(r.output.find("kept the hero already saved"), std::string::npos) << r.output;
    EXPECT_EQ(settings()["FirstTimeSetup"], "false");
    // The settings were rewritten: the next start is no first run.
    r = launch("2026-03-10T11:00:00");
    ASSERT_TRUE(r.exitedWith(0)) << r.describe();
    // The relaunch must read the rewritten FirstTimeSetup; if that had not been saved, each start
    // would be taken for a first one.
    EXPECT_EQ(r.output.find("first run"), std::string::npos) << r.output;
    EXPECT_EQ(readJson("PlayerData.json")["Gold"], 4242);
}

}  // namespace
