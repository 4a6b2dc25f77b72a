// The physics layer: the marker brush and its cycle, painting markers, and the
// event pop-up with its loot, map-change, hint and delete choices.
#include "tests/game/editor/EditorFixture.h"

namespace {

using namespace game;
using dctest::EditorTest;

// Drives the editor's physics layer with taps, holds and frame steps, as a user would. Each test
// opens a small map through physicsLayer, finds cells by lattice point and markers by record name,
// and then compares what the canvas shows with the loaded map's records and, where saving matters,
// with the file read back by editorMap. Cells, markers and records come and go as the test paints,
// deletes and chooses, so they are looked up again after such a step.
class PhysicsMarkers : public EditorTest {
protected:
    EditorScene& physicsLayer(const MapFile& m) {
        EditorScene& ed = openMap(m);
        tapText(ed, "Layer:  Layer 1");
        tapText(ed, "Physics Layer", 20);
        EXPECT_EQ(ed.state().CurrentLayer, MapLayer::Physics);
        return ed;
    }
    // The physics cell at a lattice point.
    CanvasItemPtr physicsCell(EditorScene& ed, int c, int r) {
        // Cells sit exactly on lattice points, so plain equality finds them. A null result is an
        // answer here, not a failure: the tests use it to show that painting took the cell away.
        const MapLattice g = lattice(ed);
        for (const auto& cell : ed.items(CanvasItem::Kind::PhysicsCell))
            if (cell->object->x() == g.cellX(c) && cell->object->y() == g.cellY(r)) return cell;
        return nullptr;
    }
    // Built from the loaded map's own width and height, so the same column and row numbers work
    // for the 4 by 3, 6 by 4 and 8 by 3 maps alike.
    static MapLattice lattice(EditorScene& ed) {
        return {static_cast<int>(ed.state().MapLoaded.Settings.Width), static_cast<int>(ed.state().MapLoaded.Settings.Height)};
    }
    // Unlike physicsCell, a missing marker is reported as a failure, because the callers expect it
    // to be there.
    CanvasItemPtr markerNamed(EditorScene& ed, const std::string& name) {
        for (const auto& m : ed.items(CanvasItem::Kind::Marker))
            if (m->Name == name) return m;
        ADD_FAILURE() << "no marker " << name;
        return nullptr;
    }
    // The label shows the present kind, so its text is worked out again before each tap. The loop
    // ends when the cycle reaches the wanted kind: from Front to Death takes six taps.
    void setType(EditorScene& ed, PhysicsType t) {
        while (ed.state().physicsType != t) tapText(ed, std::string("Physics Type: ") + physicsTypeText(ed.state().physicsType));
    }
    // Opens a marker's pop-up and walks its choices, one text per step.
    void choose(EditorScene& ed, const CanvasItemPtr& marker, std::initializer_list<std::string> path) {
        tap(ed.screenOf(*marker), 10);
        // A failed ASSERT leaves this helper only. No choice is tapped without a pop-up, and the
        // failure stays recorded for the test.
        ASSERT_TRUE(ed.state().ListOpen) << "no pop-up";
        for (const std::string& p : path) tapText(ed, p, 12);
        stepFrames(20);
    }
    // The reference points into the loaded map's list, so it holds only until that list changes;
    // ask again after a choice, a paint or a delete. The static empty record gives the function
    // something to refer to when the name is missing.
    const PhysicsRecord& record(EditorScene& ed, const std::string& name) {
        for (const auto& p : ed.state().MapLoaded.PhysicsLayer)
            if (p.Name == name) return p;
        static PhysicsRecord none;
        ADD_FAILURE() << "no record " << name;
        return none;
    }
};

TEST_F(PhysicsMarkers, TheTypeLabelCyclesThroughTheSevenKindsAndBack) {
    EditorScene& ed = physicsLayer(blankMap("map_t", 4, 3));
    // The list starts at Grass because the editor begins on Front. Seven taps go once round and
    // end on Front again.
    for (const char* next : {"Grass", "Random Loot", "Front 2", "Front 3", "Back", "Death", "Front"}) {
        tapText(ed, std::string("Physics Type: ") + physicsTypeText(ed.state().physicsType));
        EXPECT_TRUE(ed.findText(std::string("Physics Type: ") + next)) << next;
    }
}

TEST_F(PhysicsMarkers, PaintingWritesTheRecordOfItsKind) {
    // An empty loot means the record must have no LootType at all, which is not the same as one
    // that reads "none".
    struct Case {
        PhysicsType type;
        const char* tile;
        const char* event;
        std::optional<std::string> loot;
    };
    const Case cases[] = {{PhysicsType::Front, "GFX/front.png", "none", std::nullopt},
                          {PhysicsType::Grass, "GFX/grass.png", "Loot", "Grass"},
                          {PhysicsType::RandomLoot, "GFX/chest.png", "Loot", "Random"},
                          {PhysicsType::Front2, "GFX/front2.png", "none", std::nullopt},
                          {PhysicsType::Front3, "GFX/front3.png", "none", std::nullopt},
                          {PhysicsType::Back, "GFX/back.png", "none", std::nullopt},
                          {PhysicsType::Death, "GFX/death.png", "none", std::nullopt}};
    EditorScene& ed = physicsLayer(blankMap("map_t", 8, 3));
    // Each kind gets its own column in row 1, since a painted cell is gone for the next tap. Seven
    // kinds fill columns 1 to 7 of the eight.
    int column = 1;
    for (const Case& c : cases) {
        setType(ed, c.type);
        tap(ed.screenOf(*physicsCell(ed, column, 1)));
        // Painting appends, so the newest record is the last one. The reference is taken anew on
        // each pass because the next paint can move the list.
        const PhysicsRecord& r = ed.state().MapLoaded.PhysicsLayer.back();
        EXPECT_EQ(r.Tile.text(), c.tile);
        EXPECT_EQ(r.Event.text(), c.event);
        // Both sides are optionals, so a wall passes only if LootType is absent, and grass or a
        // chest only if it is present with the right text.
        EXPECT_EQ(r.LootType ? std::optional<std::string>(r.LootType->text()) : std::nullopt, c.loot) << c.tile;
        EXPECT_EQ(r.X, lattice(ed).cellX(column));
        EXPECT_EQ(r.Ox, r.X);
        EXPECT_EQ(r.Table.text(), "Physics Layer");
        EXPECT_EQ(r.target(), "none");
        EXPECT_EQ(r.Item, "none");
        EXPECT_EQ(r.Text, "none");
        EXPECT_EQ(r.Switch, "none");
        EXPECT_FALSE(r.LootItem);
        EXPECT_FALSE(r.Looted);
        EXPECT_FALSE(physicsCell(ed, column, 1)) << "the cell went";
        ++column;
    }
    EXPECT_EQ(ed.items(CanvasItem::Kind::Marker).size(), 7u);
}

TEST_F(PhysicsMarkers, AHoldPansAndFullDeletePaintsNothing) {
    EditorScene& ed = physicsLayer(blankMap("map_t", 6, 4));
    const engine::Point a = ed.screenOf(*physicsCell(ed, 2, 2));
    press(a);
    // Holding still for 15 frames turns the touch into a pan. The move and release that follow
    // then belong to the pan and leave no marker.
    stepFrames(15);
    EXPECT_TRUE(ed.state().tPan);
    moveTo({a.x + 30, a.y});
    release({a.x + 30, a.y});
    EXPECT_TRUE(ed.state().MapLoaded.PhysicsLayer.empty());
    // The label names the present state, so tapping "Delete: Off" turns full delete on, and
    // tapping "Delete: On" below turns it off.
    tapText(ed, "Delete: Off");
    tap(ed.screenOf(*physicsCell(ed, 3, 2)));
    EXPECT_TRUE(ed.state().MapLoaded.PhysicsLayer.empty());
    // A stroke paints markers along its way (full delete off again).
    tapText(ed, "Delete: On");
    // Both ends are looked up now, after the pan has shifted the canvas and before the stroke
    // begins. Once the stroke has painted column 4 its cell is gone and could not be found for the
    // release.
    const engine::Point s = ed.screenOf(*physicsCell(ed, 1, 3)), e = ed.screenOf(*physicsCell(ed, 4, 3));
    press(s);
    for (int c = 2; c <= 4; ++c) moveTo(ed.screenOf(*physicsCell(ed, c, 3)));
    release(e);
    // One marker comes from the press on column 1 and three from the moves over columns 2 to 4.
    // The release on column 4 adds no second one there.
    EXPECT_EQ(ed.state().MapLoaded.PhysicsLayer.size(), 4u);
}

TEST_F(PhysicsMarkers, GrassPaintedShowsItsEventAndLootInThePopup) {
    EditorScene& ed = physicsLayer(blankMap("map_t", 4, 3));
    setType(ed, PhysicsType::Grass);
    tap(ed.screenOf(*physicsCell(ed, 2, 2)), 10);
    // The map started blank, so the marker just painted is the only one. Grass is painted with its
    // event and loot already set, and the pop-up shows both before a choice is made.
    auto marker = ed.items(CanvasItem::Kind::Marker).at(0);
    tap(ed.screenOf(*marker), 5);
    EXPECT_TRUE(ed.findText("Event Type: Loot"));
    EXPECT_TRUE(ed.findText("LootType: Grass"));
    tapText(ed, "Exit", 20);
    EXPECT_FALSE(ed.state().ListOpen);
}

TEST_F(PhysicsMarkers, EventChoicesKeepWhatEarlierChoicesWrote) {
    EditorScene& ed = physicsLayer(blankMap("map_t", 4, 3));
    tap(ed.screenOf(*physicsCell(ed, 2, 2)), 10);
    // The editor names painted markers itself, so the name is read from the record and used to
    // find the marker after each choice.
    const std::string name = ed.state().MapLoaded.PhysicsLayer.at(0).Name;
    // A wall given grass: still a wall's image in the record, grass on the canvas.
    choose(ed, markerNamed(ed, name), {"Loot", "Grass"});
    EXPECT_EQ(record(ed, name).Tile.text(), "GFX/front.png");
    ASSERT_TRUE(record(ed, name).hasLoot(LootKind::Grass));
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Image>(markerNamed(ed, name)->object)->path(), "GFX/grass.png");
    EXPECT_TRUE(editorMap("map_t").PhysicsLayer.at(0).hasLoot(LootKind::Grass)) << "every choice is saved";
    // Then a hint event: the event changes, the loot type stays.
    choose(ed, markerNamed(ed, name), {"Player Event", "Violet Wall"});
    EXPECT_EQ(record(ed, name).Event.text(), "Violet Wall");
    // Choosing a hint event replaces Event alone. The loot type from the earlier choice stays in
    // the record, and the pop-up goes on showing both.
    EXPECT_EQ(record(ed, name).LootType->text(), "Grass");
    tap(ed.screenOf(*markerNamed(ed, name)), 5);
    EXPECT_TRUE(ed.findText("Event Type: Violet Wall"));
    EXPECT_TRUE(ed.findText("LootType: Grass"));
    tapText(ed, "Talk", 20);
}

