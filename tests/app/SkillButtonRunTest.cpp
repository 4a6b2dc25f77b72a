// A skill button pressed in a headless run of the real executable, on a tower
// floor, with the weapon set through the saved player record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"

namespace {

namespace fs = std::filesystem;

// Parses with exceptions turned off: a missing, empty or malformed file comes back as a discarded
// value instead of throwing. A discarded value is not null, so is_null() does not detect a failed
// read.
nlohmann::json readJson(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str(), nullptr, false);
}

// The record of an item as the shipped database holds it.
nlohmann::json shippedItem(const std::string& name) {
    // Found from this source file's own path, so the test needs the source tree in place when it
    // runs.
    const fs::path items = fs::path(__FILE__).parent_path() / ".." / ".." / "content" / "items.json";
    for (const auto& item : readJson(items))
        if (item.value("Name", "") == name) return item;
    // An unknown name gives JSON null, which a caller can test with is_null().
    return nullptr;
}

// Each test gets its own temporary folder. The order is fixed: SetUp's run creates the saves,
// editPlayer changes the record, a second run plays it with scripted touches, and the test
// compares the JSON dumps of chosen frames.
class SkillButtonRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "dc-skillrun-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs the string's writable buffer, and t
        // holds the real name only afterwards.
        ASSERT_TRUE(::mkdtemp(t.data()));
        dir = t;
        // A first run writes the saves; the test then puts a sword in the hero's hand.
        ASSERT_EQ(run("--frames 2").status, 0);
        // editPlayer reads this file, so a run that exits with 0 but saves nothing must stop the
        // test here.
        ASSERT_TRUE(fs::exists(docs() / "PlayerData.json"));
    }
    // GoogleTest calls this after a failed fatal assertion too, so the folder does not outlive a
    // failing test.
    void TearDown() override { fs::remove_all(dir); }
    fs::path docs() const { return dir / "docs"; }
    // Runs of one test share the documents folder, which is how an edited record reaches the next
    // run. The fixed seed keeps the frame numbers in the tests meaningful.
    dctest::GameRun run(const std::string& args) {
        return dctest::runGame("--headless --documents '" + docs().string() + "' --seed 11 " + args);
    }
    // The quotes are for the command line only; code that opens the file itself uses dir / name.
    std::string path(const std::string& name) const { return "'" + (dir / name).string() + "'"; }
    // Rewrites the whole record, so fields the edit leaves alone survive. Call it between runs,
    // while no game process is using the save.
    void editPlayer(const std::function<void(nlohmann::json&)>& edit) {
        nlohmann::json p = readJson(docs() / "PlayerData.json");
        edit(p);
        // The temporary stream is destroyed at the end of the statement, so the file is flushed
        // and closed before the next run.
        std::ofstream(docs() / "PlayerData.json") << p.dump();
    }
    fs::path dir;
};

