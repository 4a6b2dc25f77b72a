// The play-test "area51": where the hero starts, what the markers become, the
// "Back" sensors, doors between maps, the two buttons and the way back.
#include "tests/game/editor/EditorFixture.h"

#include "game/editor/EditorDpad.h"
#include "game/editor/PlayTestStart.h"

namespace {

using namespace game;
using dctest::EditorTest;

// Checks first the rule that picks the hero's starting tile, on bare maps, and then the running
// play-test scene, on small walled rooms. For the scene tests a map is written to the editor's
// folder, made the current map and entered, in that order, because the scene finds its map by the
// current map's name. The hero is then walked with held presses on the d-pad, and the tests look
// at his position, his drawing group, the contacts and the scene he ends up in. A door replaces
// the map being played, so the scene is fetched again after one.
TileRecord tileAt(double x, double y, MapLayer l, const std::string& name) { return paintedTile(1, x, y, l, 1, name); }

TEST(PlayTestStartRule, AStartTileWinsOnAnyLayerElseTheMiddleTileOfTheFirstList) {
    MapFile m = newMap("map_t");
    EXPECT_FALSE(PlayTestStart(m));
    for (int i = 1; i <= 4; ++i) m.Layer1.push_back(tileAt(10 * i, 0, MapLayer::Layer1, "a" + std::to_string(i)));
    ASSERT_TRUE(PlayTestStart(m));
    // The middle is half the count, rounded up: 4 tiles give the second at x 20, 5 give the third
    // at x 30.
    EXPECT_EQ(PlayTestStart(m)->x, 20) << "of four, the second";
    m.Layer1.push_back(tileAt(50, 0, MapLayer::Layer1, "a5"));
    EXPECT_EQ(PlayTestStart(m)->x, 30) << "of five, the third";
    TileRecord start = tileAt(7, 8, MapLayer::Layer3, "s");
    start.PlayerStart = false;  // the key counts, whatever its value
    m.Layer3.push_back(start);
    // The marked tile on Layer 3 wins over the five unmarked ones on Layer 1.
    EXPECT_EQ(PlayTestStart(m)->x, 7);
    // Layer 1 empty: the middle of Layer 2, then of Layer 3.
    MapFile n = newMap("map_n");
    for (int i = 1; i <= 3; ++i) n.Layer3.push_back(tileAt(100 * i, 0, MapLayer::Layer3, "c" + std::to_string(i)));
    EXPECT_EQ(PlayTestStart(n)->x, 200);
    // Layer 2 was empty until now, so Layer 3 gave the start. With two tiles it takes over, and
    // the middle of two is the first, at x 1000.
    for (int i = 1; i <= 2; ++i) n.Layer2.push_back(tileAt(1000 * i, 0, MapLayer::Layer2, "b" + std::to_string(i)));
    EXPECT_EQ(PlayTestStart(n)->x, 1000);
}

class PlayTest : public EditorTest {
protected:
    // A room of floor tiles with a wall all round, its start in the middle.
    static MapFile room(const std::string& name, int w = 5, int h = 5) {
        // The lattice has a wall column on each side, a wall row above and below the floor, and
        // one spare row. For 5 by 5 that is 7 by 8, with 25 floor tiles and 24 walls. The 13th
        // tile, at column 4 and row 4, is the middle one and so the start.
        MapFile m = blankMap(name, w + 2, h + 3);
        const MapLattice g{w + 2, h + 3};
        int n = 0;
        for (int r = 2; r <= h + 1; ++r)
            for (int c = 2; c <= w + 1; ++c)
                m.Layer1.push_back(paintedTile(1, g.cellX(c), g.cellY(r), MapLayer::Layer1, 1, "tile_" + std::to_string(++n)));
        for (int c = 1; c <= w + 2; ++c)
            for (int r : {1, h + 2})
                m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Front, g.cellX(c), g.cellY(r), "marker_" + std::to_string(++n)));
        // The rows above and below already hold the corners, so the side walls cover the floor
        // rows only and no point gets two walls.
        for (int r = 2; r <= h + 1; ++r)
            for (int c : {1, w + 2})
                m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Front, g.cellX(c), g.cellY(r), "marker_" + std::to_string(++n)));
        return m;
    }
    // The file and the current map's name must be in place before the scene is entered. The two
    // frames let the entry finish, including the d-pad's short delay.
    PlayTestScene& play(const MapFile& m) {
        writeEditorMap(m);
        setCurrentMap(m.Name);
        eng().scenes().gotoScene("area51");
        stepFrames(2);
        return playing();
    }
    PlayTestScene& playing() {
        auto* s = dynamic_cast<PlayTestScene*>(eng().scenes().current());
        EXPECT_TRUE(s) << eng().scenes().currentName();
        return *s;
    }
    // Holds the d-pad toward an arrow for `frames` frames (the fixed pad at the lower left).
    void walk(engine::Point arrow, int frames) {
        press(arrow);
        stepFrames(frames);
        release(arrow);
    }
    // The four points lie 60 to each side of (60, 220), and y grows downward, so up has the
    // smaller y.
    static constexpr engine::Point kUp{60, 160}, kDown{60, 280}, kLeft{0, 220}, kRight{120, 220};
};

