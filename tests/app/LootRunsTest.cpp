// Loot on the real executable: a poisoned hero dies on a tower floor and wakes at
// the camp without what he never banked; a swing of the Attack button opens a
// chest and the chest stays open on file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/core/Compendium.h"
#include "game/core/FirstRunSaves.h"
#include "game/core/GameState.h"
#include "game/scene/map/MapFile.h"
#include "game/scene/map/MapPainting.h"
#include "tests/support/GameRun.h"
#include "tests/support/game/GameFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace game;

class LootRuns : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "dc-lootruns-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(t.data()));
        dir = t;
        fs::create_directories(dir / "docs");
    }
    void TearDown() override {
        ResetGameState();
        fs::remove_all(dir);
    }
    std::string path(const std::string& name) const { return "'" + (dir / name).string() + "'"; }
    nlohmann::json read(const fs::path& p) const {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return nlohmann::json::parse(ss.str(), nullptr, false);
    }
    fs::path dir;
};

TEST_F(LootRuns, APoisonedHeroDiesOnATowerFloorLosesHisUnbankedLootAndWakesAtTheCamp) {
    ASSERT_TRUE(Compendium.load(dctest::contentDir()));
    PlayerDataRecord p = FirstRunPlayerData();
    p.Hp = 1;
    p.Gold = 77;
    DebuffRecord poison;
    poison.Name = "Poison";
    poison.Duration = 600;
    poison.Ticker = 50;
    poison.Dmg = 1;
    p.Debuffs = {poison};
    auto item = [](const std::string& name, const char* saved) {
        ItemPtr it = Copy(*Compendium.findItem(name));
        if (it->isEquipment()) it->Saved = saved;
        return it;
    };
    ItemPtr potions = item("Potion", "");
    potions->setAmount(5);
    p.Inventory = {potions, item("Mage Staff", "false"), item("Buckler", "true")};
    p.Bag = {{"Potion", 2.0}, {"Mage Staff", 1.0}};
    {
        std::ofstream out(dir / "docs" / "PlayerData.json");
        out << toJson(p).dump();
    }
    auto r = dctest::runGame("--headless --documents '" + (dir / "docs").string() +
                             "' --seed 3 --frames 330 --map map_a1_2 --dump 30:" + path("alive.json") +
                             " --dump 100:" + path("falling.json") + " --dump 330:" + path("camp.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json alive = read(dir / "alive.json"), falling = read(dir / "falling.json"),
                         camp = read(dir / "camp.json");
    ASSERT_EQ(alive["map"], "map_a1_2.json") << r.output;
    EXPECT_EQ(alive["hero"]["Hp"], 1);

    EXPECT_EQ(falling["map"], "map_a1_2.json");
    EXPECT_EQ(falling["hero"]["Hp"], 0);
    EXPECT_LT(falling["hero"]["y"].get<double>(), alive["hero"]["y"].get<double>()) << "he rises before he falls";
    EXPECT_EQ(falling["hero"]["sequence"], "WalkDown");

    EXPECT_EQ(camp["scene"], "game");
    EXPECT_EQ(camp["map"], "map_camp.json");
    EXPECT_EQ(camp["world"]["WorldisTower"], false);
    EXPECT_EQ(camp["hero"]["Hp"], camp["hero"]["MaxHp"]);
    EXPECT_EQ(camp["hero"]["Gold"], 77);

    const nlohmann::json saved = read(dir / "docs" / "PlayerData.json");
    std::vector<std::string> names;
    for (const auto& it : saved["Inventory"]) names.push_back(it["Name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"Potion", "Buckler"})) << saved["Inventory"].dump();
    EXPECT_EQ(saved["Inventory"][0]["Amount"], 3) << "two potions were unbanked";
    EXPECT_TRUE(saved["Bag"].empty());
    EXPECT_EQ(saved["Gold"], 77);
    EXPECT_EQ(saved["Hp"], saved["MaxHp"]);
}

TEST_F(LootRuns, ASwingOfTheAttackButtonOpensTheChestBelowTheHeroForGood) {
    ASSERT_TRUE(Compendium.load(dctest::contentDir()));
    // The build's resources, with one floor of our own: a column of five tiles,
    // the hero on the middle one facing down, a one-time chest below him.
    const fs::path res = dir / "res";
    fs::create_directories(res);
    for (const auto& e : fs::directory_iterator(DC_DEFAULT_RESOURCE_DIR))
        fs::create_symlink(e.path(), res / e.path().filename());
    MapFile m = newMap("map_a1_25");
    for (int i = 0; i < 5; ++i)
        m.Layer1.push_back(paintedTile(1, 100, 100 + 31 * i, MapLayer::Layer1, 1, "tile_" + std::to_string(i)));
    m.Layer1[2].PlayerStart = true;
    // A field far off, where the stairs come up, away from the hero.
    for (int i = 0; i < 100; ++i)
        m.Layer1.push_back(paintedTile(1, 2000 + 31 * (i % 10), 2000 + 31 * (i / 10), MapLayer::Layer1, 1,
                                       "field_" + std::to_string(i)));
    PhysicsRecord chest = paintedMarker(MarkerKind::Front, 100, 100 + 31 * 3, "chest_1");
    setOneTimeLoot(chest, "Potion");
    m.PhysicsLayer.push_back(chest);
    {
        std::ofstream out(res / "map_a1_25.json");
        out << toJson(m).dump();
    }
    PlayerDataRecord p = FirstRunPlayerData();
    p.Weapon = Copy(*Compendium.findItem("Wood Sword"));
    p.Inventory.clear();
    {
        std::ofstream out(dir / "docs" / "PlayerData.json");
        out << toJson(p).dump();
        std::ofstream touches(dir / "touches.txt");
        touches << "40 began 1 387 262\n42 ended 1 387 262\n";
    }
    auto r = dctest::runGame("--headless --documents '" + (dir / "docs").string() + "' --resources '" + res.string() +
                             "' --seed 3 --frames 200 --map map_a1_25 --input " + path("touches.txt") +
                             " --dump 39:" + path("before.json") + " --dump 200:" + path("after.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json before = read(dir / "before.json"), after = read(dir / "after.json");
    ASSERT_EQ(before["map"], "map_a1_25.json") << r.output;
    EXPECT_EQ(before["hero"]["sequence"], "WalkDown");
    const auto& texts = after["texts"];
    EXPECT_NE(std::find(texts.begin(), texts.end(), "You receive a Potion"), texts.end()) << texts.dump();

    // Open for good: marked in the map file and kept in the documents folder.
    const nlohmann::json map = read(res / "map_a1_25.json");
    bool looted = false;
    for (const auto& rec : map["PhysicsLayer"])
        if (rec["Name"] == "chest_1") looted = rec.value("Looted", nlohmann::json()) == nlohmann::json(true);
    EXPECT_TRUE(looted) << map["PhysicsLayer"].dump();
    EXPECT_EQ(read(dir / "docs" / "OpenedChests.json")["map_a1_25"], nlohmann::json::array({"chest_1"}));
}

}  // namespace
