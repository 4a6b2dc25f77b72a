// A tower run of the real executable, played by touches alone: the d-pad walks
// the hero down corridors into the stairs, floor after floor; the boss warning
// on floor 4 answers "Stay", then "Camp"; the hero spins home, the run's loot is
// banked and the player record saved. A second run takes "Boss" to the boss floor.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/core/Constants.h"
#include "game/core/FirstRunSaves.h"
#include "game/core/NumberOrText.h"
#include "game/core/ItemRecord.h"
#include "game/core/PlayerRecord.h"
#include "game/map/MapFile.h"
#include "game/map/MapPainting.h"
#include "tests/support/GameRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A corridor one floor tile high, walled all round; the hero starts at its left
// end, where a decor tile keeps the stairs away, so they stand somewhere to his
// right and a walk to the right reaches them.
json corridor(const std::string& name, int tiles) {
    using namespace game;
    MapFile m = newMap(name);
    const double x0 = 100, y0 = 200;
    int n = 0;
    for (int i = 0; i < tiles; ++i) {
        TileRecord t = paintedTile(1, x0 + 31 * i, y0, MapLayer::Layer1, 1, "tile_" + std::to_string(++n));
        if (i == 0) t.PlayerStart = true;
        m.Layer1.push_back(t);
    }
    for (int i = 0; i < 2; ++i)
        m.Layer2.push_back(paintedTile(2, x0 + 31 * i, y0, MapLayer::Layer2, 1, "tile_" + std::to_string(++n)));
    for (int i = -1; i <= tiles; ++i)
        for (double y : {y0 - 47, y0 + 47})
            m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Front, x0 + 31 * i, y, "marker_" + std::to_string(++n)));
    for (double x : {x0 - 40, x0 + 31 * tiles + 9})
        m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Front, x, y0, "marker_" + std::to_string(++n)));
    return toJson(m);
}

class StairsRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "dc-stairs-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(t.data()));
        dir = t;
        const fs::path built = DC_DEFAULT_RESOURCE_DIR;
        fs::create_directories(dir / "res");
        fs::create_directories(dir / "docs");
        for (const char* sub : {"GFX", "SFX", "BGM", "fonts", "content"})
            fs::create_directory_symlink(built / sub, dir / "res" / sub);
        fs::create_symlink(built / "map_camp.json", dir / "res" / "map_camp.json");
        for (int i = 1; i <= 20; ++i) writeMap("map_a1_" + std::to_string(i), 12);
        writeMap("map_floor1_5", 6);
    }
    void TearDown() override { fs::remove_all(dir); }
    void writeMap(const std::string& name, int tiles) {
        std::ofstream(dir / "res" / (name + ".json")) << corridor(name, tiles).dump();
    }
    std::string q(const fs::path& p) const { return "'" + p.string() + "'"; }
    json read(const fs::path& p) const {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return json::parse(ss.str(), nullptr, false);
    }
    json dump(int frame) const { return read(dir / ("f" + std::to_string(frame) + ".json")); }

    // A finger on the d-pad that holds it toward the right (or left) from `from` to `to`.
    static void walk(std::ostream& out, int from, int to, bool right = true) {
        const int x0 = right ? 100 : 140, step = right ? 8 : -8;
        out << from << " began 1 " << x0 << " 240\n";
        for (int f = from + 1; f <= from + 5; ++f) out << f << " moved 1 " << x0 + step * (f - from) << " 240\n";
        out << to << " ended 1 " << x0 + 5 * step << " 240\n";
    }
    // A tap on a prompt's button.
    static void press(std::ostream& out, int frame, float x, float y) {
        out << frame << " began 2 " << x << " " << y << "\n" << frame + 1 << " ended 2 " << x << " " << y << "\n";
    }
    dctest::GameRun run(int frames, const std::string& touches, const std::vector<int>& dumps, const std::string& map,
                        int floor) {
        std::ofstream(dir / "touches.txt") << touches;
        std::string args = "--headless --documents " + q(dir / "docs") + " --resources " + q(dir / "res") +
                           " --seed 11 --frames " + std::to_string(frames) + " --map " + map + " --floor " +
                           std::to_string(floor) + " --input " + q(dir / "touches.txt");
        for (int f : dumps) args += " --dump " + std::to_string(f) + ":" + q(dir / ("f" + std::to_string(f) + ".json"));
        return dctest::runGame(args);
    }
    static bool shows(const json& d, const std::string& text) {
        for (const auto& t : d["texts"])
            if (t == text) return true;
        return false;
    }
    fs::path dir;
};