TEST_F(PhysicsMarkers, OneTimeLootTakesAnItemOfTheDatabase) {
    EditorScene& ed = physicsLayer(blankMap("map_t", 4, 3));
    tap(ed.screenOf(*physicsCell(ed, 2, 2)), 10);
    const std::string name = ed.state().MapLoaded.PhysicsLayer.at(0).Name;
    tap(ed.screenOf(*markerNamed(ed, name)), 10);
    tapText(ed, "Loot", 12);
    tapText(ed, "One Time Loot", 12);
    ASSERT_TRUE(ed.findText("Select Item"));
    // The database's last entry comes first.
    const std::string last = Compendium.ItemDB.back().Name;
    tapText(ed, last, 20);
    const PhysicsRecord& r = record(ed, name);
    ASSERT_TRUE(r.hasLoot(LootKind::OneTime));
    EXPECT_EQ(r.LootItem, last);
    EXPECT_EQ(r.Looted, false);
    tap(ed.screenOf(*markerNamed(ed, name)), 5);
    EXPECT_TRUE(ed.findText("Item: " + last));
    tapText(ed, "Exit", 20);
    // Read back from the file without a tap on Save Map: choosing the item has already written the
    // map.
    const PhysicsRecord saved = editorMap("map_t").PhysicsLayer.at(0);
    EXPECT_EQ(saved.LootItem, last);
    EXPECT_EQ(saved.Looted, false);
}

