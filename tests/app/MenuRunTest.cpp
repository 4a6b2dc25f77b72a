// The pause menu in the real executable, driven by touches alone: the HUD's
// Menu button opens it, a Brute is used from its panel, a sword is put on from
// the Weapons list, and "X" closes it; the dump and the saved record agree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/RunFolder.h"

namespace {

namespace fs = std::filesystem;

class MenuRun : public dctest::RunFolderTest {
protected:
    std::string docs() const { return "--documents '" + (dir / "docs").string() + "'"; }
};

// A press and its release at one point, in one frame: a touch and a tap.
void tap(std::ostream& out, int frame, int x, int y) {
    out << frame << " began 0 " << x << ' ' << y << '\n' << frame << " ended 0 " << x << ' ' << y << '\n';
}

TEST_F(MenuRun, ABruteUsedASwordPutOnAndTheMenuClosedByTouches) {
    // A first run writes the saves and runs the save repairs; then the bag gets a
    // Brute and a sword.
    auto first = dctest::runGame("--headless " + docs() + " --frames 40 --map map_a1_1");
    ASSERT_EQ(first.status, 0) << first.output;
    nlohmann::json player = json("docs/PlayerData.json");
    ASSERT_TRUE(player.is_object());
    nlohmann::json brute = dctest::shippedItem("Brute"), sword = dctest::shippedItem("Gladius");
    brute["Amount"] = 2;
    sword["Saved"] = "true";
    player["Inventory"] = nlohmann::json::array({brute, sword});
    std::ofstream(dir / "docs" / "PlayerData.json") << player.dump();

    {
        std::ofstream in(dir / "touches.txt");
        tap(in, 60, 205, 280);   // the HUD's Menu
        tap(in, 70, 59, 58);     // Items
        tap(in, 80, 200, 70);    // the Brute's row
        tap(in, 90, 428, 292);   // Use
        tap(in, 100, 59, 98);    // Equip
        tap(in, 110, 204, 58);   // Weapons, which opens 150 ms later
        tap(in, 130, 200, 70);   // the sword's row
        tap(in, 140, 428, 292);  // Equip
        tap(in, 150, 59, 290);   // X
    }
    auto r = dctest::runGame("--headless " + docs() + " --seed 3 --frames 170 --map map_a1_1 --input " +
                             path("touches.txt") + " --dump 65:" + path("open.json") + " --dump 165:" +
                             path("closed.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json open = json("open.json"), closed = json("closed.json");
    ASSERT_TRUE(open.contains("board")) << open.dump();
    EXPECT_EQ(open["board"]["mode"], "Pause");
    EXPECT_NE(std::find(open["texts"].begin(), open["texts"].end(), "Health:  Normal"), open["texts"].end());

    EXPECT_EQ(closed["board"]["mode"], "Action");
    EXPECT_EQ(closed["hero"]["Weapon"], "Gladius");
    const nlohmann::json saved = json("docs/PlayerData.json");
    EXPECT_EQ(saved["Weapon"]["Name"], "Gladius");
    ASSERT_EQ(saved["Inventory"].size(), 1u) << saved["Inventory"].dump();
    EXPECT_EQ(saved["Inventory"][0]["Name"], "Brute");
    EXPECT_EQ(saved["Inventory"][0]["Amount"], 1);
    bool speed = false;
    for (const auto& b : saved["Buffs"]) speed = speed || b.value("Name", "") == "MoveSpeed";
    EXPECT_TRUE(speed) << saved["Buffs"].dump();
}

}  // namespace
