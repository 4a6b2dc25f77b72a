// From the camp into an item world on the real executable, by touches alone:
// the hero walks up to the enchanter and presses Attack, hears the introduction
// on a first visit (and is greeted on the next), opens "Item World", taps the
// Wood Sword's card and says "Yes"; the first floor of the sword's world is built.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/RunFolder.h"
#include "tests/support/TouchScript.h"

namespace {

// The Attack button and the locked d-pad's right and up arrows.
constexpr int kAttackX = 387, kAttackY = 262, kRightX = 115, kRightY = 220, kUpX = 60, kUpY = 165;
// The first card of the enchanter's strips ("Item World" on the top menu, the
// weapon on the item-world choice) and the prompt's "Yes".
constexpr int kFirstCardX = 85, kFirstCardY = 146, kYesX = 160, kYesY = 190;
// From the camp's start: right to the enchanter's column, then up until he stops the hero.
constexpr int kWalkRight = 60, kWalkUp = 100;

class EnchanterItemWorldRun : public dctest::RunFolderTest {};

TEST_F(EnchanterItemWorldRun, TheEnchantersItemWorldChoiceAndYesBuildTheSwordsFirstFloor) {
    for (const bool heard : {false, true}) {
        SCOPED_TRACE(heard ? "introduction heard before" : "first visit");
        std::filesystem::remove_all(dir / "docs");
        auto first = dctest::runGame("--headless --documents " + path("docs") + " --frames 1");
        ASSERT_EQ(first.status, 0) << first.output;
        settle();
        nlohmann::json player = json("docs/PlayerData.json");
        ASSERT_TRUE(player.is_object());
        // A new hero wears nothing: he has the shop's Wood Sword on.
        nlohmann::json sword = dctest::shippedItem("Wood Sword");
        sword["Saved"] = "true";
        player["Weapon"] = sword;
        player["EnchanterIntro"] = heard;
        std::ofstream(dir / "docs" / "PlayerData.json") << player.dump();

        // Right to the enchanter's column, up until he stands in the way, Attack.
        dctest::TouchScript s;
        s.hold(kRightX, kRightY, kWalkRight).hold(kUpX, kUpY, kWalkUp).tap(kAttackX, kAttackY, 20);
        const int introAt = s.frame;
        if (!heard) s.read(27).tap(kAttackX, kAttackY, 20);
        const int greetingAt = s.frame;  // its first tap shows the line whole
        s.read(1);
        const int menuAt = s.frame;
        s.tap(kFirstCardX, kFirstCardY, 20);
        const int choiceAt = s.frame;
        s.tap(kFirstCardX, kFirstCardY, 20);
        const int askedAt = s.frame;
        s.tap(kYesX, kYesY, 120);
        std::ofstream(dir / "touches.txt") << s.text();
        const auto dumpAt = [&](int f, const char* name) {
            return " --dump " + std::to_string(f) + ":" + path(name);
        };
        auto r = dctest::runGame("--headless --documents " + path("docs") + " --seed 5 --map map_camp --frames " +
                                 std::to_string(s.frame) + " --input " + path("touches.txt") +
                                 dumpAt(introAt - 1, "intro.json") + dumpAt(greetingAt + 2, "greeting.json") +
                                 dumpAt(menuAt - 1, "menu.json") + dumpAt(choiceAt - 1, "choice.json") +
                                 dumpAt(askedAt - 1, "asked.json") + dumpAt(s.frame, "end.json"));
        ASSERT_EQ(r.status, 0) << r.output;
        const auto shows = [&](const char* file, const std::string& text) {
            const nlohmann::json d = json(file);
            const auto& texts = d["texts"];
            return std::find(texts.begin(), texts.end(), text) != texts.end();
        };
        if (!heard) {
            EXPECT_EQ(json("intro.json")["board"]["mode"], "Pause");
        }
        EXPECT_TRUE(shows("greeting.json", "What did you bring for me today?")) << json("greeting.json")["texts"].dump();
        EXPECT_TRUE(shows("menu.json", "Enchanter's Shop")) << json("menu.json")["texts"].dump();
        EXPECT_TRUE(shows("choice.json", "Floors : 1")) << json("choice.json")["texts"].dump();
        EXPECT_TRUE(shows("asked.json", "Would you like to enter this Item World?")) << json("asked.json")["texts"].dump();
        EXPECT_EQ(json("docs/PlayerData.json")["EnchanterIntro"], true);

        const nlohmann::json end = json("end.json");
        ASSERT_TRUE(end.is_object());
        EXPECT_EQ(end["scene"], "game");
        const nlohmann::json& world = end["world"];
        EXPECT_EQ(world["WorldisItem"], true) << world.dump();
        EXPECT_EQ(world["WorldItem"]["Name"], "Wood Sword");
        EXPECT_EQ(world["ItemFloor"], 1);
        const std::string map = world["WorldMapName"].get<std::string>();
        EXPECT_EQ(map.rfind("map_item_", 0), 0u) << map;
        EXPECT_EQ(end["map"], map) << end["map"].dump();
        EXPECT_TRUE(end.contains("hero"));
        EXPECT_TRUE(shows("end.json", "Wood Sword World  -  Floor  1")) << end["texts"].dump();
    }
}

// The world's exit floor comes after the item's last floor: its label counts the
// floors of the world, and none past them.
TEST_F(EnchanterItemWorldRun, TheExitFloorsLabelReadsNoFloorPastTheWorldsTotal) {
    auto r = dctest::runGame("--headless --documents " + path("docs") + " --frames 60 --map map_itemhub --dump 60:" +
                             path("exit.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json exit = json("exit.json");
    ASSERT_EQ(exit["world"]["WorldMapName"], "map_itemhub.json");
    const int level = exit["world"]["WorldItem"]["Level"].get<int>();
    ASSERT_EQ(exit["world"]["ItemFloor"], level + 1) << "the exit floor is counted one past the last";
    const std::string label = "Floor " + std::to_string(level) + " / " + std::to_string(level);
    EXPECT_NE(std::find(exit["texts"].begin(), exit["texts"].end(), label), exit["texts"].end())
        << exit["texts"].dump();
}

}  // namespace
