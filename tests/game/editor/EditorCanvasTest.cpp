// The editor's canvas: entering the scene, the grid lattice, objects rebuilt from
// records, the pan-or-paint gesture, panning and zoom, and the tool bar.
#include "tests/game/editor/EditorFixture.h"

namespace {

using namespace game;
using dctest::EditorTest;
namespace L = game::editor_layout;

class EditorCanvas : public EditorTest {
protected:
    // A hold on the map, then a drag: the canvas follows the finger.
    void pan(engine::Point from, engine::Point to) {
        press(from);
        stepFrames(14);
        moveTo(to);
        release(to);
    }
    // The lattice cell whose place shows at a screen point, when it is built.
    static CanvasItemPtr cellUnder(EditorScene& ed, const MapLattice& g, engine::Point screen) {
        const engine::Point c = ed.canvas()->screenToLocal(screen.x, screen.y);
        const auto column = static_cast<int>(std::lround((c.x - g.cellX(1)) / MapLattice::kPitch)) + 1;
        const auto row = static_cast<int>(std::lround((c.y - g.cellY(1)) / MapLattice::kPitch)) + 1;
        return ed.cellAt(column, row);
    }
    // Every cell under a spread of points over the whole screen is there.
    static void expectCellsAllOverTheScreen(EditorScene& ed, const MapLattice& g) {
        for (float x = 8; x < 480; x += 58)
            for (float y = 8; y < 320; y += 38) EXPECT_TRUE(cellUnder(ed, g, {x, y})) << x << "," << y;
    }
};

TEST_F(EditorCanvas, WithNoMapTheStartUpLineShowsAndTheFileButtonComesAfterIt) {
    setCurrentMap("none");
    eng().scenes().gotoScene("editor");
    stepFrames(1);
    EditorScene& ed = current();
    auto welcome = ed.findText(". I n i t i a l i z i n g  / /");
    ASSERT_TRUE(welcome);
    EXPECT_FLOAT_EQ(welcome->alpha(), 0.f);
    EXPECT_FALSE(ed.findText(". F i l e  / /"));
    stepFrames(40);  // 500 ms: it starts to show
    EXPECT_GT(welcome->alpha(), 0.f);
    stepFrames(130);  // 2.85 s: gone since 2.7 s, the File button fading in
    EXPECT_TRUE(welcome->removed());
    auto file = ed.findText(". F i l e  / /");
    ASSERT_TRUE(file);
    EXPECT_LT(file->alpha(), 1.f);
    // It takes touches once it is whole.
    stepFrames(16);
    tapText(ed, ". F i l e  / /");
    EXPECT_TRUE(ed.state().ListOpen);
    EXPECT_EQ(ed.state().status, MapStatus::None);
}

TEST_F(EditorCanvas, TheLatticeHasWidthColumnsAndOneRowFewerThanHeight) {
    EditorScene& ed = openMap(blankMap("map_t", 4, 3));
    ASSERT_EQ(ed.state().status, MapStatus::Open);
    auto cells = ed.items(CanvasItem::Kind::Cell);
    ASSERT_EQ(cells.size(), 8u);
    ASSERT_TRUE(ed.cellAt(1, 1) && ed.cellAt(4, 2));
    EXPECT_FLOAT_EQ(ed.cellAt(1, 1)->object->x(), 240 - 4);
    EXPECT_FLOAT_EQ(ed.cellAt(1, 1)->object->y(), 160 - 3);
    EXPECT_FLOAT_EQ(ed.cellAt(4, 2)->object->x(), 240 + 89);
    EXPECT_FLOAT_EQ(ed.cellAt(4, 2)->object->y(), 160 + 28);
    // The centre cell (2, 2) is the focus, and shows at the screen's centre at 50%.
    ASSERT_TRUE(ed.state().Focus);
    EXPECT_FLOAT_EQ(ed.state().Focus->x, 240 + 27);
    EXPECT_FLOAT_EQ(ed.state().Focus->y, 160 + 28);
    const engine::Point c = ed.screenOf(*ed.cellAt(2, 2));
    EXPECT_NEAR(c.x, 240, 0.01);
    EXPECT_NEAR(c.y, 160, 0.01);
    EXPECT_FLOAT_EQ(ed.canvas()->xScale(), 0.5f);
}

TEST_F(EditorCanvas, AMapWithoutCellsFindsNoCentreAndTheFocusStaysAtTheOrigin) {
    for (auto [w, h] : {std::pair{0, 5}, std::pair{5, 1}, std::pair{5, 0}}) {
        EditorScene& ed = openMap(blankMap("map_empty", w, h));
        EXPECT_TRUE(ed.items(CanvasItem::Kind::Cell).empty()) << w << "x" << h;
        ASSERT_TRUE(ed.state().Focus);
        EXPECT_FLOAT_EQ(ed.state().Focus->x, 0);
        EXPECT_FLOAT_EQ(ed.canvas()->x(), 240);
        EXPECT_FLOAT_EQ(ed.canvas()->y(), 160);
    }
}

TEST_F(EditorCanvas, RebuiltRecordsLieFirstOnTopAndOnlyTileSheetRecordsAreDrawn) {
    MapFile m = blankMap("map_t", 4, 3);
    m.Layer1.push_back(paintedTile(5, 236, 157, MapLayer::Layer1, 1, "tile_1"));
    m.Layer1.push_back(paintedTile(6, 236, 157, MapLayer::Layer1, 1, "tile_2"));
    TileRecord other = paintedTile(7, 267, 157, MapLayer::Layer1, 1, "tile_3");
    other.Sheet.reset();
    m.Layer1.push_back(other);
    TileRecord foreign = paintedTile(7, 267, 157, MapLayer::Layer1, 1, "tile_4");
    foreign.Sheet = "OtherSheet";
    m.Layer1.push_back(foreign);
    TileRecord flipped = paintedTile(9, 298, 188, MapLayer::Layer3, -0.5, "tile_5");
    flipped.Rotation = 270;
    m.Layer3.push_back(flipped);
    EditorScene& ed = openMap(m);
    const auto& l1 = ed.layer(MapLayer::Layer1)->children();
    ASSERT_EQ(l1.size(), 2u);
    EXPECT_EQ(ed.itemOf(*l1.back())->Name, "tile_1") << "the list's first record ends on top";
    EXPECT_EQ(ed.itemOf(*l1.front())->Name, "tile_2");
    ASSERT_EQ(ed.layer(MapLayer::Layer3)->numChildren(), 1);
    auto t = ed.layer(MapLayer::Layer3)->child(0);
    EXPECT_FLOAT_EQ(t->xScale(), -0.5f);
    EXPECT_FLOAT_EQ(t->rotation(), 270.f);
    EXPECT_FALSE(ed.itemOf(*t)->origin) << "rebuilt objects carry no first position";
}

TEST_F(EditorCanvas, AStartTileBringsTheStartMarkerOntoIt) {
    MapFile m = blankMap("map_t", 4, 3);
    TileRecord start = paintedTile(1, 267, 188, MapLayer::Layer2, 1, "tile_1");
    start.PlayerStart = true;
    m.Layer2.push_back(start);
    EditorScene& ed = openMap(m);
    ASSERT_TRUE(ed.startMarker());
    EXPECT_FLOAT_EQ(ed.startMarker()->x(), 267);
    EXPECT_FLOAT_EQ(ed.startMarker()->y(), 188);
    EXPECT_FLOAT_EQ(ed.startMarker()->alpha(), 0.5f);
}

// The gesture: a finger kept still for 15 frames pans and paints nothing; one
// that moves more than 10 points first paints every cell it crosses.
TEST_F(EditorCanvas, AHoldOfFifteenFramesPansAndAMoveFirstPaints) {
    EditorScene& ed = openMap(blankMap("map_t", 8, 6));
    const engine::Point a = ed.screenOf(*ed.cellAt(2, 2));
    // Held still 14 frames: still undecided; the 15th decides for panning.
    press(a);
    stepFrames(13);
    EXPECT_FALSE(ed.state().tPan);
    stepFrames(1);
    EXPECT_TRUE(ed.state().tPan);
    EXPECT_TRUE(engine::Log::contains("PAN"));
    const float x0 = ed.canvas()->x();
    moveTo({a.x + 40, a.y + 20});
    release({a.x + 40, a.y + 20});
    EXPECT_FLOAT_EQ(ed.canvas()->x(), x0 + 40);
    EXPECT_TRUE(ed.state().MapLoaded.Layer1.empty()) << "a pan paints nothing";
    EXPECT_FALSE(ed.state().tPan);

    // Exactly 10 points is not a move: a hold still follows.
    const engine::Point b = ed.screenOf(*ed.cellAt(5, 3));
    press(b);
    moveTo({b.x + 10, b.y - 10});
    stepFrames(14);
    EXPECT_TRUE(ed.state().tPan);
    release({b.x + 10, b.y - 10});
    EXPECT_TRUE(ed.state().MapLoaded.Layer1.empty());

    // A stroke across three cells of a row, starting at once: all three painted.
    const engine::Point c1 = ed.screenOf(*ed.cellAt(2, 4)), c3 = ed.screenOf(*ed.cellAt(4, 4));
    const engine::Point c2 = ed.screenOf(*ed.cellAt(3, 4));
    stroke({c1, {c1.x + 11, c1.y}, c2, c3});
    ASSERT_EQ(ed.state().MapLoaded.Layer1.size(), 3u);
    std::vector<double> xs;
    for (const auto& t : ed.state().MapLoaded.Layer1) xs.push_back(t.X);
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<double>{MapLattice{8, 6}.cellX(2), MapLattice{8, 6}.cellX(3), MapLattice{8, 6}.cellX(4)}));
    EXPECT_FALSE(ed.cellAt(3, 4)) << "a painted cell leaves the grid";
}

