// The monsters on the real executable: a tower floor fills with monsters, and a
// hero who only stands there is found and hurt.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"

namespace {

namespace fs = std::filesystem;

// Runs the game headless as a separate process on a temporary folder of its own for each test,
// then judges it by the JSON that the run leaves there. Saves and touch scripts are written before
// a run, and dumps taken at chosen frames are read back after it. The first test needs two runs in
// order, since it edits the save that the first one writes; the second plays from an empty folder.
class MonsterRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "dc-mons-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer, and
        // dir can take the name only afterwards.
        ASSERT_TRUE(::mkdtemp(t.data()));
        dir = t;
    }
    void TearDown() override { fs::remove_all(dir); }
    nlohmann::json dump(const std::string& name) const {
        std::ifstream in(dir / name);
        std::stringstream ss;
        ss << in.rdbuf();
        // With exceptions off, a missing or broken file gives a discarded value, which is neither
        // object nor array.
        return nlohmann::json::parse(ss.str(), nullptr, false);
    }
    std::string path(const std::string& name) const { return "'" + (dir / name).string() + "'"; }
    fs::path dir;
};

TEST_F(MonsterRun, AHeroStandingOnATowerFloorIsFoundAndHurt) {
    // Knocked off him, a slime comes back and hits again: a first day's 10 hit
    // points would not last the run. The first run writes the saves.
    ASSERT_EQ(dctest::runGame("--headless --documents '" + (dir / "docs").string() + "' --frames 2").status, 0);
    {
        nlohmann::json p = dump("docs/PlayerData.json");
        ASSERT_TRUE(p.is_object());
        // Both start equal, so Hp below MaxHp in the late dump shows damage taken.
        p["MaxHp"] = p["Hp"] = 1000;
        // The temporary stream closes at the end of this statement, so the save is on disk before
        // the next run starts.
        std::ofstream(dir / "docs" / "PlayerData.json") << p.dump();
    }
    auto r = dctest::runGame("--headless --documents '" + (dir / "docs").string() +
                             "' --seed 5 --frames 1200 --map map_a1_2 --dump 600:" + path("early.json") +
                             " --dump 1200:" + path("late.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json early = dump("early.json"), late = dump("late.json");
    ASSERT_TRUE(early["monsters"].is_array());
    EXPECT_GE(early["monsters"].size(), 3u);
    EXPECT_GT(late["monsters"].size(), early["monsters"].size()) << "one attempt a frame fills the floor bit by bit";
    for (const auto& m : late["monsters"]) EXPECT_EQ(m["Name"], "Slime") << "the first tower's first floor: slimes";
    int awake = 0;
    for (const auto& m : late["monsters"]) awake += m["listed"].get<bool>() ? 1 : 0;
    EXPECT_GT(awake, 0) << "the hero's neighbours woke";
    EXPECT_LT(late["hero"]["Hp"].get<double>(), late["hero"]["MaxHp"].get<double>()) << "and hurt him";
    EXPECT_EQ(late["monstersFallen"], 0) << "a hero who never swings kills nothing";
}

TEST_F(MonsterRun, AHeroWhoKeepsSwingingKillsAndEachKillRunsItsDeathOnce) {
    // The Attack button, pressed and let go every 12 frames.
    {
        std::ofstream in(dir / "swings.txt");
        // The last press is at frame 896 and its release at 899, still inside the 900 frames.
        for (int f = 200; f < 900; f += 12) in << f << " began 1 387 262\n" << f + 3 << " ended 1 387 262\n";
    }
    auto r = dctest::runGame("--headless --documents '" + (dir / "docs").string() +
                             "' --seed 5 --frames 900 --map map_a1_2 --input " + path("swings.txt") + " --dump 900:" +
                             path("end.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json end = dump("end.json");
    EXPECT_GE(end["monstersFallen"].get<int>(), 1);
    // This passes when no fallen monster is left in the dump, so the count above is what proves a
    // kill.
    for (const auto& m : end["monsters"])
        if (m["Hp"].get<double>() <= 0) EXPECT_EQ(m["stage"], "Dying") << "a fallen monster fades, then it is gone";
}

}  // namespace
