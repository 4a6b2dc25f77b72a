// Save and map helpers, and the vector helpers.
#include <cmath>

#include "game/core/Hcalc.h"
#include "game/core/SaveFiles.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;
using dctest::GameFixture;
using nlohmann::json;

// The flag says which form is wanted, and each form refuses the other: with true the name must end
// in ".json", with false it must not. Something has to follow "map_", and capitals, spaces,
// slashes and further dots are refused.
TEST(MapNames, OnlyMapNamesOfTheGamesOwnFormReachAPath) {
    struct Case {
        const char* name;
        bool bare, withJson;
    };
    const std::vector<Case> cases = {
        {"map_camp", true, false},          {"map_camp.json", false, true},
        {"map_run_1.json", false, true},    {"map_floor1_1", true, false},
        {"map_", false, false},             {"map_.json", false, false},
        {"Map_camp", false, false},         {"map_Camp", false, false},
        {"map_a b", false, false},          {"map_../x", false, false},
        {"../map_camp.json", false, false}, {"map_a/b.json", false, false},
        {"map_a.json.json", false, false},  {"defaults", false, false},
        {"", false, false},                 {"map_a.JSON", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isMapName(c.name, false), c.bare) << c.name;
        EXPECT_EQ(isMapName(c.name, true), c.withJson) << c.name;
    }
}

class SaveHelpers : public GameFixture {};

// The record mixes a number, a text "1", a bool and a nested array, so a save that changed one
// kind into another would show. A file that does not exist loads as nothing.
TEST_F(SaveHelpers, ATableSavedAndLoadedComesBackTheSame) {
    json rec = {{"a", 1}, {"b", "1"}, {"c", true}, {"d", json::array({1.5, "x"})}};
    ASSERT_TRUE(saveTable(rec, "Thing.json"));
    auto back = loadTable("Thing.json");
    ASSERT_TRUE(back);
    EXPECT_TRUE(dctest::formDiffs(rec, *back).empty());
    EXPECT_FALSE(loadTable("Nothing.json"));
}

// Saving and loading refuse the same names, among them the empty one, hidden files and both kinds
// of slash. The last check makes sure nothing was written one folder up.
TEST_F(SaveHelpers, FileNamesThatLeaveTheirFolderAreRefused) {
    for (const char* bad : {"../escape.json", "sub/dir.json", ".hidden", "", "a\\b.json"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(saveTable(json::object(), bad));
        EXPECT_FALSE(loadTable(bad));
    }
    EXPECT_FALSE(dctest::fs::exists(rootDir() / "escape.json"));
}

TEST_F(SaveHelpers, MapsLoadAndSaveInTheResourceFolderByMapNameOnly) {
    json map = {{"Name", "map_camp"}, {"Layer1", json::array()}};
    ASSERT_TRUE(saveMap(map, "map_camp.json"));
    EXPECT_TRUE(dctest::fs::exists(resPath("map_camp.json")));
    auto back = loadMap("map_camp.json");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, map);

    // The file really exists, so its load can fail only because of the name and not because
    // nothing is there.
    std::ofstream(rootDir() / "secret.json") << "{}";
    for (const char* bad : {"../secret.json", "map_camp", "MAP_CAMP.json", "map_camp.json/.."}) {
        SCOPED_TRACE(bad);
        engine::Log::clear();
        EXPECT_FALSE(loadMap(bad));
        EXPECT_FALSE(saveMap(map, bad));
        // One refusal from the load and one from the save; the log is cleared each round so they
        // can be counted.
        EXPECT_EQ(logCount("refused"), 2);
    }
}

TEST_F(SaveHelpers, DeleteMapRemovesOnlyThatMapsFile) {
    writeDoc("map_cave.json", "{}");
    // Shares its beginning with the map to delete, so a removal by prefix would take it too.
    writeDoc("map_cave2.json", "{}");
    dctest::fs::create_directory(docPath("map_dir.json"));
    DeleteMap("map_cave");
    EXPECT_FALSE(readDoc("map_cave.json"));
    EXPECT_TRUE(readDoc("map_cave2.json"));
    EXPECT_EQ(logCount("map_cave.json removed"), 1);
    EXPECT_EQ(engine::Log::lines().size(), 1u);

    engine::Log::clear();
    DeleteMap("map_dir");     // a directory is left alone
    DeleteMap("map_absent");  // no such file: nothing happens, nothing is printed
    EXPECT_TRUE(dctest::fs::is_directory(docPath("map_dir.json")));
    EXPECT_TRUE(engine::Log::lines().empty());

    writeDoc("defaults", "x=1\n");
    // DeleteMap takes the bare name and adds ".json" itself, so a name that already has the ending
    // is refused. The first two point at a file that exists and must survive.
    for (const char* bad : {"../docs/defaults", "defaults", "map_cave2.json", "map_Cave2"}) {
        engine::Log::clear();
        DeleteMap(bad);
        EXPECT_EQ(logCount("DeleteMap refused"), 1) << bad;
    }
    EXPECT_TRUE(readDoc("defaults"));
    EXPECT_TRUE(readDoc("map_cave2.json"));
}

TEST(Hcalc, NumberAndPointFormsAgree) {
    // sub gives second minus first, the way from one point to the other: (4 - 1, 6 - 2) = (3, 4).
    // That vector has length 5, hence the 0.6 and 0.8 below.
    EXPECT_EQ(Hcalc.sub(1, 2, 4, 6), (Point{3, 4}));
    EXPECT_EQ(Hcalc.sub(Point{1, 2}, Point{4, 6}), (Point{3, 4}));
    EXPECT_EQ(Hcalc.length(3, 4), 5);
    EXPECT_EQ(Hcalc.length(Point{3, 4}), 5);
    Point n = Hcalc.normalize(Point{3, 4});
    EXPECT_DOUBLE_EQ(n.x, 0.6);
    EXPECT_DOUBLE_EQ(n.y, 0.8);
    Point v = Hcalc.scale(n, 100);
    EXPECT_DOUBLE_EQ(v.x, 60);
    EXPECT_DOUBLE_EQ(v.y, 80);
}

TEST(Hcalc, AZeroVectorNormalizesToZeroNotNaN) {
    // A shot fired from the hero's own position: sub gives (0, 0).
    Point d = Hcalc.scale(Hcalc.normalize(Hcalc.sub(Point{5, 5}, Point{5, 5})), 300);
    EXPECT_EQ(d, (Point{0, 0}));
    EXPECT_EQ(Hcalc.normalize(0, 0), (Point{0, 0}));
    // The square of 1e-320 is too small for a double and becomes 0, so a length taken from squares
    // would be zero although x is not.
    EXPECT_FALSE(std::isnan(Hcalc.normalize(1e-320, 0).x));
}

}  // namespace
