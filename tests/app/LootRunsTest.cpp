// Loot on the real executable: a poisoned hero dies on a tower floor and wakes at
// the camp without what he never banked; a swing of the Attack button opens a
// chest and the chest stays open on file, with nothing written into the resources.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/core/Compendium.h"
#include "game/core/FirstRunSaves.h"
#include "game/core/GameState.h"
#include "game/map/MapFile.h"
#include "game/map/MapPainting.h"
#include "tests/support/GameRun.h"
#include "tests/support/game/GameFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace game;

// Prepares save files and a map in a temporary folder, runs the game on them, and checks both its
// state dumps and the saves it leaves behind. The saves and the map are built in the test process
// with the game's own records and Compendium, then handed over as JSON, so they must be fully
// written before the run starts. One test follows a death and the loot lost by it; the other opens
// a chest and compares the resources folder before and after.
class LootRuns : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the real name over the X's, so it needs a string of our own that it may
        // change.
        std::string t = (fs::temp_directory_path() / "dc-lootruns-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(t.data()));
        dir = t;
        fs::create_directories(dir / "docs");
    }
    void TearDown() override {
        // The tests load game data into this process too, so its state is reset between them. The
        // folder goes next; remove_all deletes links themselves, not what they point to.
        ResetGameState();
        fs::remove_all(dir);
    }
    std::string path(const std::string& name) const { return "'" + (dir / name).string() + "'"; }
    // Every file under `root` (links followed) by its path: size, time of change and
    // the text of the maps, so a write of any kind shows.
    static std::map<std::string, std::string> everyFile(const fs::path& root) {
        std::map<std::string, std::string> out;
        // The test's resources folder is mostly links, so without following them the files inside
        // linked folders would go unseen.
        for (const auto& e : fs::recursive_directory_iterator(root, fs::directory_options::follow_directory_symlink)) {
            if (!e.is_regular_file()) {
                // Folders are entered as well, so a new empty one also makes two snapshots differ.
                out[e.path().string()] = "not a file";
                continue;
            }
            std::string seen = std::to_string(e.file_size()) + " " +
                               std::to_string(fs::last_write_time(e.path()).time_since_epoch().count());
            // The text is kept because a rewrite of equal length could leave the size, and on a
            // coarse clock the time, unchanged.
            if (e.path().extension() == ".json") {
                std::ifstream in(e.path());
                seen += std::string(std::istreambuf_iterator<char>(in), {});
            }
            out[e.path().string()] = seen;
        }
        return out;
    }
    nlohmann::json read(const fs::path& p) const {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        // With exceptions off, a missing or broken file gives a discarded value instead of a parse
        // error thrown from here.
        return nlohmann::json::parse(ss.str(), nullptr, false);
    }
    fs::path dir;
};