TEST_F(EditorCanvas, WithDeleteOnATapPaintsNothingAndAHoldStillPans) {
    EditorScene& ed = openMap(blankMap("map_t", 8, 6));
    tapText(ed, "Delete: Off");
    EXPECT_TRUE(ed.state().FullDelete);
    ASSERT_TRUE(ed.findText("Delete: On"));
    const engine::Point a = ed.screenOf(*ed.cellAt(3, 3));
    tap(a);
    stroke({a, {a.x + 20, a.y}, {a.x + 40, a.y}});
    EXPECT_TRUE(ed.state().MapLoaded.Layer1.empty());
    press(a);
    stepFrames(15);
    EXPECT_TRUE(ed.state().tPan);
    release(a);
}

TEST_F(EditorCanvas, ADragOffTheMapPansTheCanvas) {
    EditorScene& ed = openMap(blankMap("map_t", 3, 3));  // a small map: most of the screen is background
    const float x0 = ed.canvas()->x(), y0 = ed.canvas()->y();
    press({40, 250});
    moveTo({60, 240});
    moveTo({90, 230});
    release({90, 230});
    EXPECT_FLOAT_EQ(ed.canvas()->x(), x0 + 50);
    EXPECT_FLOAT_EQ(ed.canvas()->y(), y0 - 20);
}