TEST_F(PlayTest, TheHeroStandsAboveTheStartAndTheCameraIsOnHim) {
    MapFile m = room("map_t");
    PlayTestScene& s = play(m);
    ASSERT_TRUE(s.hero());
    ASSERT_TRUE(s.start());
    EXPECT_FLOAT_EQ(s.hero()->sprite->x(), s.start()->x);
    // He stands 17 above the start tile's centre, not on it.
    EXPECT_FLOAT_EQ(s.hero()->sprite->y(), s.start()->y - 17);
    const engine::Bounds b = s.hero()->sprite->contentBounds();
    EXPECT_NEAR((b.xMin + b.xMax) / 2, 240, 0.5);
    EXPECT_NEAR((b.yMin + b.yMax) / 2, 160, 0.5);
    EXPECT_EQ(s.hero()->sprite->sequence(), "WalkDown");
    EXPECT_FALSE(s.hero()->sprite->isPlaying());
    // The front group is his normal place. Only inside a "Back" sensor does he move to the ground
    // group.
    EXPECT_EQ(s.hero()->sprite->parent(), s.front());
    EXPECT_EQ(s.editorButton()->text(), ". Editor //");
    EXPECT_EQ(s.physicsButton()->text(), "Physics Show: Off");
    EXPECT_FALSE(s.physics().isDebugDrawing());
    // The d-pad is bound 10 ms after entry, to this scene's layers.
    EXPECT_EQ(World, s.world());
    EXPECT_EQ(Viewport, s.touchLayer());
    EXPECT_EQ(EditorControl().arrows().size(), 4u) << "the fixed pad of a first-run install";
}

TEST_F(PlayTest, WallsStopTheHeroAndGrassChestsAndDeathAreWalkedOver) {
    MapFile m = room("map_t", 3, 1);  // one row of three floor tiles
    const MapLattice g{5, 4};
    // The right-hand wall is a chest and a death zone instead: nothing there.
    std::erase_if(m.PhysicsLayer, [&](const PhysicsRecord& p) { return p.X == g.cellX(5) && p.Y == g.cellY(2); });
    m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Chest, g.cellX(5), g.cellY(2), "chest"));
    m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Death, g.cellX(6), g.cellY(2), "death"));
    m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Front2, g.cellX(1), g.cellY(2), "wall2"));
    PlayTestScene& s = play(m);
    std::size_t walls = 0;
    for (const auto& p : m.PhysicsLayer) {
        const MarkerKind k = p.Tile.code();
        walls += k == MarkerKind::Front || k == MarkerKind::Front2 || k == MarkerKind::Front3 || k == MarkerKind::Back;
    }
    // Chest and death add nothing to the ground group. The room's 12 walls less the one removed,
    // plus wall2, make 12, and with 3 floor tiles the group has 15 children.
    EXPECT_EQ(s.ground()->numChildren(), static_cast<int>(m.Layer1.size() + walls));
    stepFrames(2);
    const float x0 = s.hero()->sprite->x();
    walk(kRight, 120);
    EXPECT_GT(s.hero()->sprite->x(), g.cellX(6)) << "through the chest and the death zone";
    // Twice as long as the walk out, so he has time to come all the way back and be stopped by the
    // left wall.
    walk(kLeft, 240);
    EXPECT_GT(s.hero()->sprite->x(), g.cellX(1)) << "the Front 2 wall holds";
    EXPECT_LT(s.hero()->sprite->x(), x0);
}