TEST_F(PhysicsMarkers, AMapChangeListsTheMapFilesAndKeepsTheLootType) {
    writeEditorMap(blankMap("map_other", 3, 3));
    MapFile m = blankMap("map_t", 4, 3);
    // A chest carries the loot type "Random" from the start, which lets the test see that a map
    // change leaves it alone.
    m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Chest, MapLattice{4, 3}.cellX(2), MapLattice{4, 3}.cellY(1), "marker_1"));
    // Files that are not maps stay off the list.
    writeDoc("map_notes.txt", "x");
    // These three end in .json and still must not be listed: a name with a capital letter, a
    // folder, and a symbolic link to another file.
    writeDoc("map_Upper.json", "{}");
    std::filesystem::create_directory(docPath("map_dir.json"));
    std::filesystem::create_symlink(docPath("PlayerData.json"), docPath("map_link.json"));
    EditorScene& ed = physicsLayer(m);
    tap(ed.screenOf(*markerNamed(ed, "marker_1")), 10);
    tapText(ed, "Map Change", 12);
    EXPECT_TRUE(ed.findText("Select Map"));
    EXPECT_TRUE(ed.findText("map_t"));
    EXPECT_FALSE(ed.findText("map_notes.txt"));
    EXPECT_FALSE(ed.findText("map_notes"));
    EXPECT_FALSE(ed.findText("map_Upper"));
    EXPECT_FALSE(ed.findText("map_dir"));
    EXPECT_FALSE(ed.findText("map_link")) << "a link is no map file of the folder";
    tapText(ed, "map_other", 20);
    const PhysicsRecord& r = record(ed, "marker_1");
    EXPECT_EQ(r.Event.text(), "Map Change");
    EXPECT_EQ(r.target(), "map_other");
    EXPECT_EQ(r.LootType->text(), "Random");
    tap(ed.screenOf(*markerNamed(ed, "marker_1")), 5);
    EXPECT_TRUE(ed.findText("Map: map_other"));
    // The pop-up leaves the loot line out for a map change, although the record checked above
    // still holds "Random".
    EXPECT_FALSE(ed.findText("LootType: Random"));
    tapText(ed, "Switch", 20);
    EXPECT_EQ(editorMap("map_t").PhysicsLayer.at(0).target(), "map_other");
}