TEST_F(EditorCanvas, ZoomCentresOnTheFocusAndResetReturnsToTheCentreCell) {
    EditorScene& ed = openMap(blankMap("map_t", 8, 6));
    // A tap on a cell makes it the focus.
    const auto cell = ed.cellAt(2, 2);
    const engine::Point f{cell->object->x(), cell->object->y()};
    tap(ed.screenOf(*cell), 15);
    tapText(ed, "Zoom: 50%");
    ASSERT_TRUE(ed.state().ListOpen);
    tapText(ed, "Zoom 25%");
    EXPECT_FALSE(ed.state().ListOpen);
    EXPECT_FLOAT_EQ(ed.canvas()->xScale(), 0.25f);
    EXPECT_FLOAT_EQ(ed.canvas()->x(), 240 - 0.25f * f.x);
    EXPECT_FLOAT_EQ(ed.canvas()->y(), 160 - 0.25f * f.y);
    ASSERT_TRUE(ed.findText("Zoom: 25%"));
    stepFrames(20);
    // Pan away, then reset.
    press({400, 300});
    moveTo({440, 260});
    release({440, 260});
    tapText(ed, "Zoom: 25%");
    tapText(ed, "Zoom Reset");
    const engine::Point centre = ed.state().MapCenter;
    EXPECT_FLOAT_EQ(ed.canvas()->xScale(), 0.5f);
    EXPECT_FLOAT_EQ(ed.canvas()->x(), 240 - 0.5f * centre.x);
    EXPECT_FLOAT_EQ(ed.canvas()->y(), 160 - 0.5f * centre.y);
    EXPECT_EQ(ed.state().Zoom, ScaleStep::Half);
}