TEST_F(PlayTest, InsideBackSensorsTheHeroIsDrawnBehindTheDecor) {
    MapFile m = room("map_t", 7, 1);
    const MapLattice g{9, 4};
    // Of seven floor tiles the fourth is the start, which is column 5, so the sensors and the
    // decor lie right where the hero begins. The second sensor is only 10 further on and overlaps
    // the first.
    m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Back, g.cellX(5), g.cellY(2), "back1"));
    m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Back, g.cellX(5) + 10, g.cellY(2), "back2"));
    m.Layer2.push_back(tileAt(g.cellX(5), g.cellY(2), MapLayer::Layer2, "decor"));
    PlayTestScene& s = play(m);
    stepFrames(2);
    const auto& hero = s.hero()->sprite;
    press(kRight);
    bool behind = false;
    int most = 0;
    // One frame at a time, so that the highest contact count is not missed. The limit of 200
    // frames ends the loop even if he never gets past column 6.
    for (int i = 0; i < 200 && hero->x() < g.cellX(6) + 5; ++i) {
        stepFrames(1);
        most = std::max(most, s.backContacts());
        behind |= hero->parent() == s.ground();
    }
    release(kRight);
    // Contacts are counted rather than kept as a yes or no: with two overlapping sensors, leaving
    // one must not bring him to the front while he is still in the other.
    EXPECT_EQ(most, 2);
    EXPECT_TRUE(behind);
    stepFrames(60);
    walk(kRight, 60);
    EXPECT_EQ(s.backContacts(), 0);
    EXPECT_EQ(hero->parent(), s.front());
}

TEST_F(PlayTest, ADoorPlaysItsMapAndTheEditorButtonGoesBackToIt) {
    MapFile other = room("map_other", 3, 3);
    writeEditorMap(other);
    MapFile m = room("map_t", 3, 1);
    const MapLattice g{5, 4};
    // The wall at the right end of the row becomes the door, so walking right leads straight into
    // it.
    for (auto& p : m.PhysicsLayer)
        if (p.X == g.cellX(5) && p.Y == g.cellY(2)) setMapChange(p, "map_other");
    play(m);
    stepFrames(2);
    walk(kRight, 90);
    stepFrames(2);
    EXPECT_EQ(propertyBag.getProperty("Current Map"), "map_other");
    // The door also writes the current map to the stored defaults, not just to the property in
    // memory.
    EXPECT_NE(readDoc("defaults").value_or("").find("Current Map=map_other"), std::string::npos);
    PlayTestScene& s = playing();
    EXPECT_EQ(s.mapName(), "map_other");
    ASSERT_TRUE(s.hero());
    EXPECT_EQ(s.physicsButton()->text(), "Physics Show: Off");
    // The physics button.
    press({100, 14});
    release({100, 14});
    EXPECT_TRUE(s.physics().isDebugDrawing());
    EXPECT_EQ(s.physicsButton()->text(), "Physics Show: On");
    // A touch on a button never walks the hero.
    const float y0 = s.hero()->sprite->y();
    // The press lands on the editor button and is held for three frames, during which the hero
    // must not move. After the release, eight frames are enough for the editor to open, and it
    // shows the map the door made current.
    press({20, 14});
    stepFrames(3);
    EXPECT_FLOAT_EQ(s.hero()->sprite->y(), y0);
    release({20, 14});
    stepFrames(8);
    ASSERT_EQ(eng().scenes().currentName(), "editor");
    EXPECT_EQ(current().state().MapLoaded.Name, "map_other");
}