TEST_F(PhysicsMarkers, DeleteTakesTheRecordAndGivesAPaintedMarkerItsCellBack) {
    MapFile m = blankMap("map_t", 4, 3);
    m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Back, MapLattice{4, 3}.cellX(1), MapLattice{4, 3}.cellY(1), "marker_1"));
    EditorScene& ed = physicsLayer(m);
    // Counted with marker_1 already on the map. Loading a marker removes no cell, so this is the
    // full grid, and painting one marker brings it down by one.
    const std::size_t cells = ed.items(CanvasItem::Kind::PhysicsCell).size();
    tap(ed.screenOf(*physicsCell(ed, 3, 2)), 10);
    EXPECT_EQ(ed.items(CanvasItem::Kind::PhysicsCell).size(), cells - 1);
    // The painted record was appended after marker_1, so it is the last.
    const std::string painted = ed.state().MapLoaded.PhysicsLayer.back().Name;
    choose(ed, markerNamed(ed, painted), {"Delete"});
    EXPECT_EQ(ed.items(CanvasItem::Kind::PhysicsCell).size(), cells);
    ASSERT_TRUE(physicsCell(ed, 3, 2));
    // The rebuilt one lay over a whole grid: nothing is added for it.
    choose(ed, markerNamed(ed, "marker_1"), {"Delete"});
    EXPECT_EQ(ed.items(CanvasItem::Kind::PhysicsCell).size(), cells);
    EXPECT_TRUE(ed.state().MapLoaded.PhysicsLayer.empty());
    EXPECT_TRUE(editorMap("map_t").PhysicsLayer.empty());
}

