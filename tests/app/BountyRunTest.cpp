// A bounty on the real executable, by touches alone: the hero walks to the
// league's emissary and presses Attack, opens the Bounties page (a new save's
// first opening makes the list), accepts the first card, closes the board,
// walks into the arch and picks the bounty off the dungeon board; the run goes
// on in the bounty's first floor with that very record as its world's bounty.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/RunFolder.h"
#include "tests/support/TouchScript.h"

namespace {

namespace fs = std::filesystem;

// The Attack button and the locked d-pad's arrows.
constexpr int kAttackX = 387, kAttackY = 262;
constexpr int kLeftX = 5, kRightX = 115, kArrowY = 220, kUpX = 60, kUpY = 165;
// The board's Bounties tile, the page's first card (two cards share the strip's
// middle, more fill it from the left: x 120 lies on the first either way), the
// dialog's "Accept" and the screens' "X".
constexpr int kBountiesX = 155, kBountiesY = 170, kFirstCardX = 120, kCardY = 145;
constexpr int kAcceptX = 170, kAcceptY = 190, kCloseX = 34, kCloseY = 292;
// The dungeon board's first entry: bounties come before the towers.
constexpr int kFirstEntryX = 240, kFirstEntryY = 122;

class BountyRun : public dctest::RunFolderTest {
protected:
    static bool shows(const nlohmann::json& dump, const std::string& text) {
        const nlohmann::json& t = dump["texts"];
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    static long count(const nlohmann::json& dump, const std::string& text) {
        const nlohmann::json& t = dump["texts"];
        return std::count(t.begin(), t.end(), text);
    }
    static bool showsPrefix(const nlohmann::json& dump, const std::string& prefix) {
        for (const auto& t : dump["texts"])
            if (t.is_string() && t.get<std::string>().rfind(prefix, 0) == 0) return true;
        return false;
    }
};

TEST_F(BountyRun, ABountyAcceptedAtTheBoardIsEnteredFromTheArch) {
    auto first = dctest::runGame("--headless --documents " + path("docs") + " --frames 1");
    ASSERT_EQ(first.status, 0) << first.output;
    settle();

    dctest::TouchScript s;
    s.hold(kLeftX, kArrowY, 120);  // left until the emissary stands in the way
    s.tap(kAttackX, kAttackY, 20).read();  // his greeting
    const int board = s.frame - 2;
    s.tap(kBountiesX, kBountiesY, 25).read();  // the new list's narration line
    const int page = s.frame - 2;
    s.tap(kFirstCardX, kCardY).tap(kAcceptX, kAcceptY, 25);
    const int accepted = s.frame - 2;
    s.tap(kCloseX, kCloseY);
    const int boardAgain = s.frame - 2;
    s.tap(kCloseX, kCloseY).read();  // "Good Hunting!"
    const int closed = s.frame - 2;
    // Back right to the fire's column, then up into the arch.
    s.hold(kRightX, kArrowY, 110).hold(kUpX, kUpY, 90).wait(20);
    const int dungeonBoard = s.frame - 2;
    s.tap(kFirstEntryX, kFirstEntryY).wait(120);
    const int inside = s.frame;

    std::ofstream(dir / "touches.txt") << s.text();
    std::string args = "--headless --documents " + path("docs") +
                       " --date 2026-03-10T12:00:00 --seed 5 --map map_camp --frames " + std::to_string(inside) +
                       " --input " + path("touches.txt");
    for (int f : {board, page, accepted, boardAgain, closed, dungeonBoard, inside})
        args += " --dump " + std::to_string(f) + ":" + path("f" + std::to_string(f) + ".json") + " --screenshot " +
                std::to_string(f) + ":" + path("f" + std::to_string(f) + ".png");
    const dctest::GameRun r = dctest::runGame(args);
    ASSERT_EQ(r.status, 0) << r.output;
    auto dump = [&](int f) { return json("f" + std::to_string(f) + ".json"); };

    const nlohmann::json b = dump(board);
    ASSERT_TRUE(b.is_object()) << r.output;
    EXPECT_TRUE(shows(b, "The Ruvevezur Uzediz") && shows(b, "Amount : 0")) << b["texts"].dump();
    EXPECT_EQ(b["board"]["mode"], "Pause");

    const nlohmann::json p = dump(page);
    EXPECT_TRUE(shows(p, "Update:  60 min")) << p["texts"].dump();
    EXPECT_FALSE(shows(p, "These are the new active bounties.")) << "read away";

    const nlohmann::json saved = json("docs/PlayerData.json");
    ASSERT_TRUE(saved.is_object());
    const nlohmann::json& list = saved["Bounties"];
    ASSERT_TRUE(list.is_array());
    ASSERT_GE(list.size(), 2u) << list.dump();
    ASSERT_LE(list.size(), 6u) << list.dump();
    const nlohmann::json bounty = list[0];
    const std::string name = bounty["Name"];
    EXPECT_EQ(bounty["Accepted"], true) << "the first card is the first record";
    EXPECT_EQ(bounty["Completed"], false);
    for (std::size_t i = 1; i < list.size(); ++i) EXPECT_EQ(list[i]["Accepted"], false) << i;
    EXPECT_GT(saved["AdventureTime"].get<double>(), 0) << "the first opening refreshed the list";
    EXPECT_TRUE(shows(p, name)) << "its card was on the page";
    EXPECT_EQ(count(dump(accepted), name), count(p, name) - 1) << "the accepted card left the page";
    EXPECT_TRUE(shows(dump(boardAgain), "Amount : " + std::to_string(list.size() - 1)));

    const nlohmann::json c = dump(closed);
    EXPECT_FALSE(shows(c, "The Ruvevezur Uzediz"));
    EXPECT_FALSE(shows(c, "Good Hunting!")) << "read away";
    EXPECT_EQ(c["board"]["mode"], "Action");

    const nlohmann::json d = dump(dungeonBoard);
    EXPECT_TRUE(shows(d, "Select Dungeon Floor")) << d["texts"].dump();
    EXPECT_TRUE(shows(d, "Bounty: " + name)) << d["texts"].dump();
    EXPECT_EQ(d["map"], "map_camp.json");

    const nlohmann::json in = dump(inside);
    ASSERT_TRUE(in.is_object()) << r.output;
    EXPECT_EQ(in["scene"], "game");
    const nlohmann::json& w = in["world"];
    EXPECT_EQ(w["WorldisQuest"], true);
    EXPECT_EQ(w["WorldisTower"], false);
    EXPECT_EQ(w["QuestFloor"], 1);
    EXPECT_EQ(w["WorldQuest"], bounty) << "the board's record plays the bounty";
    const std::string map = w["WorldMapName"];
    EXPECT_EQ(map.rfind("map_q_", 0), 0u) << map;
    EXPECT_EQ(in["map"], map);
    const int floors = bounty["Floors"];
    EXPECT_EQ(floors, 5 * bounty["Points"].get<int>());
    EXPECT_TRUE(shows(in, "Floor 1 / " + std::to_string(floors))) << in["texts"].dump();
    EXPECT_TRUE(showsPrefix(in, name)) << "the floor title names the bounty: " << in["texts"].dump();
    ASSERT_TRUE(in.contains("hero"));

    // DC_KEEP_SHOTS names a folder that keeps the pictures for a look by hand.
    if (const char* keep = std::getenv("DC_KEEP_SHOTS"))
        for (int f : {board, page, accepted, closed, dungeonBoard, inside}) {
            const std::string shot = "f" + std::to_string(f) + ".png";
            fs::copy_file(dir / shot, fs::path(keep) / ("bounty-" + shot), fs::copy_options::overwrite_existing);
        }
}

}  // namespace
