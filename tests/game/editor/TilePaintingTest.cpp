// Tiles: the record a tap paints, the tile menu, the start tile, moving,
// deleting and what it puts back, snapping, the palette and the layer list.
#include "tests/game/editor/EditorFixture.h"

namespace {

using namespace game;
using dctest::EditorTest;
namespace L = game::editor_layout;

// Tests here work the editor through taps and strokes, then compare three things: the records in
// state().MapLoaded, the items on the canvas, and the map file as editorMap reads it back. The
// helpers find labels by their current text, so a helper works only while that label is on screen.
class TilePainting : public EditorTest {
protected:
    // Chooses a layer from the layer list.
    void chooseLayer(EditorScene& ed, const std::string& layerName) {
        // The label that opens the layer list reads differently by state: the physics layer shows
        // its bare name, the others carry the prefix "Layer:  " with two spaces. The text has to
        // match the layer that is current before the change.
        tapText(ed, ed.state().CurrentLayer == MapLayer::Physics ? "Physics Layer"
                                                                  : "Layer:  " + layerText(ed.state().CurrentLayer));
        // An ASSERT in a helper leaves only the helper. The test body goes on after a failure
        // here, so later failures in the same test may just follow from this one.
        ASSERT_TRUE(ed.state().ListOpen);
        auto entries = ed.openList();
        ASSERT_TRUE(entries);
        tapText(ed, layerName, 20);
        ASSERT_EQ(layerText(ed.state().CurrentLayer), layerName);
    }
    // Opens the tile menu of a placed tile and chooses an entry.
    void tileMenu(EditorScene& ed, const CanvasItemPtr& tile, const std::string& entry) {
        // The screen point is worked out from the tile at each call, so the helper still hits a
        // tile that has been moved since the last menu.
        tap(ed.screenOf(*tile));
        ASSERT_TRUE(ed.state().ListOpen) << "no tile menu";
        tapText(ed, entry, 20);
    }
    // Returns the first tile found on the layer and does not check that it is alone there, so the
    // tests that call it keep a single tile on that layer. With none it records a failure and
    // returns null.
    CanvasItemPtr onlyTile(EditorScene& ed, MapLayer l) {
        auto tiles = ed.items(CanvasItem::Kind::Tile);
        for (const auto& t : tiles)
            if (t->table == l) return t;
        ADD_FAILURE() << "no tile on " << layerText(l);
        return nullptr;
    }
};

TEST_F(TilePainting, ATapPaintsOneRecordWithTheBrushAndRemovesTheCell) {
    EditorScene& ed = openMap(blankMap("map_t", 6, 5));
    chooseLayer(ed, "Layer 2");
    // Each tap on the size label moves one step down, 100% to 75% to 50%. The label tapped next is
    // therefore the one the previous tap brought up.
    tapText(ed, "100%");
    tapText(ed, "75%");
    ASSERT_TRUE(ed.findText("50%"));
    const auto cell = ed.cellAt(3, 2);
    // The place is copied before the tap, because painting takes this cell off the grid and cellAt
    // then finds nothing there.
    const engine::Point at{cell->object->x(), cell->object->y()};
    tap(ed.screenOf(*cell), 15);
    ASSERT_EQ(ed.state().MapLoaded.Layer2.size(), 1u);
    const TileRecord& r = ed.state().MapLoaded.Layer2[0];
    EXPECT_EQ(r.Tile, 1);
    EXPECT_EQ(r.X, at.x);
    EXPECT_EQ(r.Y, at.y);
    EXPECT_EQ(r.Table.text(), "Layer 2");
    EXPECT_EQ(r.Xscale, 0.5);
    EXPECT_EQ(r.Yscale, 0.5);
    EXPECT_EQ(r.Rotation, 0);
    // Ox and Oy hold the tile's first place, which equals X and Y until the tile is moved.
    EXPECT_EQ(r.Ox, at.x);
    EXPECT_EQ(r.Oy, at.y);
    EXPECT_EQ(r.Sheet, "Tess1Sheet");
    // This asks whether the field is set at all, not whether it is true: a freshly painted tile
    // carries no start flag.
    EXPECT_FALSE(r.PlayerStart);
    EXPECT_FALSE(r.Name.empty());
    EXPECT_FALSE(ed.cellAt(3, 2));
    EXPECT_TRUE(ed.state().MapLoaded.Layer1.empty());
    // Painting changes only the map in memory.
    EXPECT_TRUE(editorMap("map_t").Layer2.empty());
}

TEST_F(TilePainting, TheTileMenuMirrorsFlipsRotatesAndCopies) {
    EditorScene& ed = openMap(blankMap("map_t", 6, 5));
    tapText(ed, "100%");  // 75%
    tap(ed.screenOf(*ed.cellAt(2, 2)), 15);
    auto tile = onlyTile(ed, MapLayer::Layer1);
    tileMenu(ed, tile, "Mirror");
    // Mirroring turns the sign of the X scale and keeps its size, so a tile painted at 75% goes
    // from 0.75 to -0.75.
    EXPECT_EQ(ed.state().MapLoaded.Layer1[0].Xscale, -0.75);
    tileMenu(ed, tile, "Flip");
    // Two flips cancel out: 0.75 becomes -0.75 and then 0.75 again.
    tileMenu(ed, tile, "Flip");
    EXPECT_EQ(ed.state().MapLoaded.Layer1[0].Yscale, 0.75);
    // Five quarter turns add up to 5 * 90 = 450. The angle is not wrapped back to 90, neither in
    // the record nor on the displayed object.
    for (int i = 0; i < 5; ++i) tileMenu(ed, tile, "Rotate");
    EXPECT_EQ(ed.state().MapLoaded.Layer1[0].Rotation, 450);
    EXPECT_FLOAT_EQ(tile->object->rotation(), 450.f);
    // "Exit" changes nothing; nothing of the menu writes the file.
    tileMenu(ed, tile, "Exit");
    EXPECT_FALSE(ed.state().ListOpen);
    EXPECT_TRUE(editorMap("map_t").Layer1.empty());
}

TEST_F(TilePainting, CopyTakesTheTilesFrameAsTheBrush) {
    MapFile m = blankMap("map_t", 6, 5);
    // Frame 17 differs from the brush's starting frame 1, so finding 17 in the brush afterwards
    // can only come from the copy.
    m.Layer1.push_back(paintedTile(17, MapLattice{6, 5}.cellX(2), MapLattice{6, 5}.cellY(2), MapLayer::Layer1, 1, "tile_1"));
    EditorScene& ed = openMap(m);
    tileMenu(ed, onlyTile(ed, MapLayer::Layer1), "Copy");
    EXPECT_EQ(ed.state().CurrentTile, 17);
    tap(ed.screenOf(*ed.cellAt(4, 3)), 15);
    // The new record is appended, so back() is the tile just painted and the copied one stays in
    // front of it.
    EXPECT_EQ(ed.state().MapLoaded.Layer1.back().Tile, 17);
}

TEST_F(TilePainting, PlayerStartMovesFromOneTileToAnother) {
    EditorScene& ed = openMap(blankMap("map_t", 6, 5));
    tap(ed.screenOf(*ed.cellAt(2, 2)), 15);
    tap(ed.screenOf(*ed.cellAt(4, 3)), 15);
    auto tiles = ed.items(CanvasItem::Kind::Tile);
    ASSERT_EQ(tiles.size(), 2u);
    // The items are taken from the layer's children in painting order, so that first and second
    // match records 0 and 1 below.
    auto first = ed.itemOf(*ed.layer(MapLayer::Layer1)->child(0)), second = ed.itemOf(*ed.layer(MapLayer::Layer1)->child(1));
    tileMenu(ed, first, "Player Start");
    tileMenu(ed, second, "Player Start");
    const auto& l1 = ed.state().MapLoaded.Layer1;
    // Giving the start to the second tile clears the flag of the first, which keeps at most one
    // start among the two records.
    EXPECT_FALSE(l1[0].PlayerStart);
    ASSERT_TRUE(l1[1].PlayerStart);
    EXPECT_EQ(*l1[1].PlayerStart, true);
    ASSERT_TRUE(ed.startMarker());
    EXPECT_FLOAT_EQ(ed.startMarker()->x(), second->object->x());
    // Deleting the first tile leaves the marker on the second.
    tileMenu(ed, first, "Delete");
    ASSERT_TRUE(ed.startMarker());
    // A marker can still be held after it has left the display, so having one is not enough: it
    // must also not be removed.
    EXPECT_FALSE(ed.startMarker()->removed());
    EXPECT_FLOAT_EQ(ed.startMarker()->x(), second->object->x());
}

TEST_F(TilePainting, AHeldTileFollowsTheFingerAndItsRecordMovesButNotItsFirstPlace) {
    EditorScene& ed = openMap(blankMap("map_t", 6, 5));
    const auto cell = ed.cellAt(3, 3);
    const engine::Point first{cell->object->x(), cell->object->y()};
    tap(ed.screenOf(*cell), 15);
    auto tile = onlyTile(ed, MapLayer::Layer1);
    const engine::Point s = ed.screenOf(*tile);
    press(s);
    // The finger rests for 15 frames before it moves. The hold is what starts the drag of the
    // tile, and tPan shows that it has begun.
    stepFrames(15);
    ASSERT_TRUE(ed.state().tPan);
    moveTo({s.x + 10, s.y + 5});
    moveTo({s.x + 20, s.y + 10});
    // The tile stays under the finger whatever the zoom (50% here).
    const engine::Point now = ed.screenOf(*tile);
    EXPECT_NEAR(now.x, s.x + 20, 0.01);
    EXPECT_NEAR(now.y, s.y + 10, 0.01);
    release({s.x + 20, s.y + 10});
    const TileRecord& r = ed.state().MapLoaded.Layer1[0];
    // Records are kept in canvas points. At 50% zoom the finger's 20 and 10 screen points become
    // 20 / 0.5 = 40 and 10 / 0.5 = 20.
    EXPECT_EQ(r.X, first.x + 40);
    EXPECT_EQ(r.Y, first.y + 20);
    EXPECT_EQ(r.Ox, first.x);
    EXPECT_EQ(r.Oy, first.y);
    // Deleting it puts the grid cell back at its first place.
    tileMenu(ed, tile, "Delete");
    EXPECT_TRUE(ed.state().MapLoaded.Layer1.empty());
    bool back = false;
    // The cells are searched by exact position, since the cell must return to the tile's first
    // place and not to where the tile was dropped.
    for (const auto& c : ed.items(CanvasItem::Kind::Cell))
        back |= c->object->x() == first.x && c->object->y() == first.y;
    EXPECT_TRUE(back);
}

TEST_F(TilePainting, AHeldTileOfAnotherLayerStaysWhereItIs) {
    EditorScene& ed = openMap(blankMap("map_t", 6, 5));
    tap(ed.screenOf(*ed.cellAt(3, 3)), 15);
    auto tile = onlyTile(ed, MapLayer::Layer1);
    // The layer is changed after painting, so the tile under the finger belongs to Layer 1 while
    // Layer 2 is being edited.
    chooseLayer(ed, "Layer 2");
    const engine::Point s = ed.screenOf(*tile);
    const float x0 = tile->object->x();
    press(s);
    stepFrames(15);
    moveTo({s.x + 30, s.y});
    release({s.x + 30, s.y});
    EXPECT_FLOAT_EQ(tile->object->x(), x0);
    // The hold and drag must not turn into a painting stroke on the current layer either.
    EXPECT_TRUE(ed.state().MapLoaded.Layer2.empty());
}

TEST_F(TilePainting, DeletingPutsACellBackOnlyForLayerOne) {
    EditorScene& ed = openMap(blankMap("map_t", 6, 5));
    const std::size_t cells = ed.items(CanvasItem::Kind::Cell).size();
    chooseLayer(ed, "Layer 3");
    tap(ed.screenOf(*ed.cellAt(2, 2)), 15);
    tileMenu(ed, onlyTile(ed, MapLayer::Layer3), "Delete");
    EXPECT_TRUE(ed.state().MapLoaded.Layer3.empty());
    // Painting on Layer 3 took one cell away and deleting there does not return it: 6 * 4 = 24
    // cells before, 23 after.
    EXPECT_EQ(ed.items(CanvasItem::Kind::Cell).size(), cells - 1);
}

// A tile rebuilt from the map has no first position of its own: its cell goes
// back where the record says, and never twice over a grid that is whole.
TEST_F(TilePainting, DeletingARebuiltLayerOneTilePutsNoStrayCell) {
    MapFile m = blankMap("map_t", 6, 5);
    const MapLattice g{6, 5};
    TileRecord bare = paintedTile(3, g.cellX(2), g.cellY(2), MapLayer::Layer1, 1, "tile_1");
    // Ox and Oy are cleared before the record is copied into the map, which leaves X and Y as its
    // only position.
    bare.Ox.reset();
    bare.Oy.reset();
    m.Layer1.push_back(bare);
    EditorScene& ed = openMap(m);
    const std::size_t cells = ed.items(CanvasItem::Kind::Cell).size();
    // The label names the present state, so tapping "Delete: Off" switches delete mode on. The
    // next tap on a tile then erases it without opening its menu.
    tapText(ed, "Delete: Off");
    tap(ed.screenOf(*onlyTile(ed, MapLayer::Layer1)));
    EXPECT_TRUE(ed.state().MapLoaded.Layer1.empty());
    const auto now = ed.items(CanvasItem::Kind::Cell);
    EXPECT_EQ(now.size(), cells) << "the cell under it was there already";
    // A first place that is missing but read as zero would put the cell at (0, 0).
    for (const auto& c : now) EXPECT_FALSE(c->object->x() == 0 && c->object->y() == 0) << "a cell at the origin";
    int there = 0;
    for (const auto& c : now) there += c->object->x() == g.cellX(2) && c->object->y() == g.cellY(2);
    // Exactly one cell must lie there: 0 would mean a hole in the grid, 2 a cell doubled on top of
    // the one already present.
    EXPECT_EQ(there, 1);
}

TEST_F(TilePainting, InDeleteModeAStrokeErasesTheCurrentLayersTilesAndLeavesTheOthers) {
    MapFile m = blankMap("map_t", 8, 5);
    const MapLattice g{8, 5};
    // Four Layer 1 tiles fill columns 2 to 5 of row 3, and the Layer 2 tile in column 6 lies at
    // the end of the same stroke.
    for (int c = 2; c <= 5; ++c)
        m.Layer1.push_back(paintedTile(2, g.cellX(c), g.cellY(3), MapLayer::Layer1, 1, "tile_" + std::to_string(c)));
    m.Layer2.push_back(paintedTile(4, g.cellX(6), g.cellY(3), MapLayer::Layer2, 1, "tile_9"));
    EditorScene& ed = openMap(m);
    tapText(ed, "Delete: Off");
    std::vector<engine::Point> path;
    for (const auto& t : ed.items(CanvasItem::Kind::Tile)) path.push_back(ed.screenOf(*t));
    // Sorting by x makes the stroke run left to right whatever order the items come in, so path[0]
    // is the leftmost tile.
    std::sort(path.begin(), path.end(), [](auto a, auto b) { return a.x < b.x; });
    press({path[0].x - 20, path[0].y});
    for (const auto& p : path) moveTo(p);
    release(path.back());
    EXPECT_TRUE(ed.state().MapLoaded.Layer1.empty());
    EXPECT_EQ(ed.state().MapLoaded.Layer2.size(), 1u);
    EXPECT_EQ(ed.items(CanvasItem::Kind::Tile).size(), 1u);
}

TEST_F(TilePainting, AStrokePaintsOverTilesOfOtherLayersButNotOverItsOwn) {
    MapFile m = blankMap("map_t", 8, 5);
    const MapLattice g{8, 5};
    m.Layer1.push_back(paintedTile(2, g.cellX(4), g.cellY(3), MapLayer::Layer1, 1, "tile_1"));
    m.Layer2.push_back(paintedTile(4, g.cellX(6), g.cellY(3), MapLayer::Layer2, 1, "tile_2"));
    EditorScene& ed = openMap(m);
    chooseLayer(ed, "Layer 2");
    std::vector<engine::Point> path;
    for (int c = 2; c <= 7; ++c) {
        auto cell = ed.cellAt(c, 3);
        // A column without a cell gets a placeholder point, so that index c - 2 keeps standing for
        // column c.
        path.push_back(cell ? ed.screenOf(*cell) : engine::Point{});
    }
    // Columns 4 and 6 hold tiles: their screen points come from the lattice.
    for (int c : {4, 6}) {
        const auto s = static_cast<float>(ed.canvas()->xScale());
        // A canvas point becomes a screen point by scaling it and adding the canvas origin. Column
        // 4 goes to path[2] and column 6 to path[4].
        path[c - 2] = {ed.canvas()->x() + s * static_cast<float>(g.cellX(c)), ed.canvas()->y() + s * static_cast<float>(g.cellY(3))};
    }
    press(path[0]);
    for (std::size_t i = 1; i < path.size(); ++i) moveTo(path[i]);
    release(path.back());
    const auto& l2 = ed.state().MapLoaded.Layer2;
    // Columns 2, 3, 5 and 7 on cells, 4 over the Layer 1 tile; 6 was Layer 2 already.
    EXPECT_EQ(l2.size(), 1u + 5u);
    int overTile = 0;
    for (const auto& t : l2) overTile += t.X == g.cellX(4);
    EXPECT_EQ(overTile, 1);
    int onOwn = 0;
    for (const auto& t : l2) onOwn += t.X == g.cellX(6);
    // A count of 1 rules out both a second tile stacked in column 6 and the loss of the first.
    EXPECT_EQ(onOwn, 1) << "the stroke left the Layer 2 tile alone";
}

TEST_F(TilePainting, WithSnapOnAHeldTileJumpsOntoTheNextCellAndTheMapIsWritten) {
    EditorScene& ed = openMap(blankMap("map_t", 6, 5));
    tap(ed.screenOf(*ed.cellAt(2, 2)), 15);
    tapText(ed, "Snap: Off", 20);
    EXPECT_TRUE(ed.state().isSnap);
    ASSERT_TRUE(ed.findText("Snap: On"));
    auto tile = onlyTile(ed, MapLayer::Layer1);
    const MapLattice g{6, 5};
    const engine::Point s = ed.screenOf(*tile);
    press(s);
    stepFrames(15);
    ASSERT_TRUE(ed.state().tPan);
    // Toward cell (3, 3): 31 canvas points right and down, 15.5 on the screen.
    moveTo({s.x + 6, s.y + 6});
    moveTo({s.x + 10, s.y + 10});
    // The finger stops at 13 screen points, which is 26 on the canvas at 50% zoom. The last 5 of
    // the 31 points to the cell have to come from the snap.
    moveTo({s.x + 13, s.y + 13});
    stepFrames(2);
    release({s.x + 13, s.y + 13});
    // One sound means one jump: the tile does not snap again while the finger rests or lifts.
    EXPECT_EQ(playsOf("SFX/snap.mp3"), 1);
    EXPECT_FLOAT_EQ(tile->object->x(), static_cast<float>(g.cellX(3)));
    EXPECT_FLOAT_EQ(tile->object->y(), static_cast<float>(g.cellY(3)));
    const MapFile saved = editorMap("map_t");
    ASSERT_EQ(saved.Layer1.size(), 1u);
    // The file already holds the new cell, so it was written after the jump. Painting without snap
    // leaves the file untouched.
    EXPECT_EQ(saved.Layer1[0].X, g.cellX(3));
    EXPECT_EQ(saved.Layer1[0].Y, g.cellY(3));
}

TEST_F(TilePainting, ThePaletteSetsTheBrushAndRemembersWhereItWasScrolled) {
    EditorScene& ed = openMap(blankMap("map_t", 6, 5));
    press(L::kBrush);
    release(L::kBrush);
    ASSERT_TRUE(ed.state().ListOpen);
    EXPECT_TRUE(ed.guard()->isVisible()) << "the palette dims the canvas";
    tapText(ed, "Tess Sheet 1", 5);
    auto list = ed.openList();
    ASSERT_TRUE(list);
    // The first-run memory (Y 20) shows the frames 20 points down.
    EXPECT_FLOAT_EQ(list->contentPosition().y, -20);
    // Scroll further and pick frame 30 (row 4).
    const engine::Bounds vb = list->contentBounds();
    // The drag starts from the middle of the list and goes up 30 points in two moves, which
    // scrolls the frames instead of choosing one.
    const engine::Point mid{(vb.xMin + vb.xMax) / 2, (vb.yMin + vb.yMax) / 2};
    press(mid);
    moveTo({mid.x, mid.y - 10});
    moveTo({mid.x, mid.y - 30});
    release({mid.x, mid.y - 30});
    stepFrames(2);
    const float scrolled = list->contentPosition().y;
    // Scrolling further down makes the content position more negative.
    EXPECT_LT(scrolled, -20);
    engine::DisplayObjectPtr frame30;
    for (const auto& o : list->content()->children())
        if (o->name() == "frame 30") frame30 = o;
    ASSERT_TRUE(frame30);
    // The bounds are read after the scroll, since the frame has moved on the screen with the list.
    const engine::Bounds fb = frame30->contentBounds();
    tap({(fb.xMin + fb.xMax) / 2, (fb.yMin + fb.yMax) / 2}, 20);
    EXPECT_EQ(ed.state().CurrentTile, 30);
    EXPECT_FALSE(ed.state().ListOpen);
    // Written at once, with the map.
    const nlohmann::json settings = docJson("EditorSettings.json");
    // The saved Y is the content position plus kPaletteScrollBack, not the position itself. The
    // reopened palette must show the same position again, so opening has to take that amount off.
    EXPECT_DOUBLE_EQ(settings["Sheets"][0]["Y"].get<double>(), scrolled + L::kPaletteScrollBack);
    EXPECT_TRUE(readDoc("map_t.json"));
    // Opened again, the palette is where it was left.
    press(L::kBrush);
    release(L::kBrush);
    tapText(ed, "Tess Sheet 1", 5);
    EXPECT_FLOAT_EQ(ed.openList()->contentPosition().y, scrolled);
    tap({400, 300}, 15);  // beside the palette, over the map
    // Unlike the file menu, which a tap on the map closes, the palette stays open, and the tap
    // paints nothing beneath it.
    EXPECT_TRUE(ed.state().ListOpen) << "the palette's guard takes the tap";
    EXPECT_TRUE(ed.state().MapLoaded.Layer1.empty());
}

TEST_F(TilePainting, ATapOnATileWhileTheFileMenuIsOpenOnlyClosesTheMenu) {
    EditorScene& ed = openMap(blankMap("map_t", 6, 5));
    tap(ed.screenOf(*ed.cellAt(3, 3)), 15);
    tapText(ed, ". F i l e  / /");
    ASSERT_TRUE(ed.state().ListOpen);
    // The tap lands on a tile that would open its own menu. It must be used up by closing the file
    // menu, so that one list is not replaced by another.
    tap(ed.screenOf(*onlyTile(ed, MapLayer::Layer1)));
    EXPECT_FALSE(ed.state().ListOpen);
    EXPECT_FALSE(ed.findText("New Map"));
    EXPECT_FALSE(ed.openList()) << "no tile menu";
}

// A touch that chose a menu entry is lifted where the menu was: over the map it
// neither paints a cell nor taps a tile.
TEST_F(TilePainting, AMenuChoiceMadeOverTheMapPaintsNothing) {
    MapFile m = blankMap("map_t", 30, 20);
    const MapLattice g{30, 20};
    for (int c = 1; c <= 30; ++c)
        for (int r = 1; r <= 19; ++r)
            m.Layer2.push_back(paintedTile(4, g.cellX(c), g.cellY(r), MapLayer::Layer2, 1,
                                           "tile_" + std::to_string(c * 100 + r)));
    EditorScene& ed = openMap(m);
    tapText(ed, "Zoom: 50%");
    tapText(ed, "Zoom 100%", 20);  // the list lies over the map
    tapText(ed, ". F i l e  / /");
    tapText(ed, "Editor Settings", 25);
    press(L::kBack);
    release(L::kBack);
    stepFrames(25);
    EXPECT_TRUE(ed.state().MapLoaded.Layer1.empty());
    EXPECT_FALSE(ed.state().ListOpen) << "no tile menu either";
}

TEST_F(TilePainting, TheSizeLabelCyclesAndPaintedTilesKeepTheirSize) {
    EditorScene& ed = openMap(blankMap("map_t", 6, 5));
    tap(ed.screenOf(*ed.cellAt(2, 2)), 15);
    for (const char* next : {"75%", "50%", "25%", "100%"}) {
        // The label to tap is read from the state each round, since the previous tap has changed
        // it.
        const std::string now = scaleText(ed.state().Size);
        tapText(ed, now);
        EXPECT_TRUE(ed.findText(next)) << next;
    }
    // The tile was painted at 100%, so its scale is still 1 after the brush has gone through every
    // size.
    EXPECT_EQ(ed.state().MapLoaded.Layer1[0].Xscale, 1);
}

// New names never repeat one the map already has, whoever gave it.
TEST_F(TilePainting, NewRecordsGetNamesNoRecordOfTheMapHas) {
    MapFile m = blankMap("map_t", 6, 5);
    const MapLattice g{6, 5};
    m.Layer1.push_back(paintedTile(1, g.cellX(1), g.cellY(1), MapLayer::Layer1, 1, "tile_7"));
    m.Layer2.push_back(paintedTile(1, g.cellX(1), g.cellY(1), MapLayer::Layer2, 1, "0x55d0c0ffee"));
    m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Front, g.cellX(2), g.cellY(1), "marker_12"));
    EditorScene& ed = openMap(m);
    tap(ed.screenOf(*ed.cellAt(4, 2)), 15);
    tap(ed.screenOf(*ed.cellAt(5, 2)), 15);
    std::set<std::string> names;
    std::size_t n = 0;
    // The two tile layers share one record type and fit in one loop; the physics records are of
    // another type and are counted after it.
    for (const auto* l : {&ed.state().MapLoaded.Layer1, &ed.state().MapLoaded.Layer2})
        for (const auto& t : *l) names.insert(t.Name), ++n;
    for (const auto& p : ed.state().MapLoaded.PhysicsLayer) names.insert(p.Name), ++n;
    // A repeated name would enter the set once but be counted twice, so equal numbers mean that
    // all names differ: three loaded and two painted make 5.
    EXPECT_EQ(names.size(), n);
    // Numbering goes on from the highest number in any layer, here 12 from marker_12 and not 7
    // from tile_7. The name without such a number does not disturb it.
    EXPECT_TRUE(names.count("tile_13") && names.count("tile_14"));
}

