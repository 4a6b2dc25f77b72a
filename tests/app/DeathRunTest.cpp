// The hero's death on the real executable: a tower floor started with --map from
// a save whose hero has one hit point and a poison about to tick. The dumps show
// the fall, then the camp with full hit points, and the player record on file has
// lost what was never banked and kept the rest.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/core/Compendium.h"
#include "game/core/FirstRunSaves.h"
#include "game/core/GameState.h"
#include "tests/support/GameRun.h"
#include "tests/support/game/GameFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace game;

// A private temp folder for each test, with a docs folder inside that serves as the game's
// documents. The test writes a save there, runs the game as a separate process, then reads back
// both the dumps and the save.
class DeathRun : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the trailing XXXXXX in place, so it needs a writable buffer, and dir
        // is taken from it only afterwards.
        std::string t = (fs::temp_directory_path() / "dc-deathrun-XXXXXX").string();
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
        // With exceptions off, a missing or malformed file gives a discarded value instead of
        // throwing out of the test.
        return nlohmann::json::parse(ss.str(), nullptr, false);
    }
    fs::path dir;
};

TEST_F(DeathRun, APoisonedHeroDiesOnATowerFloorLosesHisUnbankedLootAndWakesAtTheCamp) {
    // Must come before the item lambda runs, since that dereferences what findItem returns.
    ASSERT_TRUE(Compendium.load(dctest::contentDir()));
    PlayerDataRecord p = FirstRunPlayerData();
    p.Hp = 1;
    p.Gold = 77;
    DebuffRecord poison;
    poison.Name = "Poison";
    poison.Duration = 600;
    poison.Ticker = 50;
    // One point of damage against one hit point: a single tick kills. It has to land after the
    // dump at frame 30 and before the one at 100.
    poison.Dmg = 1;
    p.Debuffs = {poison};
    // Saved is text, not a bool, and is set on equipment only; for potions the argument is ignored
    // and the Bag tells what is unbanked.
    auto item = [](const std::string& name, const char* saved) {
        ItemPtr it = Copy(*Compendium.findItem(name));
        if (it->isEquipment()) it->Saved = saved;
        return it;
    };
    ItemPtr potions = item("Potion", "");
    potions->setAmount(5);
    // One item for each outcome: a stack that shrinks, an unsaved staff that goes, a saved buckler
    // that stays.
    p.Inventory = {potions, item("Mage Staff", "false"), item("Buckler", "true")};
    p.Bag = {{"Potion", 2.0}, {"Mage Staff", 1.0}};
    {
        // The inner scope closes the stream, so the save is flushed to disk before the game
        // starts.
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
    // Screen y grows downward, so a smaller y means he is higher than before.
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
    // Comparing the whole list also catches a reordered or duplicated entry.
    EXPECT_EQ(names, (std::vector<std::string>{"Potion", "Buckler"})) << saved["Inventory"].dump();
    // 5 carried less the 2 in the Bag leaves 3.
    EXPECT_EQ(saved["Inventory"][0]["Amount"], 3) << "two potions were unbanked";
    EXPECT_TRUE(saved["Bag"].empty());
    EXPECT_EQ(saved["Gold"], 77);
    EXPECT_EQ(saved["Hp"], saved["MaxHp"]);
}

}  // namespace