TEST_F(SkillButtonRun, TheHolyStrikeButtonRecordsItsCooldownAndPutsItsBoxAheadOfTheHero) {
    const nlohmann::json sword = shippedItem("Blessed Blade");
    ASSERT_FALSE(sword.is_null());
    ASSERT_EQ(sword["Skill"], "Holy Strike");
    editPlayer([&](nlohmann::json& p) {
        p["Weapon"] = sword;
        // Starts with no cooldown, since a stored one for this skill would make the press be
        // refused.
        p["SkillCD"] = nlohmann::json::array();
    });
    {
        // The enclosing block closes the script before the game opens it.
        std::ofstream touches(dir / "touches.txt");
        touches << "60 began 0 389 190\n61 ended 0 389 190\n";
    }
    // Frame 59 is the last before the press, 60 the press itself, and 80 lies 20 frames later for
    // the timer comparison.
    auto r = run("--frames 80 --map map_a1_2 --input " + path("touches.txt") + " --dump 59:" + path("before.json") +
                 " --dump 60:" + path("pressed.json") + " --dump 80:" + path("after.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json before = readJson(dir / "before.json"), pressed = readJson(dir / "pressed.json"),
                         after = readJson(dir / "after.json");
    // Indexing a const json with a missing key is undefined, so the section is checked first.
    ASSERT_TRUE(pressed.contains("skills")) << pressed.dump();
    EXPECT_TRUE(before["skills"]["SkillCD"].empty());
    EXPECT_EQ(before["skills"]["buttons"][0]["Skill"], "Holy Strike");

    const nlohmann::json& cd = pressed["skills"]["SkillCD"];
    ASSERT_EQ(cd.size(), 1u);
    EXPECT_EQ(cd[0]["Skill"], "Holy Strike");
    EXPECT_EQ(cd[0]["CD"], 300);
    const nlohmann::json& boxes = pressed["skills"]["boxes"];
    ASSERT_EQ(boxes.size(), 1u);
    const nlohmann::json& box = boxes[0];
    EXPECT_EQ(box["Type"], "Skill");
    EXPECT_EQ(box["OnHit"], "Heal");
    EXPECT_EQ(box["SkillDmg"], 1.5);
    EXPECT_EQ(box["width"], 40);
    EXPECT_EQ(box["height"], 20);
    EXPECT_EQ(box["rotation"], 0);
    // The hero stands facing down: the box 25 px below him.
    EXPECT_EQ(pressed["hero"]["sequence"], "WalkDown");
    EXPECT_NEAR(box["x"].get<double>(), pressed["hero"]["x"].get<double>(), 0.01);
    EXPECT_NEAR(box["y"].get<double>() - pressed["hero"]["y"].get<double>(), 25, 0.01);
    EXPECT_TRUE(pressed["skills"]["SkillActive"]);

    // 20 frames on the box is gone and the cooldown counts.
    EXPECT_TRUE(after["skills"]["boxes"].empty());
    EXPECT_FALSE(after["skills"]["SkillActive"]);
    ASSERT_EQ(after["skills"]["SkillCD"].size(), 1u);
    // The timer counts up by one a frame while the label shows what is left of 300: a timer of 20
    // would read "280".
    const int timer = after["skills"]["SkillCD"][0]["timer"].get<int>();
    EXPECT_EQ(timer, pressed["skills"]["SkillCD"][0]["timer"].get<int>() + 20);
    const std::string label = std::to_string(300 - timer);
    EXPECT_NE(std::find(after["texts"].begin(), after["texts"].end(), label), after["texts"].end())
        << "the button's label counts down: " << after["texts"].dump();
}

// On this seed an awake monster has come up to the hero by frame 200; the
// Whirlwind pressed then strikes it down.
TEST_F(SkillButtonRun, AWhirlwindPressedBesideAMonsterHurtsIt) {
    editPlayer([&](nlohmann::json& p) {
        p["Weapon"] = shippedItem("Dual Blade");
        p["SkillCD"] = nlohmann::json::array();
    });
    {
        std::ofstream touches(dir / "touches.txt");
        touches << "200 began 0 389 190\n201 ended 0 389 190\n";
    }
    auto r = run("--frames 240 --map map_a1_2 --input " + path("touches.txt") + " --dump 199:" + path("before.json") +
                 " --dump 240:" + path("after.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json before = readJson(dir / "before.json"), after = readJson(dir / "after.json");
    const nlohmann::json& hero = before["hero"];
    // Nearness is a square, under 50 px on each axis: a monster 40 across and 45 down counts,
    // though it is about 60 px away.
    double hpNear = 0;
    int near = 0;
    for (const auto& m : before["monsters"])
        if (m["stage"] == "Awake" && std::abs(m["x"].get<double>() - hero["x"].get<double>()) < 50 &&
            std::abs(m["y"].get<double>() - hero["y"].get<double>()) < 50) {
            ++near;
            hpNear += m["Hp"].get<double>();
        }
    // With nobody in reach the sum would be 0 and could not drop, so the final check would say
    // nothing about the skill.
    ASSERT_GT(near, 0) << "no monster beside the hero before the press: " << before["monsters"].dump();
    ASSERT_EQ(after["skills"]["SkillCD"].size(), 1u);
    EXPECT_EQ(after["skills"]["SkillCD"][0]["Skill"], "Whirlwind");
    const nlohmann::json& heroAfter = after["hero"];
    double hpNearAfter = 0;
    for (const auto& m : after["monsters"])
        if (m["stage"] == "Awake" && std::abs(m["x"].get<double>() - heroAfter["x"].get<double>()) < 50 &&
            std::abs(m["y"].get<double>() - heroAfter["y"].get<double>()) < 50)
            hpNearAfter += m["Hp"].get<double>();
    // Either sign is enough. If one monster falls while another of equal Hp walks into the square,
    // the sum stays the same but the fallen count rises.
    EXPECT_TRUE(after["monstersFallen"].get<int>() > before["monstersFallen"].get<int>() || hpNearAfter < hpNear)
        << after["monsters"].dump();
}

TEST_F(SkillButtonRun, ASavedCooldownRunsOnAfterARestartAndRefusesThePress) {
    editPlayer([&](nlohmann::json& p) {
        p["Weapon"] = shippedItem("Blessed Blade");
        // The outer braces are the array's list and the next pair its single object. At one count
        // a frame, a timer of 100 is still near 160 of 300 when the press comes at frame 60.
        p["SkillCD"] = nlohmann::json::array({{{"Skill", "Holy Strike"}, {"timer", 100}, {"CD", 300}}});
    });
    {
        std::ofstream touches(dir / "touches.txt");
        touches << "60 began 0 389 190\n61 ended 0 389 190\n";
    }
    auto r = run("--frames 70 --map map_a1_2 --input " + path("touches.txt") + " --dump 70:" + path("d.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json d = readJson(dir / "d.json");
    const nlohmann::json& cd = d["skills"]["SkillCD"];
    ASSERT_EQ(cd.size(), 1u) << "the press was refused: no second record";
    // Above 100 means the saved count was carried on; a cooldown begun by the press would stand at
    // only about 10 by frame 70.
    EXPECT_GT(cd[0]["timer"].get<double>(), 100);
    EXPECT_TRUE(d["skills"]["boxes"].empty());
    // The button reports Active while the cooldown runs, even with no box out.
    EXPECT_TRUE(d["skills"]["buttons"][0]["Active"]);
}

}  // namespace