TEST_F(EditorCanvas, ASecondTouchOnTheZoomLabelClosesItsListAndItsGuardGoesLater) {
    EditorScene& ed = openMap(blankMap("map_t", 8, 6));
    tapText(ed, "Zoom: 50%");
    ASSERT_TRUE(ed.openList());
    auto guard = ed.guard();
    ASSERT_TRUE(guard);
    EXPECT_FALSE(guard->isVisible()) << "the zoom list's guard is invisible";
    // While open, a touch beside the list reaches nothing beneath.
    const engine::Point a = ed.screenOf(*ed.cellAt(1, 1));
    tap(a);
    EXPECT_TRUE(ed.state().MapLoaded.Layer1.empty());
    tapText(ed, "Zoom: 50%");
    EXPECT_FALSE(ed.state().ListOpen);
    EXPECT_FALSE(ed.openList());
    EXPECT_FALSE(guard->removed());
    stepFrames(6);  // 100 ms
    EXPECT_TRUE(guard->removed());
}

TEST_F(EditorCanvas, EveryOpeningOfTheToolBarTurnsDeleteOff) {
    EditorScene& ed = openMap(blankMap("map_t", 4, 3));
    tapText(ed, "Delete: Off");
    EXPECT_TRUE(ed.state().FullDelete);
    // Away to the editor settings and back: the tool bar opens again.
    tapText(ed, ". F i l e  / /");
    tapText(ed, "Editor Settings", 20);
    ASSERT_TRUE(ed.findText("E d i t o r   S e t t i n g s"));
    press(L::kBack);
    release(L::kBack);
    stepFrames(20);
    EXPECT_FALSE(ed.state().FullDelete);
    EXPECT_TRUE(ed.findText("Delete: Off"));
    EXPECT_EQ(ed.items(CanvasItem::Kind::Cell).size(), 8u);
}

TEST_F(EditorCanvas, TestPlaysTheMapAsLastSavedAndTheEditorReopensItFromItsFile) {
    EditorScene& ed = openMap(blankMap("map_t", 4, 3));
    tap(ed.screenOf(*ed.cellAt(1, 1)));
    ASSERT_EQ(ed.state().MapLoaded.Layer1.size(), 1u);
    tapText(ed, ". T e s t  / /");
    EXPECT_EQ(propertyBag.getProperty("Current Map"), "map_t");
    stepFrames(8);  // 100 ms, then the change
    EXPECT_EQ(eng().scenes().currentName(), "area51");
    EXPECT_TRUE(editorMap("map_t").Layer1.empty()) << "Test does not save";
    EXPECT_NE(readDoc("defaults").value_or("").find("Current Map=map_t"), std::string::npos);
    // Back: the map as the file has it.
    eng().scenes().gotoScene("editor");
    stepFrames(20);
    EXPECT_EQ(current().state().MapLoaded.Name, "map_t");
    EXPECT_TRUE(current().state().MapLoaded.Layer1.empty());
}