TEST_F(TilePainting, ThePhysicsLayerShowsItsGridOverTheTilesAndPaintsNoTiles) {
    MapFile m = blankMap("map_t", 6, 5);
    m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Back, MapLattice{6, 5}.cellX(2), MapLattice{6, 5}.cellY(2), "marker_1"));
    EditorScene& ed = openMap(m);
    tap(ed.screenOf(*ed.cellAt(4, 3)), 15);
    chooseLayer(ed, "Physics Layer");
    EXPECT_TRUE(ed.gridLayer()->children().empty());
    // The physics grid is complete: the cell under the loaded marker is there too.
    EXPECT_EQ(ed.items(CanvasItem::Kind::PhysicsCell).size(), 6u * 4u);
    EXPECT_EQ(ed.items(CanvasItem::Kind::Marker).size(), 1u);
    EXPECT_TRUE(ed.findText("Physics Type: Front"));
    EXPECT_TRUE(ed.physics().isDebugDrawing());
    // The tile of Layer 1 shows beneath, and a tap on it does nothing.
    EXPECT_EQ(ed.layer(MapLayer::Layer1)->numChildren(), 1);
    // Snap switched here: the physics layer stays the one edited, its cells with sensors.
    tapText(ed, "Snap: Off", 20);
    EXPECT_EQ(ed.state().CurrentLayer, MapLayer::Physics);
    EXPECT_TRUE(ed.gridLayer()->children().empty());
    ASSERT_EQ(ed.items(CanvasItem::Kind::PhysicsCell).size(), 6u * 4u);
    // With snap on, the physics cells carry bodies, so the rebuilt grid is checked for them and
    // not just for its count.
    EXPECT_TRUE(engine::Body::of(*ed.items(CanvasItem::Kind::PhysicsCell).front()->object));
    tap(ed.screenOf(*ed.items(CanvasItem::Kind::PhysicsCell).front()));
    // The loaded marker and the one just painted make 2, so cells rebuilt by the snap switch still
    // take taps.
    EXPECT_EQ(ed.state().MapLoaded.PhysicsLayer.size(), 2u);
    chooseLayer(ed, "Layer 1");
    EXPECT_FALSE(ed.findText("Physics Type: Front"));
    EXPECT_TRUE(ed.markerLayer()->children().empty());
    // The grid is built anew on the way back to Layer 1. It has all 24 cells again, including the
    // one at (4, 3) that painting had removed.
    EXPECT_EQ(ed.items(CanvasItem::Kind::Cell).size(), 6u * 4u) << "the grid is whole again";
}

}  // namespace
