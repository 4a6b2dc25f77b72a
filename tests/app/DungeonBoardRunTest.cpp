// The dungeon board on the real executable with a long list: three accepted
// bounties and the three towers. The list shows what its frame holds and no more;
// a drag scrolls it without choosing anything, and a tap on an entry brought into
// view enters that dungeon.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/RunFolder.h"
#include "tests/support/TouchScript.h"

namespace {

// The locked d-pad's up arrow: from the start, straight up into the arch.
constexpr int kUpX = 60, kUpY = 165;
// The list's frame: 300 x 180 around (240, 190), its foot at y 280.
constexpr int kListX = 240, kListBottom = 280;

class DungeonBoardRun : public dctest::RunFolderTest {
protected:
    static bool shows(const nlohmann::json& dump, const std::string& text) {
        const nlohmann::json& t = dump["texts"];
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    // Three accepted bounties and every tower open: six entries, more than the frame holds.
    void longList() {
        settle();
        nlohmann::json p = json("docs/PlayerData.json");
        ASSERT_TRUE(p.is_object());
        for (auto& d : p["Dungeons"]) d["CanEnter"] = true;
        p["Bounties"] = nlohmann::json::array();
        for (const char* name : {"Old Slime", "Hungry Skeleton", "Lost Bat"})
            p["Bounties"].push_back({{"Name", name}, {"Points", 1}, {"Floors", 5}, {"RewardAmount", 2000},
                                     {"Level", 1}, {"Monster", "Slime"}, {"Accepted", true},
                                     {"Completed", false}});
        std::ofstream(dir / "docs" / "PlayerData.json") << p.dump();
    }
};

TEST_F(DungeonBoardRun, TheLongListScrollsInItsFrameAndATapOnAnEntryBroughtIntoViewEntersIt) {
    auto first = dctest::runGame("--headless --documents " + path("docs") + " --frames 1");
    ASSERT_EQ(first.status, 0) << first.output;
    longList();

    dctest::TouchScript s;
    s.hold(kUpX, kUpY, 90).wait(20);
    const int opened = s.frame - 2;
    // Up from the list's lower part: the list follows the finger to its end.
    s.drag(kListX, kListBottom - 20, 160);
    const int dragged = s.frame - 2;
    // The last entry, the first tower, now stands near the frame's foot.
    s.tap(kListX, kListBottom - 29).wait(120);
    const int inside = s.frame;

    std::ofstream(dir / "touches.txt") << s.text();
    std::string args = "--headless --documents " + path("docs") +
                       " --date 2026-03-10T12:00:00 --seed 5 --map map_camp --frames " + std::to_string(inside) +
                       " --input " + path("touches.txt");
    for (int f : {opened, dragged, inside})
        args += " --dump " + std::to_string(f) + ":" + path("f" + std::to_string(f) + ".json") + " --screenshot " +
                std::to_string(f) + ":" + path("f" + std::to_string(f) + ".png");
    const dctest::GameRun r = dctest::runGame(args);
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json o = json("f" + std::to_string(opened) + ".json");
    const nlohmann::json d = json("f" + std::to_string(dragged) + ".json");
    const nlohmann::json in = json("f" + std::to_string(inside) + ".json");

    ASSERT_TRUE(shows(o, "Select Dungeon Floor")) << o["texts"].dump();
    EXPECT_TRUE(shows(o, "Bounty: Lost Bat")) << "the last bounty comes first: " << o["texts"].dump();
    EXPECT_FALSE(shows(o, "G e n e s i s")) << "the list is clipped to its frame: " << o["texts"].dump();

    EXPECT_EQ(d["scene"], "game");
    EXPECT_EQ(d["map"], "map_camp.json") << "a drag chooses nothing";
    EXPECT_TRUE(shows(d, "G e n e s i s")) << d["texts"].dump();
    EXPECT_FALSE(shows(d, "Bounty: Lost Bat")) << "scrolled out at the top: " << d["texts"].dump();

    ASSERT_TRUE(in.is_object()) << r.output;
    EXPECT_EQ(in["world"]["WorldisTower"], true) << in["world"].dump();
    EXPECT_EQ(in["world"]["WorldTower"], "G e n e s i s");
    EXPECT_EQ(in["world"]["TowerFloor"], 1);
}

}  // namespace