// A map far larger than the screen: its cells are data, and objects are built
// for what the screen shows as the view pans there, and let go behind it.
TEST_F(EditorCanvas, OnAMapLargerThanTheScreenTheCellsInViewAreBuiltAsTheViewPans) {
    EditorScene& ed = openMap(blankMap("map_big", 200, 200));
    const MapLattice g{200, 200};
    EXPECT_EQ(ed.cellsOnGrid(), 200u * 199u);
    const std::size_t built = ed.items(CanvasItem::Kind::Cell).size();
    EXPECT_LT(built, 4000u);
    EXPECT_FALSE(ed.cellAt(1, 1)) << "far off the screen";
    expectCellsAllOverTheScreen(ed, g);
    const auto centre = g.centre();
    ASSERT_TRUE(ed.cellAt(centre.column, centre.row));
    // Towards the top-left corner, 70 columns and 40 rows away.
    for (int i = 0; i < 3; ++i) pan({60, 60}, {420, 280});
    expectCellsAllOverTheScreen(ed, g);
    EXPECT_FALSE(ed.cellAt(centre.column, centre.row)) << "left behind";
    EXPECT_LT(ed.items(CanvasItem::Kind::Cell).size(), 2 * built);
    EXPECT_TRUE(ed.state().MapLoaded.Layer1.empty()) << "panning paints nothing";
    // A cell painted there leaves the grid, and stays off it out of view and back.
    const auto painted = cellUnder(ed, g, {240, 160});
    ASSERT_TRUE(painted);
    const int column = painted->across, row = painted->down;
    tap(ed.screenOf(*painted), 15);
    ASSERT_EQ(ed.state().MapLoaded.Layer1.size(), 1u);
    EXPECT_EQ(ed.cellsOnGrid(), 200u * 199u - 1);
    for (int i = 0; i < 3; ++i) pan({420, 280}, {60, 60});
    EXPECT_TRUE(ed.cellAt(centre.column, centre.row));
    for (int i = 0; i < 3; ++i) pan({60, 60}, {420, 280});
    EXPECT_FALSE(ed.cellAt(column, row));
    EXPECT_EQ(ed.items(CanvasItem::Kind::Tile).size(), 1u);
}

// What leaves the view and comes back shows as it was left: a tile turned and
// mirrored in the editor, the tiles of the file, the drawing order of a stack.
TEST_F(EditorCanvas, WhatLeavesTheViewComesBackAsItWasLeft) {
    MapFile m = blankMap("map_big", 150, 150);
    const MapLattice g{150, 150};
    const auto c = g.centre();
    for (int i = 0; i < 6; ++i)
        m.Layer1.push_back(paintedTile(2 + i, g.cellX(c.column + i), g.cellY(c.row), MapLayer::Layer1, 1,
                                       "tile_" + std::to_string(i + 1)));
    // Two stacked on one cell: the first record lies on top.
    m.Layer2.push_back(paintedTile(9, g.cellX(c.column - 2), g.cellY(c.row), MapLayer::Layer2, 1, "tile_7"));
    m.Layer2.push_back(paintedTile(12, g.cellX(c.column - 2), g.cellY(c.row), MapLayer::Layer2, 0.5, "tile_8"));
    EditorScene& ed = openMap(m);
    // One painted on Layer 3, then mirrored and turned there.
    tapText(ed, "Layer:  Layer 1");
    tapText(ed, "Layer 3", 20);
    const auto cell = ed.cellAt(c.column - 1, c.row + 1);
    ASSERT_TRUE(cell);
    tap(ed.screenOf(*cell), 15);
    CanvasItemPtr tile;
    for (const auto& t : ed.items(CanvasItem::Kind::Tile))
        if (t->table == MapLayer::Layer3) tile = t;
    ASSERT_TRUE(tile);
    for (const char* entry : {"Mirror", "Rotate"}) {
        tap(ed.screenOf(*tile));
        tapText(ed, entry, 20);
    }
    stepFrames(20);
    eng().render();
    const auto before = eng().readPixels();
    const std::weak_ptr<engine::DisplayObject> shownThen = tile->object;
    const float x0 = ed.canvas()->x(), y0 = ed.canvas()->y();
    for (int i = 0; i < 4; ++i) pan({60, 60}, {420, 280});
    EXPECT_TRUE(shownThen.expired() || shownThen.lock()->removed()) << "its object was let go";
    EXPECT_FALSE(tile->shown());
    for (int i = 0; i < 4; ++i) pan({420, 280}, {60, 60});
    ASSERT_FLOAT_EQ(ed.canvas()->x(), x0);
    ASSERT_FLOAT_EQ(ed.canvas()->y(), y0);
    ASSERT_TRUE(tile->shown());
    EXPECT_FLOAT_EQ(tile->object->xScale(), -1.f);
    EXPECT_FLOAT_EQ(tile->object->rotation(), 90.f);
    const auto& l2 = ed.layer(MapLayer::Layer2)->children();
    ASSERT_EQ(l2.size(), 2u);
    EXPECT_EQ(ed.itemOf(*l2.back())->Name, "tile_7");
    stepFrames(20);
    eng().render();
    EXPECT_TRUE(eng().readPixels().rgba == before.rgba) << "the screen shows what it showed";
}

}  // namespace