TEST_F(PlayTest, ADoorToAMapThatIsGoneOrNoMapNameLeadsNowhere) {
    // The first is a proper map name with no file behind it, the second is no map name at all.
    // Both must leave the scene, the map and the current map's name as they were.
    for (const char* target : {"map_gone", "../PlayerData"}) {
        MapFile m = room("map_t", 3, 1);
        const MapLattice g{5, 4};
        for (auto& p : m.PhysicsLayer)
            if (p.X == g.cellX(5) && p.Y == g.cellY(2)) setMapChange(p, target);
        play(m);
        stepFrames(2);
        const int errors = errorSounds();
        walk(kRight, 90);
        stepFrames(2);
        EXPECT_EQ(eng().scenes().currentName(), "area51");
        EXPECT_EQ(playing().mapName(), "map_t") << target;
        EXPECT_EQ(propertyBag.getProperty("Current Map"), "map_t");
        // Compared with the count before the walk, since the sound may be played more than once
        // while he pushes against the door.
        EXPECT_GT(errorSounds(), errors) << target;
    }
}

TEST_F(PlayTest, TwoDoorsTouchedTogetherChangeTheSceneOnce) {
    writeEditorMap(room("map_a", 3, 3));
    writeEditorMap(room("map_b", 3, 3));
    MapFile m = room("map_t", 3, 1);
    const MapLattice g{5, 4};
    // Both doors stand on the same point, one column right of the start, so he reaches them
    // together.
    m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Back, g.cellX(4), g.cellY(2), "door_a"));
    m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Back, g.cellX(4), g.cellY(2), "door_b"));
    setMapChange(m.PhysicsLayer[m.PhysicsLayer.size() - 2], "map_a");
    setMapChange(m.PhysicsLayer.back(), "map_b");
    play(m);
    stepFrames(2);
    walk(kRight, 60);
    stepFrames(2);
    const std::string went = propertyBag.getProperty("Current Map");
    // Which contact is reported first is not fixed, so either map is accepted. What must hold is
    // that the current map and the map played agree and that one door alone is logged.
    EXPECT_TRUE(went == "map_a" || went == "map_b") << went;
    EXPECT_EQ(playing().mapName(), went) << "the door that set the map is the one taken";
    EXPECT_EQ(logCount("area51: door to"), 1);
}

TEST_F(PlayTest, AMapThatCannotBeReadSaysSoAndLeavesTheWayBack) {
    setCurrentMap("map_missing");
    // Entered directly, because play() would write the map that has to be missing here.
    eng().scenes().gotoScene("area51");
    stepFrames(3);
    PlayTestScene& s = playing();
    EXPECT_FALSE(s.hero());
    EXPECT_TRUE(engine::Log::contains("no map to play"));
    // Even with no hero and no map the editor button works, so the user is not stuck in the scene.
    press({20, 14});
    release({20, 14});
    stepFrames(8);
    EXPECT_EQ(eng().scenes().currentName(), "editor");
}

TEST_F(PlayTest, AMapWithoutTilesStartsOnItsLastWall) {
    MapFile m = blankMap("map_t", 4, 3);
    m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Front, 100, 100, "a"));
    m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Back, 300, 120, "b"));
    m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Grass, 500, 500, "c"));
    PlayTestScene& s = play(m);
    ASSERT_TRUE(s.start());
    // Grass is the last marker but no wall, so the start falls to the Back marker before it, at
    // (300, 120), and the hero stands at y 103.
    EXPECT_FLOAT_EQ(s.start()->x, 300);
    EXPECT_FLOAT_EQ(s.hero()->sprite->y(), 120 - 17);
}

}  // namespace