TEST_F(PhysicsMarkers, AMarkerKindTheEditorDoesNotKnowIsShownAsAWallNeverLoadedAsAPath) {
    MapFile m = blankMap("map_t", 4, 3);
    PhysicsRecord odd = paintedMarker(MarkerKind::Front, MapLattice{4, 3}.cellX(1), MapLattice{4, 3}.cellY(1), "odd");
    // Made from plain text instead of a known kind, so no marker image matches it. The canvas must
    // fall back to the Front image, while saving must write the text back unchanged.
    odd.Tile = CodedText<MarkerKind>(std::string("../../../etc/passwd"));
    m.PhysicsLayer.push_back(odd);
    EditorScene& ed = physicsLayer(m);
    auto img = std::dynamic_pointer_cast<engine::Image>(markerNamed(ed, "odd")->object);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->path(), "GFX/front.png");
    tapText(ed, ". F i l e  / /");
    tapText(ed, "Save Map", 25);
    EXPECT_EQ(editorMap("map_t").PhysicsLayer.at(0).Tile.text(), "../../../etc/passwd") << "the record keeps its text";
}

TEST_F(PhysicsMarkers, ATapOnAMarkerWhileTheFileMenuIsOpenOnlyClosesIt) {
    MapFile m = blankMap("map_t", 4, 3);
    m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Front, MapLattice{4, 3}.cellX(1), MapLattice{4, 3}.cellY(1), "marker_1"));
    EditorScene& ed = physicsLayer(m);
    tapText(ed, ". F i l e  / /");
    ASSERT_TRUE(ed.state().ListOpen);
    tap(ed.screenOf(*markerNamed(ed, "marker_1")), 10);
    EXPECT_FALSE(ed.state().ListOpen);
    // "Talk" is an entry of the marker pop-up. Its absence shows that the tap was spent on closing
    // the menu and did not also open the marker.
    EXPECT_FALSE(ed.findText("Talk"));
}

TEST_F(PhysicsMarkers, AMarkerHeldStillFollowsTheFingerAndItsRecordMoves) {
    MapFile m = blankMap("map_t", 6, 4);
    const MapLattice g{6, 4};
    m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Front, g.cellX(2), g.cellY(2), "marker_1"));
    EditorScene& ed = physicsLayer(m);
    auto marker = markerNamed(ed, "marker_1");
    const engine::Point s = ed.screenOf(*marker);
    press(s);
    // The 15 still frames come before the move, so that the marker is picked up and follows the
    // finger.
    stepFrames(15);
    moveTo({s.x + 31, s.y});
    release({s.x + 31, s.y});
    // A move of 31 on the screen is 62 in map units here, and X takes it as it is, without
    // snapping to the lattice. Ox keeps the point where the marker was placed.
    EXPECT_EQ(record(ed, "marker_1").X, g.cellX(2) + 62);
    EXPECT_EQ(record(ed, "marker_1").Ox, g.cellX(2));
}

}  // namespace