constexpr const char* kWarning = "I sense a powerful being... maybe I should quit while I'm ahead.";

TEST_F(StairsRun, TheStairsLeadOnUntilTheWarningAndCampTakesTheHeroHomeWithHisLoot) {
    // A hero with a run's loot not yet banked: a sword and a potion picked up.
    json sword;
    for (const auto& item : read(fs::path(DC_DEFAULT_RESOURCE_DIR) / "content" / "items.json"))
        if (item["Name"] == "Cold Steel") sword = item;
    ASSERT_TRUE(sword.is_object());
    sword["Saved"] = "false";
    json hero = game::toJson(game::FirstRunPlayerData());
    hero["Inventory"].push_back(sword);
    hero["Bag"] = json::array();
    std::ofstream(dir / "docs" / "PlayerData.json") << hero.dump();

    std::ostringstream in;
    walk(in, 40, 260);                                     // floor 3: into the stairs
    walk(in, 280, 500);                                    // floor 4: the stairs warn
    press(in, 510, static_cast<float>(game::W), 190);      // "Stay"
    walk(in, 520, 540, false);                             // a step back...
    walk(in, 550, 650);                                    // ...and into the stairs again
    press(in, 660, static_cast<float>(game::W) + 120, 190);  // "Camp"
    const auto r = run(800, in.str(), {30, 270, 505, 515, 655, 800}, "map_a1_3", 3);
    ASSERT_EQ(r.status, 0) << r.output;

    const json f30 = dump(30), f270 = dump(270), f505 = dump(505), f515 = dump(515), f655 = dump(655), f800 = dump(800);
    ASSERT_TRUE(f30.contains("hero") && f30.contains("stairs")) << f30.dump();
    EXPECT_EQ(f30["world"]["TowerFloor"], 3);
    EXPECT_TRUE(shows(f30, "Floor 3 / 5"));
    EXPECT_TRUE(shows(f30, "Hp: 10 / 10"));
    EXPECT_GT(f30["stairs"]["x"].get<double>(), f30["hero"]["x"].get<double>());

    EXPECT_EQ(f270["world"]["TowerFloor"], 4) << "the stairs raised the floor counter";
    EXPECT_NE(f270["map"], f30["map"]);
    EXPECT_TRUE(shows(f270, "Floor 4 / 5"));

    EXPECT_TRUE(shows(f505, kWarning));
    EXPECT_EQ(f505["board"]["mode"], "Pause");
    EXPECT_GT(f505["hero"]["x"].get<double>(), f270["hero"]["x"].get<double>()) << "walked there";

    EXPECT_FALSE(shows(f515, kWarning)) << "Stay";
    EXPECT_EQ(f515["board"]["mode"], "Action");
    EXPECT_EQ(f515["map"], f270["map"]);
    EXPECT_TRUE(shows(f655, kWarning)) << "the stairs warn again";

    EXPECT_EQ(f800["map"], "map_camp.json");
    EXPECT_EQ(f800["world"]["TowerFloor"], 0);
    EXPECT_FALSE(f800["world"]["WorldisTower"].get<bool>());
    const json saved = read(dir / "docs" / "PlayerData.json");
    ASSERT_TRUE(saved.is_object());
    EXPECT_TRUE(saved["Bag"].empty());
    bool banked = false;
    for (const auto& item : saved["Inventory"])
        if (item["Name"] == "Cold Steel") banked = item["Saved"] == "true";
    EXPECT_TRUE(banked) << saved["Inventory"].dump();
}

TEST_F(StairsRun, BossAtTheWarningDescendsToTheBossFloor) {
    std::ostringstream in;
    walk(in, 40, 260);
    press(in, 270, static_cast<float>(game::W) - 120, 190);  // "Boss"
    const auto r = run(340, in.str(), {30, 265, 340}, "map_a1_4", 4);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(dump(30)["world"]["TowerFloor"], 4);
    EXPECT_TRUE(shows(dump(265), kWarning));
    const json boss = dump(340);
    EXPECT_EQ(boss["world"]["TowerFloor"], 5);
    EXPECT_EQ(boss["map"], "map_floor1_5.json");
    // The boss's intro has the floor now: it hides the HUD and its floor label.
    EXPECT_TRUE(boss["board"].contains("mode"));
}

}  // namespace
