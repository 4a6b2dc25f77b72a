/*
 * Pins down how map records are read, mended, created and written. JSON goes through mapFromJson,
 * which lists its repairs in RepairNotes, and comes back through toJson; a sound map must return
 * unchanged, down to keys the reader does not know. The in-memory tests start from the shared
 * editorMap() sample or from newMap, and the MapFilesTest cases send maps through real files in a
 * resource folder of their own. Expected values here follow the sample, so changing a record in it
 * affects several tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "game/core/SaveFiles.h"
#include "game/map/MapLattice.h"
#include "game/map/MapPainting.h"
#include "game/map/MapStorage.h"
#include "tests/support/EngineFixture.h"

namespace {

using game::CodedText;
using game::LootKind;
using game::MapLayer;
using game::MarkerEvent;
using game::MarkerKind;
using nlohmann::json;

// A map as the editor leaves it after some work: a start tile, a rotated and
// mirrored decor tile, a tile of another sheet, records without Ox/Oy (drawn back
// from the file), a lower-case "grass" from a hand-made map, a door that was a chest
// before, and keys this build does not know at every level.
json editorMap() {
    // Parsed anew on each call, so a test may damage its copy without touching another's.
    return json::parse(R"({
      "Name": "map_test", "Future": {"a": 1},
      "Settings": {"Width": 4, "Height": 3, "BGM": "none", "CombatZone": false,
                   "CombatBGM": "none", "CombatLevel": "none", "Zoom": "50%"},
      "EventLocation": [], "TreasureLocation": [], "LevelExits": [],
      "Layer1": [
        {"Tile": 1, "X": 236, "Y": 157, "Table": "Layer 1", "Name": "tile_1", "Xscale": 1, "Yscale": 1,
         "Rotation": 0, "Ox": 236, "Oy": 157, "Sheet": "Tess1Sheet", "PlayerStart": true},
        {"Tile": 5, "X": 267, "Y": 157, "Table": "Layer 2", "Name": "tile_2", "Xscale": -0.5, "Yscale": 0.5,
         "Rotation": 450, "Sheet": "Tess1Sheet", "Tint": "red"},
        {"Tile": 7, "X": 298, "Y": 157, "Table": "Layer 1", "Name": "tile_3", "Xscale": 1, "Yscale": 1,
         "Rotation": 0, "Ox": 298, "Oy": 157}
      ],
      "Layer2": [],
      "Layer3": [
        {"Tile": 38, "X": 236.5, "Y": 188, "Table": "Layer 3", "Name": "tile_4", "Xscale": 0.75,
         "Yscale": -0.75, "Rotation": 90, "Ox": 236, "Oy": 188, "Sheet": "OtherSheet"}
      ],
      "PhysicsLayer": [
        {"Tile": "GFX/front.png", "X": 236, "Y": 188, "Table": "Physics Layer", "Name": "marker_5",
         "Ox": 236, "Oy": 188, "Event": "Loot", "Map": "none", "Item": "none", "Text": "none",
         "Switch": "none", "LootType": "grass"},
        {"Tile": "GFX/chest.png", "X": 267, "Y": 188, "Table": "Physics Layer", "Name": "marker_6",
         "Event": "Map Change", "Map": "map_a1_2", "Item": "none", "Text": "none", "Switch": "none",
         "LootType": "One Time", "LootItem": "Potion", "Looted": false},
        {"Tile": "GFX/lava.png", "X": 298, "Y": 188, "Table": "Physics Layer", "Name": "marker_7",
         "Event": "Teleport"}
      ]
    })");
}

TEST(MapFormat, EditorMapReadsAndWritesBackKeyForKey) {
    game::RepairNotes notes;
    game::MapFile map = game::mapFromJson(editorMap(), notes);
    // Unknown keys, a missing Ox, Oy or Sheet, and unknown texts such as "Teleport" are not
    // damage, so none of them may leave a note.
    EXPECT_TRUE(notes.empty()) << notes.front();
    EXPECT_EQ(game::toJson(map), editorMap());
    // JSON values compare 236 and 236.0 as equal, but their texts differ. Comparing the dumps also
    // makes sure that whole numbers are written without a fraction.
    EXPECT_EQ(game::toJson(map).dump(), editorMap().dump());

    // Fatal, because the records are indexed right after.
    ASSERT_EQ(map.Layer1.size(), 3u);
    EXPECT_TRUE(map.Layer1[0].isPlayerStart());
    EXPECT_FALSE(map.Layer1[1].isPlayerStart());
    EXPECT_EQ(map.Layer1[1].Table.code(), MapLayer::Layer2);  // placed by Table, not by list
    EXPECT_TRUE(map.Layer1[1].onTileSheet());
    EXPECT_FALSE(map.Layer1[2].onTileSheet());  // no Sheet: skipped by every reader
    EXPECT_FALSE(map.Layer3[0].onTileSheet());
    // The angle is kept as found and not brought down to 90, or the write-back would change it.
    EXPECT_EQ(map.Layer1[1].Rotation, 450);
    EXPECT_EQ(map.Layer1[1].Xscale, -0.5);

    ASSERT_EQ(map.PhysicsLayer.size(), 3u);
    const auto& grass = map.PhysicsLayer[0];
    EXPECT_TRUE(grass.hasLoot(LootKind::Grass));
    // The lower-case spelling is understood as Grass and still kept, so saving does not rewrite
    // it.
    EXPECT_EQ(grass.LootType->text(), "grass");
    const auto& door = map.PhysicsLayer[1];
    EXPECT_EQ(door.Tile.code(), MarkerKind::Chest);
    EXPECT_EQ(door.Event.code(), MarkerEvent::MapChange);
    EXPECT_FALSE(door.hasLoot(LootKind::OneTime));  // the event decides, the stale keys stay
    EXPECT_EQ(door.target(), "map_a1_2");
    const auto& odd = map.PhysicsLayer[2];
    EXPECT_EQ(odd.Tile.code(), MarkerKind::Other);
    EXPECT_EQ(odd.Event.code(), MarkerEvent::Other);
    EXPECT_EQ(odd.target(), "none");  // no Map counts as "none"
}

// CodedText holds a text together with the code it stands for. Built from a text it keeps that
// text, even when the code is Other; built from a code it takes the standard spelling.
TEST(MapFormat, CodesReadEveryTextAndWriteItBackAsFound) {
    struct Case {
        const char* text;
        MarkerKind kind;
    };
    // Matching is by exact case: "GFX/Front.png" gives Other although "GFX/front.png" is known.
    for (const Case& c : {Case{"GFX/front.png", MarkerKind::Front}, Case{"GFX/grass.png", MarkerKind::Grass},
                          Case{"GFX/chest.png", MarkerKind::Chest}, Case{"GFX/front2.png", MarkerKind::Front2},
                          Case{"GFX/front3.png", MarkerKind::Front3}, Case{"GFX/back.png", MarkerKind::Back},
                          Case{"GFX/death.png", MarkerKind::Death}, Case{"GFX/Front.png", MarkerKind::Other},
                          Case{"", MarkerKind::Other}}) {
        CodedText<MarkerKind> k{std::string(c.text)};
        EXPECT_EQ(k.code(), c.kind) << c.text;
        EXPECT_EQ(k.text(), c.text);
    }
    // Lower-case "grass" is accepted as a second spelling. That is no general rule, as "One time"
    // and "layer 1" below are not recognised.
    EXPECT_EQ(CodedText<LootKind>(std::string("grass")).code(), LootKind::Grass);
    EXPECT_EQ(CodedText<LootKind>(LootKind::Grass).text(), "Grass");
    EXPECT_EQ(CodedText<LootKind>(std::string("One time")).code(), LootKind::Other);
    EXPECT_EQ(CodedText<MarkerEvent>(MarkerEvent::VioletDarkMaze).text(), "Violet Dark Maze");
    EXPECT_EQ(CodedText<MapLayer>(std::string("Physics Layer")).code(), MapLayer::Physics);
    EXPECT_EQ(CodedText<MapLayer>(std::string("layer 1")).code(), MapLayer::Other);
}

TEST(MapFormat, FrameNumbersOutsideTheSheetAreNoFrame) {
    game::TileRecord t;
    // One value for each way to miss: below the first frame, past the last (42), a fraction, and a
    // negative number.
    for (double bad : {0.0, 43.0, 2.5, -1.0}) {
        t.Tile = bad;
        EXPECT_EQ(t.frame(), 0) << bad;
    }
    t.Tile = 42;
    EXPECT_EQ(t.frame(), 42);
}

TEST(MapFormat, DamagedRecordsAreMendedAndNoted) {
    // Each edit damages one place in a different way, and a single read has to get through them
    // all. Indexes in the notes are those of the damaged input, so the number pushed onto Layer1
    // is reported as Layer1[3].
    json j = editorMap();
    j["Layer1"][0]["X"] = "236";           // a near form: taken over as a number
    j["Layer1"][1].erase("Name");          // missing: the default, noted
    j["Layer1"].push_back(17);             // not a record: dropped
    j["Layer2"] = "none";                  // not a list: stays empty
    j.erase("Layer3");                     // missing list
    j["PhysicsLayer"][0]["Looted"] = "maybe";  // neither true nor false: no Looted at all
    j["Settings"] = 3;
    game::RepairNotes notes;
    game::MapFile map = game::mapFromJson(j, notes);
    // Four entries went in and the bare number was dropped. The record that lost its Name stays,
    // with an empty one.
    EXPECT_EQ(map.Layer1.size(), 3u);
    EXPECT_EQ(map.Layer1[0].X, 236);
    EXPECT_EQ(map.Layer1[1].Name, "");
    EXPECT_TRUE(map.Layer2.empty());
    EXPECT_TRUE(map.Layer3.empty());
    EXPECT_FALSE(map.PhysicsLayer[0].Looted.has_value());
    // Settings that are not an object fall back to their defaults as a whole.
    EXPECT_EQ(map.Settings.Width, 0);
    // Looks for the path inside a note, so the wording around it is free to change.
    auto noted = [&](const std::string& what) {
        for (const auto& n : notes)
            if (n.find(what) != std::string::npos) return true;
        return false;
    };
    for (const char* what : {"Layer1[0].X", "Layer1[1].Name", "Layer1[3]", "Layer2", "Layer3",
                             "PhysicsLayer[0].Looted", "Settings"})
        EXPECT_TRUE(noted(what)) << what;

    // The empty object is valid JSON with nothing in it, and its missing parts must be noted just
    // as the wrong root types are.
    for (const json& odd : {json(nullptr), json::array(), json("map"), json::object()}) {
        game::RepairNotes n;
        game::mapFromJson(odd, n);  // never throws
        EXPECT_FALSE(n.empty()) << odd.dump();
    }
}

TEST(MapFormat, EditorRecordsCarryTheCreationValues) {
    // The expected records are compared as JSON values, so the layout of the literals does not
    // matter. An absent key counts, though: a new map's Settings have no Zoom, and a painted
    // marker has no LootItem or Looted.
    game::MapFile m = game::newMap("map_new");
    EXPECT_EQ(game::toJson(m), json::parse(R"({"Name": "map_new",
        "Settings": {"Width": 0, "Height": 0, "BGM": "none", "CombatZone": false, "CombatBGM": "none",
                     "CombatLevel": "none"},
        "EventLocation": [], "TreasureLocation": [], "LevelExits": [],
        "Layer1": [], "Layer2": [], "Layer3": [], "PhysicsLayer": []})"));

    // The one scale argument goes to both Xscale and Yscale, and the position is copied to Ox and
    // Oy.
    auto tile = game::paintedTile(4, 10, 20, MapLayer::Layer3, 0.75, "tile_9");
    EXPECT_EQ(game::toJson(tile), json::parse(R"({"Tile": 4, "X": 10, "Y": 20, "Table": "Layer 3",
        "Name": "tile_9", "Xscale": 0.75, "Yscale": 0.75, "Rotation": 0, "Ox": 10, "Oy": 20,
        "Sheet": "Tess1Sheet"})"));

    auto grass = game::paintedMarker(MarkerKind::Grass, 1, 2, "marker_1");
    EXPECT_EQ(game::toJson(grass), json::parse(R"({"Tile": "GFX/grass.png", "X": 1, "Y": 2,
        "Table": "Physics Layer", "Name": "marker_1", "Ox": 1, "Oy": 2, "Event": "Loot", "Map": "none",
        "Item": "none", "Text": "none", "Switch": "none", "LootType": "Grass"})"));
    // The kind of marker decides its event: a chest starts with random loot and grass with its
    // own, while a wall has no event and no LootType.
    EXPECT_TRUE(game::paintedMarker(MarkerKind::Chest, 0, 0, "c").hasLoot(LootKind::Random));
    auto wall = game::paintedMarker(MarkerKind::Front, 0, 0, "w");
    EXPECT_EQ(wall.Event.code(), MarkerEvent::None);
    EXPECT_FALSE(wall.LootType.has_value());
    // Sets the item and a Looted of false. The map change that follows replaces the event only,
    // which the last two expectations show.
    game::setOneTimeLoot(wall, "Potion");
    game::setMapChange(wall, "map_camp");  // keeps the loot keys of the earlier event
    EXPECT_EQ(wall.Event.code(), MarkerEvent::MapChange);
    EXPECT_EQ(wall.LootItem, "Potion");
    EXPECT_EQ(wall.Looted, false);
}

TEST(MapFormat, NamesNeverRepeatOnesTheMapHolds) {
    game::RepairNotes notes;
    game::MapFile map = game::mapFromJson(editorMap(), notes);
    // The highest number at the end of a name is now 41, from "old_41", whatever its prefix. The
    // "12x" in the other name is followed by a letter, and would be lower in any case.
    map.Layer2.push_back(game::paintedTile(1, 0, 0, MapLayer::Layer2, 1, "table: 0x55aa_12x"));
    map.PhysicsLayer.push_back(game::paintedMarker(MarkerKind::Back, 0, 0, "old_41"));
    game::RecordNamer names(map);
    // Tiles and markers draw on one counter, so the marker gets 43 and not a 42 of its own. A map
    // without records starts at 1.
    EXPECT_EQ(names.tile(), "tile_42");
    EXPECT_EQ(names.marker(), "marker_43");
    EXPECT_EQ(game::RecordNamer(game::newMap("map_x")).tile(), "tile_1");
}

TEST(MapFormat, LatticeOfTheEditor) {
    // Width 4 and Height 3 give four columns but only two rows, as one row fewer than Height is
    // used. Cell (1, 1) sits at (240 - Width, 160 - Height) and the step is 31, so column 4 is at
    // 240 - 4 + 3 * 31 = 240 + 89.
    game::MapLattice g{4, 3};
    EXPECT_EQ(g.columns(), 4);
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cellX(1), 240 - 4);
    EXPECT_EQ(g.cellY(1), 160 - 3);
    EXPECT_EQ(g.cellX(4), 240 + 89);
    EXPECT_EQ(g.cellY(2), 160 + 28);
    // An even number of columns has no middle, and the left one of the two is taken: 4 columns
    // give 2, while the 5 columns further down give 3.
    EXPECT_EQ(g.centre(), game::LatticeCell({2, 2}));
    // Column 2 is at 240 - 4 + 31 = 240 + 27 and row 2 at 160 - 3 + 31 = 160 + 28. The position
    // must match exactly: one unit more in the next line finds no cell.
    EXPECT_EQ(g.cellAt(240 + 27, 160 + 28), std::optional<game::LatticeCell>({2, 2}));
    EXPECT_FALSE(g.cellAt(240 + 28, 160 + 28));
    EXPECT_FALSE(g.cellAt(240 + 120, 160 + 28));  // column 5 of 4
    EXPECT_EQ((game::MapLattice{5, 0}.centre().column), 3);
    // A Height of 1 leaves no rows.
    EXPECT_EQ((game::MapLattice{0, 1}.rows()), 0);
}

TEST(MapFormat, OneTimeChestWriteBackMarksTheLastRecordOfThatName) {
    json j = editorMap();
    j["PhysicsLayer"].push_back(j["PhysicsLayer"][1]);  // two records of one name
    // A copy taken before the call. It gets the one expected edit by hand, and comparing the whole
    // of both then shows that nothing else moved.
    json before = j;
    EXPECT_TRUE(game::markChestLooted(j, "marker_6"));
    EXPECT_EQ(j["PhysicsLayer"][1]["Looted"], false);
    // Index 3 is the copy added above, after the sample's three markers; the first record of that
    // name stays closed.
    EXPECT_EQ(j["PhysicsLayer"][3]["Looted"], true);
    before["PhysicsLayer"][3]["Looted"] = true;
    EXPECT_EQ(j, before);  // nothing else changed, unknown keys included

    EXPECT_FALSE(game::markChestLooted(j, "marker_99"));
    // A root that is no object is answered with false, not with an exception.
    json odd = json::array();
    EXPECT_FALSE(game::markChestLooted(odd, "marker_6"));
}

// Works on a resource folder of its own, because these tests write maps and must not leave them
// among the build's.
class MapFilesTest : public dctest::EngineFixture {
protected:
    bool ownResources() const override { return true; }
};

TEST_F(MapFilesTest, SavedMapLoadsBackTheSame) {
    game::RepairNotes notes;
    game::MapFile map = game::mapFromJson(editorMap(), notes);
    // Fatal, since the rest reads what was saved here.
    ASSERT_TRUE(game::saveMapFile(map, "map_test.json"));
    auto back = game::loadMapFile("map_test.json");
    ASSERT_TRUE(back);
    // Checks the records first and the file's text after, so a failure tells a loading fault from
    // a difference in writing.
    EXPECT_EQ(*back, map);
    // Written the way the editor's saves are: the same text, byte for byte.
    std::ifstream in(resPath("map_test.json"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, editorMap().dump());
}

TEST_F(MapFilesTest, UnreadableMapsGiveNothingAndRepairsAreLogged) {
    // A missing file and a path that leads out of the resource folder both give no map, and a file
    // name with capitals is refused when saving.
    EXPECT_FALSE(game::loadMapFile("map_missing.json"));
    EXPECT_FALSE(game::loadMapFile("../map_x.json"));
    EXPECT_FALSE(game::saveMapFile(game::newMap("map_x"), "Map_X.json"));

    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before it is loaded.
    std::ofstream(resPath("map_list.json")) << "[1, 2]";
    // Emptied before each load, so that a line found afterwards comes from that load.
    engine::Log::clear();
    EXPECT_FALSE(game::loadMapFile("map_list.json"));
    EXPECT_TRUE(engine::Log::contains("map_list.json is not a map record"));

    // Here the root is an object, so the map loads in spite of its faults: Layer1 is left empty
    // and the repair goes to the log under the file's name. Only a root of the wrong type, as in
    // the list above, makes the load fail.
    std::ofstream(resPath("map_half.json")) << R"({"Name": "map_half", "Layer1": 5})";
    engine::Log::clear();
    auto half = game::loadMapFile("map_half.json");
    ASSERT_TRUE(half);
    EXPECT_TRUE(half->Layer1.empty());
    EXPECT_TRUE(engine::Log::contains("map_half.json: Layer1: not a list"));
}

}  // namespace