TEST_F(LootRuns, APoisonedHeroDiesOnATowerFloorLosesHisUnbankedLootAndWakesAtTheCamp) {
    ASSERT_TRUE(Compendium.load(dctest::contentDir()));
    PlayerDataRecord p = FirstRunPlayerData();
    // One point of health against one point of poison damage: the first tick kills. The dumps
    // require that tick to come after frame 30 and by frame 100.
    p.Hp = 1;
    p.Gold = 77;
    DebuffRecord poison;
    poison.Name = "Poison";
    poison.Duration = 600;
    poison.Ticker = 50;
    poison.Dmg = 1;
    p.Debuffs = {poison};
    auto item = [](const std::string& name, const char* saved) {
        // A copy, so that marking it saved or setting its amount leaves the Compendium's own item
        // alone.
        ItemPtr it = Copy(*Compendium.findItem(name));
        if (it->isEquipment()) it->Saved = saved;
        return it;
    };
    ItemPtr potions = item("Potion", "");
    potions->setAmount(5);
    p.Inventory = {potions, item("Mage Staff", "false"), item("Buckler", "true")};
    // The bag counts what is not yet banked. Two of the five potions are in it, so three should
    // remain; the one staff is in it and goes; the Buckler is not and stays.
    p.Bag = {{"Potion", 2.0}, {"Mage Staff", 1.0}};
    {
        // The stream closes with this block, which puts the save on disk before the game reads it.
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
    // Y grows downward, so a smaller y means he is higher on the screen.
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
    // The order counts too: the staff leaves from the middle and the others keep their places.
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
    // Only the top level is walked, so a subfolder is linked as a whole.
    for (const auto& e : fs::directory_iterator(DC_DEFAULT_RESOURCE_DIR))
        fs::create_symlink(e.path(), res / e.path().filename());
    MapFile m = newMap("map_a1_25");
    for (int i = 0; i < 5; ++i)
        m.Layer1.push_back(paintedTile(1, 100, 100 + 31 * i, MapLayer::Layer1, 1, "tile_" + std::to_string(i)));
    // Tiles are 31 apart, so index 2 lies at y = 100 + 62 = 162 and the chest, at 100 + 93 = 193,
    // is one tile below him.
    m.Layer1[2].PlayerStart = true;
    // A field far off, where the stairs come up, away from the hero.
    for (int i = 0; i < 100; ++i)
        m.Layer1.push_back(paintedTile(1, 2000 + 31 * (i % 10), 2000 + 31 * (i / 10), MapLayer::Layer1, 1,
                                       "field_" + std::to_string(i)));
    PhysicsRecord chest = paintedMarker(MarkerKind::Front, 100, 100 + 31 * 3, "chest_1");
    // The loot is set first because the layer takes a copy of the record.
    setOneTimeLoot(chest, "Potion");
    m.PhysicsLayer.push_back(chest);
    {
        std::ofstream out(res / "map_a1_25.json");
        out << toJson(m).dump();
    }
    PlayerDataRecord p = FirstRunPlayerData();
    p.Weapon = Copy(*Compendium.findItem("Wood Sword"));
    // Emptied so that the potion from the chest must be the single entry at the end.
    p.Inventory.clear();
    {
        std::ofstream out(dir / "docs" / "PlayerData.json");
        out << toJson(p).dump();
        std::ofstream touches(dir / "touches.txt");
        touches << "40 began 1 387 262\n42 ended 1 387 262\n";
    }
    // The resources read-only, as an installed game's are; every file the same after.
    fs::permissions(res / "map_a1_25.json", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Taking write permission from the folder itself stops files being added or removed there. A
    // root user is not held by these bits, which the snapshots cover.
    fs::permissions(res, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const auto resourcesBefore = everyFile(res);
    auto r = dctest::runGame("--headless --documents '" + (dir / "docs").string() + "' --resources '" + res.string() +
                             "' --seed 3 --frames 200 --map map_a1_25 --input " + path("touches.txt") +
                             " --dump 39:" + path("before.json") + " --dump 200:" + path("after.json"));
    EXPECT_EQ(everyFile(res), resourcesBefore) << "the game wrote into its resources";
    // Given back before the fatal check below, which may leave the test early; TearDown cannot
    // delete the entries of a read-only folder.
    fs::permissions(res, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json before = read(dir / "before.json"), after = read(dir / "after.json");
    ASSERT_EQ(before["map"], "map_a1_25.json") << r.output;
    // He must face down before the touch at frame 40, or the swing would miss the chest.
    EXPECT_EQ(before["hero"]["sequence"], "WalkDown");
    const auto& texts = after["texts"];
    EXPECT_NE(std::find(texts.begin(), texts.end(), "You receive a Potion"), texts.end()) << texts.dump();

    // Open for good, kept in the documents folder, the potion saved with the hero.
    EXPECT_EQ(read(dir / "docs" / "OpenedChests.json")["map_a1_25"], nlohmann::json::array({"chest_1"}));
    const nlohmann::json saved = read(dir / "docs" / "PlayerData.json");
    ASSERT_EQ(saved["Inventory"].size(), 1u) << saved["Inventory"].dump();
    EXPECT_EQ(saved["Inventory"][0]["Name"], "Potion");
}

}  // namespace
