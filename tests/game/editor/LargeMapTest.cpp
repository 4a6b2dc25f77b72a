// A map at the largest grid the editor builds, made here (about 40 MB of JSON,
// too large to keep among the test files): it opens whole and saves back as it
// was read, byte for byte.
#include "game/map/MapLattice.h"
#include "tests/game/editor/EditorFixture.h"

namespace {

using namespace game;
using dctest::EditorTest;

class LargeMap : public EditorTest {
protected:
    // Every cell of the grid's first layer painted, as the editor paints them.
    static MapFile fullFirstLayer(const std::string& name, int side) {
        MapFile m = blankMap(name, side, side + 1);
        const MapLattice grid{side, side + 1};
        m.Layer1.reserve(static_cast<std::size_t>(grid.columns()) * grid.rows());
        int n = 0;
        for (int r = 1; r <= grid.rows(); ++r)
            for (int c = 1; c <= grid.columns(); ++c, ++n)
                m.Layer1.push_back(paintedTile(1 + n % kTileFrames, grid.cellX(c), grid.cellY(r), MapLayer::Layer1, 1,
                                               "tile_" + std::to_string(n + 1)));
        return m;
    }
};

TEST_F(LargeMap, AFull512By512LayerOpensWholeAndSavesBackByteForByte) {
    const MapFile m = fullFirstLayer("map_vast", kMaxMapSide);
    ASSERT_EQ(m.Layer1.size(), 262144u);
    writeEditorMap(m);
    const std::string stored = readDoc("map_vast.json").value_or("");
    ASSERT_GT(stored.size(), 30u << 20) << "the size the editor's largest layer takes";
    engine::Log::clear();
    setCurrentMap("map_vast");
    EditorScene& ed = enter();
    ASSERT_EQ(ed.state().status, MapStatus::Open);
    EXPECT_EQ(ed.state().MapLoaded.Layer1.size(), 262144u);
    EXPECT_EQ(ed.itemsOnMap(CanvasItem::Kind::Tile), 262144u) << "every tile on the canvas";
    EXPECT_LT(ed.layer(MapLayer::Layer1)->numChildren(), 5000) << "objects only for what the screen shows";
    EXPECT_FALSE(engine::Log::contains("kept the first"));
    EXPECT_FALSE(readDoc("map_vast.json.repaired")) << "nothing needed a mend";
    tapText(ed, ". F i l e  / /");
    tapText(ed, "Save Map", 25);
    EXPECT_TRUE(readDoc("map_vast.json") == stored) << "saved back as it was read";
}

// The save's lists keep their cap: only maps are bounded by their file alone.
TEST_F(LargeMap, ThePlayersListsKeepTheirCapWhileAMapsListsHaveNone) {
    nlohmann::json items = nlohmann::json::array();
    for (std::size_t i = 0; i < kMaxListEntries + 5; ++i) items.push_back({{"a", "x"}});
    nlohmann::json holder = {{"List", items}};
    RepairNotes notes;
    FieldReader r(holder, "", notes);
    std::vector<int> capped, whole;
    const std::function<bool(FieldReader&, int&)> each = [](FieldReader&, int&) { return true; };
    r.list<int>("List", capped, each);
    r.list<int>("List", whole, each, true, kUncappedList);
    EXPECT_EQ(capped.size(), kMaxListEntries);
    EXPECT_EQ(whole.size(), kMaxListEntries + 5);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], "List: held 10005 entries; kept the first 10000");
}

// A save no load could read back is refused, and says why in short for a screen.
TEST_F(LargeMap, ASaveLargerThanALoadTakesIsRefused) {
    const nlohmann::json big = {{"Pad", std::string(engine::Files::kMaxReadBytes, 'a')}};
    EXPECT_FALSE(saveTable(big, "map_big.json"));
    EXPECT_FALSE(readDoc("map_big.json"));
    EXPECT_EQ(lastSaveFailure(), "it would take 64 MiB, more than the 64 MiB a file may hold");
    EXPECT_TRUE(engine::Log::contains("save refused, " + docPath("map_big.json")));
}

// A map the editor can paint is a map it can save and read back: near the
// size a load takes, painting stops with the reason on screen.
TEST_F(LargeMap, PaintingStopsBeforeTheMapPassesWhatALoadTakes) {
    MapFile m = blankMap("map_full", 4, 3);
    const std::size_t shell = toJson(m).dump().size() + 20;
    m.extra["Pad"] = std::string(engine::Files::kMaxReadBytes - shell - 200, 'p');
    writeEditorMap(m);
    setCurrentMap("map_full");
    EditorScene& ed = enter();
    ASSERT_EQ(ed.state().status, MapStatus::Open);
    const auto cell = ed.cellAt(1, 1);
    ASSERT_TRUE(cell);
    tap(ed.screenOf(*cell));
    EXPECT_TRUE(ed.state().MapLoaded.Layer1.empty());
    EXPECT_TRUE(ed.findText("The map is full: a map file holds at most 64 MiB"));
    EXPECT_FALSE(cell->object->removed()) << "the cell stays for a later tile";
    // What is there still saves and reads back.
    tapText(ed, ". F i l e  / /");
    tapText(ed, "Save Map", 25);
    EXPECT_TRUE(LoadEditorMap("map_full.json"));
}

// The room kept for each painted record holds the largest the editor paints.
TEST(PaintedRecordSize, NoPaintedTileOrMarkerPassesTheRoomKeptForIt) {
    const std::string name = "marker_" + std::to_string(1LL << 40);
    PhysicsRecord chest = paintedMarker(MarkerKind::Front, -123456.789, -987654.321, name);
    setOneTimeLoot(chest, "Sword of a Very Long Name Indeed");
    for (const nlohmann::json& j :
         {toJson(paintedTile(42, -123456.789, -987654.321, MapLayer::Layer3, 0.25, name)), toJson(chest),
          toJson(paintedMarker(MarkerKind::Grass, -123456.789, -987654.321, name))})
        EXPECT_LE(j.dump().size() + 1, 320u) << j.dump();
}

}  // namespace
