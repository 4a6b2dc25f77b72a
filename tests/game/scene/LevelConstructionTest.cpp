// A map becomes a floor: tiles of three layers, the markers' objects and bodies,
// the start position, chests, the stairs.
#include <algorithm>
#include <fstream>

#include "engine/physics/Body.h"
#include "engine/sprite/Sprite.h"
#include "game/scene/LevelBuilder.h"
#include "game/floor/SpawnCells.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace {

using namespace game;
using dctest::SceneEntryFixture;

// Builds floors from maps that each test fills in itself and compares the pieces, layers, bodies
// and scene state that come out. A test fills a MapFile record list by record list, writes it with
// writeMap and only then enters the scene, since the build works from the written file. Results
// are found again by record name: piece gives the built piece, and names gives the order of a
// layer's children. The generator is seeded where chance places the stairs, and the chest odds are
// checked by counting over many markers.
class LevelConstruction : public SceneEntryFixture {
protected:
    static TileRecord tile(int frame, double x, double y, MapLayer layer, const std::string& name) {
        return paintedTile(frame, x, y, layer, 1, name);
    }
    static PhysicsRecord mark(MarkerKind k, double x, double y, const std::string& name) {
        return paintedMarker(k, x, y, name);
    }
    // The piece built for the record of that name (the last one, if several).
    const MapPiece* piece(GameScene& s, const std::string& name) {
        // The loop does not stop at a match, so a later piece of the same name replaces an earlier
        // one. Pieces whose display object is gone are passed over. The result is a bare pointer
        // into the scene's own list, so use it only while that scene is the current one.
        const MapPiece* found = nullptr;
        for (const auto& p : s.pieces().all())
            if (p->Name == name && !p->object.expired()) found = p.get();
        return found;
    }
    // Gives the names in child order, back to front. Children without a piece are skipped, and so
    // are the stairs: they are added on top some time after the build and would otherwise disturb
    // the expected lists.
    static std::vector<std::string> names(const engine::GroupPtr& layer, GameScene& s) {
        std::vector<std::string> out;
        for (const auto& o : layer->children())
            if (const MapPiece* p = s.pieces().of(*o); p && p->kind != PieceKind::Stairs) out.push_back(p->Name);
        return out;
    }
};

TEST_F(LevelConstruction, TilesGoToTheirLayersAsTheirTableSaysDrawnAsTheRecordSays) {
    MapFile m = newMap("map_a1_1");
    TileRecord mirrored = tile(7, 100, 100, MapLayer::Layer1, "floor_a");
    mirrored.Xscale = -0.5;
    mirrored.Yscale = 0.75;
    // More than a full turn on purpose: the image must report 450 again, not 90, so the angle is
    // passed on without being wrapped.
    mirrored.Rotation = 450;
    // The third record lies in the Layer1 list but is made for Layer2, and it must end in
    // WorldMiddle: the record's own layer chooses the group, not the list holding it. Walked last
    // to first, the list gives decor_in_layer1, floor_b, floor_a, so floor_a is added after
    // floor_b and covers it.
    m.Layer1 = {mirrored, tile(2, 131, 100, MapLayer::Layer1, "floor_b"),
                tile(35, 162, 100, MapLayer::Layer2, "decor_in_layer1")};
    m.Layer2 = {tile(36, 100, 131, MapLayer::Layer2, "decor")};
    TileRecord otherSheet = tile(3, 131, 131, MapLayer::Layer3, "other_sheet");
    // A record of another sheet is dropped without a piece, which is why the WorldTiles list above
    // all ends with "detail" and piece() finds nothing for this name.
    otherSheet.Sheet = "Tess2Sheet";
    m.Layer3 = {tile(38, 162, 131, MapLayer::Layer3, "detail"), otherSheet};
    writeMap(m);
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
    const SceneLayers& l = s.layers();

    // Within a list the first record ends on top: lists are walked last to first.
    EXPECT_EQ(names(l.WorldTiles, s), (std::vector<std::string>{"floor_b", "floor_a", "detail"}));
    // Layer1's decor record was built before Layer2's.
    EXPECT_EQ(names(l.WorldMiddle, s), (std::vector<std::string>{"decor_in_layer1", "decor"}));
    const MapPiece* a = piece(s, "floor_a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->spawn, true);
    EXPECT_EQ(a->table, "Layer 1");
    EXPECT_EQ(a->Sheet, "Tess1Sheet");
    // The piece holds its object weakly, so it is locked first. A wrong object type gives a null
    // pointer, and the assertion below stops the test before it is used.
    auto img = std::dynamic_pointer_cast<engine::SheetImage>(a->object.lock());
    ASSERT_TRUE(img);
    EXPECT_EQ(img->frameNumber(), 7);
    EXPECT_FLOAT_EQ(img->xScale(), -0.5f);
    EXPECT_FLOAT_EQ(img->yScale(), 0.75f);
    EXPECT_FLOAT_EQ(img->rotation(), 450);
    EXPECT_EQ(piece(s, "detail")->spawn, false);
    // The field has three states: true on the floor tile, false on the detail tile and unset on
    // decor. Code that treats unset as false loses the difference between the last two.
    EXPECT_EQ(piece(s, "decor_in_layer1")->spawn, std::nullopt);
    EXPECT_EQ(piece(s, "other_sheet"), nullptr) << "only tile-sheet records are drawn";
    EXPECT_FALSE(engine::Body::of(*img)) << "tiles have no body";
}

TEST_F(LevelConstruction, TheStartIsAPlayerStartTileElseTheMiddleRecordOfTheFirstTileList) {
    // Tile i stands at x = 31 * i, counted from 1, so the expected x tells which record was
    // chosen. For n tiles it is number (n + 1) / 2 rounded down: 5 gives the third at 93, 4 gives
    // the second at 62, 1 gives the first at 31.
    auto floor = [](int n, double y) {
        std::vector<TileRecord> v;
        for (int i = 1; i <= n; ++i) v.push_back(tile(1, 31.0 * i, y, MapLayer::Layer1, "t" + std::to_string(i)));
        return v;
    };
    struct Case {
        const char* what;
        std::function<void(MapFile&)> make;
        double x, y;
    };
    const Case cases[] = {
        {"five floor tiles: the third", [&](MapFile& m) { m.Layer1 = floor(5, 0); }, 93, 0},
        {"four: the second", [&](MapFile& m) { m.Layer1 = floor(4, 0); }, 62, 0},
        {"one: the first", [&](MapFile& m) { m.Layer1 = floor(1, 0); }, 31, 0},
        {"a PlayerStart in Layer3 wins",
         [&](MapFile& m) {
             m.Layer1 = floor(5, 0);
             // The start tile comes second in its list, and five floor tiles are present too, so
             // neither being first nor the middle floor tile at (93, 0) can explain the result.
             TileRecord start = tile(38, 500, 600, MapLayer::Layer3, "start");
             start.PlayerStart = true;
             m.Layer3 = {tile(38, 1, 1, MapLayer::Layer3, "d1"), start};
         },
         500, 600},
        {"no floor: the middle of Layer2",
         [&](MapFile& m) {
             // With Layer1 empty the same middle rule moves on to this list: the second of three
             // records, at (30, 40).
             m.Layer2 = {tile(35, 10, 20, MapLayer::Layer2, "a"), tile(35, 30, 40, MapLayer::Layer2, "b"),
                         tile(35, 50, 60, MapLayer::Layer2, "c")};
         },
         30, 40},
        {"no tiles: the topmost object of the tile layer, the first marker's",
         [&](MapFile& m) {
             // Markers are walked last to first as well, so w2 is added before w1 and w1 ends on
             // top of the tile layer. Its position (70, 80) becomes the start.
             m.PhysicsLayer = {mark(MarkerKind::Front, 70, 80, "w1"), mark(MarkerKind::Front, 90, 100, "w2")};
         },
         70, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case begins with a fresh empty map under the same name, so nothing of the previous
        // case's layers is left when the file is written again.
        MapFile m = newMap("map_a1_2");
        c.make(m);
        writeMap(m);
        GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_2");
        EXPECT_EQ(s.state().PstartX, c.x);
        EXPECT_EQ(s.state().PstartY, c.y);
        // Until the hero exists the camera is on his place, 17 px above the start.
        EXPECT_FLOAT_EQ(s.layers().World->x(), 240 - c.x);
        // For the PlayerStart case at (500, 600) the world stands at x = 240 - 500 = -260 and y =
        // 160 - 583 = -423. The world moves against the point that the camera looks at.
        EXPECT_FLOAT_EQ(s.layers().World->y(), 160 - (c.y - 17));
    }
}

TEST_F(LevelConstruction, MarkersBuildWallsDoorsDeathZonesAndBackSensorsByTheirKind) {
    // The target must be on disk before the floor is built, because a door whose target file is
    // absent is turned into a wall.
    MapFile target = room("map_a1_9", 2, 2);
    writeMap(target);
    MapFile m = room("map_a1_3", 3, 3, 0, 0);
    // Gives a marker of any kind a map change, so that the kind alone decides whether it becomes a
    // door: Front and Chest do, Front2 stays a wall in spite of its target.
    auto door = [&](MarkerKind k, double x, const std::string& name, const std::string& to) {
        PhysicsRecord r = mark(k, x, 400, name);
        setMapChange(r, to);
        m.PhysicsLayer.push_back(r);
    };
    door(MarkerKind::Front, 0, "door", "map_a1_9");
    door(MarkerKind::Chest, 31, "chest_door", "map_a1_9");
    door(MarkerKind::Front2, 62, "front2_door", "map_a1_9");
    door(MarkerKind::Front, 93, "door_to_nowhere", "map_a1_404");
    // A file that is there but does not decode is learnt of only when the door is
    // taken (HeroContacts.ADoorWhoseMapDoesNotLoadStaysAWallAndTheHeroOnTheFloor).
    std::ofstream(eng().files().resourcePath("map_a1_10.json")) << "{ not a map";
    door(MarkerKind::Front, 279, "door_to_damaged", "map_a1_10");
    // A text with a path in it is refused as a map name. The marker still becomes a wall, as with
    // an absent file, but a different log line tells the two apart.
    door(MarkerKind::Front, 124, "door_bad_name", "../defaults");
    m.PhysicsLayer.push_back(mark(MarkerKind::Front3, 155, 400, "front3"));
    m.PhysicsLayer.push_back(mark(MarkerKind::Death, 186, 400, "death"));
    m.PhysicsLayer.push_back(mark(MarkerKind::Back, 217, 400, "back"));
    PhysicsRecord unknown = mark(MarkerKind::Front, 248, 400, "unknown");
    // Replaces the marker's kind by a text that stands for none of the known kinds. Such a marker
    // builds nothing at all, not even a wall.
    unknown.Tile = CodedText<MarkerKind>(std::string("GFX/wall.png"));
    m.PhysicsLayer.push_back(unknown);
    writeMap(m);
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_3");

    // One expected row per marker. Kind and Type are both checked because they differ: a Back
    // sensor has a kind of its own but an empty Type.
    struct Want {
        const char* name;
        PieceKind kind;
        const char* type;
    };
    for (const Want& w : {Want{"door", PieceKind::Door, "Map Change"}, Want{"chest_door", PieceKind::Door, "Map Change"},
                          Want{"front2_door", PieceKind::Wall, "Wall"}, Want{"door_to_nowhere", PieceKind::Wall, "Wall"},
                          Want{"door_bad_name", PieceKind::Wall, "Wall"},
                          Want{"door_to_damaged", PieceKind::Door, "Map Change"}, Want{"front3", PieceKind::DeathZone, "Death"},
                          Want{"death", PieceKind::DeathZone, "Death"}, Want{"back", PieceKind::BackSensor, ""}}) {
        SCOPED_TRACE(w.name);
        const MapPiece* p = piece(s, w.name);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->kind, w.kind);
        EXPECT_EQ(p->Type, w.type);
        EXPECT_EQ(p->spawn, false);
        auto obj = p->object.lock();
        EXPECT_FALSE(obj->isVisible()) << "markers are invisible";
        EXPECT_EQ(obj->parent(), s.layers().WorldTiles);
        auto body = engine::Body::of(*obj);
        ASSERT_TRUE(body);
        EXPECT_EQ(body->type(), engine::BodyType::Static);
        // Only the Back marker gets a sensor. Walls, doors and death zones keep solid bodies,
        // although all of them are invisible and stand still.
        EXPECT_EQ(body->isSensor(), w.kind == PieceKind::BackSensor);
        EXPECT_EQ(body->owner<MapPiece>().get(), p) << "a contact reaches the piece";
    }
    const MapPiece* d = piece(s, "door");
    EXPECT_EQ(d->MapName, "map_a1_9.json");
    EXPECT_TRUE(d->Map.is_null()) << "the target is read when the door is taken, not kept from the build";
    // The Back piece carries its role in Ploc, as its Type is empty.
    EXPECT_EQ(piece(s, "back")->Ploc, "Back");
    EXPECT_EQ(piece(s, "unknown"), nullptr);
    EXPECT_EQ(logCount("door door_to_nowhere leads to map_a1_404.json, which does not load; built as a wall"), 1);
    EXPECT_EQ(logCount("door door_bad_name names no map"), 1);
    EXPECT_EQ(logCount("map_a1_10.json"), 0) << "no door's target is decoded while the floor is built";
}

TEST_F(LevelConstruction, LootMarkersBuildGrassAndChestsAndVioletMarkersOnlyTheirLines) {
    MapFile m = room("map_a1_4", 3, 3);
    // Each marker starts as a plain Front marker and the callback adds its loot or event, so the
    // differences between the pieces come from those fields alone.
    auto loot = [&](const std::string& name, double x, std::function<void(PhysicsRecord&)> f) {
        PhysicsRecord r = mark(MarkerKind::Front, x, 500, name);
        f(r);
        m.PhysicsLayer.push_back(r);
    };
    loot("grass", 0, [](PhysicsRecord& r) { setGrassLoot(r); });
    loot("grass_lower", 31, [](PhysicsRecord& r) {
        setGrassLoot(r);
        // The lower-case text must be read as the same loot kind as setGrassLoot gives; the loop
        // below expects LootKind::Grass for both markers.
        r.LootType = CodedText<LootKind>(std::string("grass"));
    });
    loot("one_time", 62, [](PhysicsRecord& r) { setOneTimeLoot(r, "Potion"); });
    loot("opened", 93, [](PhysicsRecord& r) {
        setOneTimeLoot(r, "Potion");
        r.Looted = true;
    });
    loot("looted_unknown", 124, [](PhysicsRecord& r) {
        setOneTimeLoot(r, "Potion");
        // An unset flag is neither closed nor opened, so no chest is built for it. Only true gives
        // the opened chest.
        r.Looted.reset();
    });
    loot("odd_loot", 155, [](PhysicsRecord& r) {
        r.Event = MarkerEvent::Loot;
        // The event asks for loot but the kind is not a known one, so the marker leaves neither
        // chest nor wall.
        r.LootType = CodedText<LootKind>(std::string("Gold"));
    });
    loot("violet", 186, [](PhysicsRecord& r) { r.Event = MarkerEvent::VioletWall; });
    loot("maze", 217, [](PhysicsRecord& r) { r.Event = MarkerEvent::VioletDarkMaze; });
    // Last in the list and therefore first to speak: the lines come in the order violet2, maze,
    // violet, which puts the maze line at index 1 of three. The second wall marker also shows that
    // equal lines are not merged.
    loot("violet2", 248, [](PhysicsRecord& r) { r.Event = MarkerEvent::VioletWall; });
    writeMap(m);
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_4");

    for (const char* g : {"grass", "grass_lower"}) {
        const MapPiece* p = piece(s, g);
        ASSERT_TRUE(p) << g;
        EXPECT_EQ(p->kind, PieceKind::Grass);
        EXPECT_EQ(p->Type, "Wall");
        EXPECT_EQ(p->LootType, LootKind::Grass);
        auto sprite = std::dynamic_pointer_cast<engine::Sprite>(p->object.lock());
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->sequence(), "Ready");
        // Grass rests on the first frame of its sequence, not playing, until something starts it.
        EXPECT_EQ(sprite->frame(), 1);
        EXPECT_FALSE(sprite->isPlaying());
    }
    const MapPiece* closed = piece(s, "one_time");
    EXPECT_EQ(closed->kind, PieceKind::OneTimeChest);
    EXPECT_EQ(closed->LootItem, "Potion");
    EXPECT_TRUE(closed->object.lock()->isVisible());
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Image>(closed->object.lock())->path(), "GFX/chest.png");
    const MapPiece* open = piece(s, "opened");
    EXPECT_EQ(open->kind, PieceKind::OpenedChest);
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Image>(open->object.lock())->path(), "GFX/chestopen.png");
    EXPECT_FALSE(open->LootType) << "no loot, no handler";
    for (const char* none : {"looted_unknown", "odd_loot", "violet", "maze", "violet2"})
        EXPECT_EQ(piece(s, none), nullptr) << none;

    // The faerie's lines come a second later, one per marker, walked last to first.
    EXPECT_TRUE(TypeText().Text.empty());
    // One frame more than sixty carries the clock just past that second. The check before it shows
    // that nothing was said at the moment of the build.
    stepFrames(61);
    ASSERT_EQ(TypeText().Text.size(), 3u);
    EXPECT_EQ(TypeText().Text[0].Text, kVioletWallLine);
    EXPECT_EQ(TypeText().Text[1].Text, kVioletMazeLine);
    EXPECT_EQ(TypeText().Text[0].Name, "Violet");
    EXPECT_EQ(TypeText().Text[0].Group, s.layers().uiGroup);
}

TEST_F(LevelConstruction, ARandomChestRollsTenPercentLockedTenPercentCommonAndElseNothing) {
    using R = LevelBuilder::ChestRoll;
    // Both sides of each border are checked. Rolls 1 to 1000 are rare and 1001 to 2000 common, a
    // thousand each out of 10000, which makes the two ten percents; 2001 and up is nothing.
    EXPECT_EQ(LevelBuilder::chestRoll(1), R::Rare);
    EXPECT_EQ(LevelBuilder::chestRoll(1000), R::Rare);
    EXPECT_EQ(LevelBuilder::chestRoll(1001), R::Common);
    EXPECT_EQ(LevelBuilder::chestRoll(2000), R::Common);
    EXPECT_EQ(LevelBuilder::chestRoll(2001), R::Nothing);
    EXPECT_EQ(LevelBuilder::chestRoll(10000), R::Nothing);

    // A floor of 400 random chests in the first tower.
    MapFile m = room("map_a1_5", 2, 2);
    // Twenty markers to a row, 31 px apart, so no two share a position: chest_25 stands at x =
    // 1000 + 31 * 5 = 1155 and y = 1000 + 31 = 1031.
    for (int i = 0; i < 400; ++i)
        m.PhysicsLayer.push_back(mark(MarkerKind::Chest, 1000 + 31 * (i % 20), 1000 + 31 * (i / 20),
                                      "chest_" + std::to_string(i)));
    writeMap(m);
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_5");
    // The pools are worked out again from the same world state and item table, once the floor is
    // entered, so each chest's item can be looked up in the pool it should come from.
    const TreasurePools pools = GenerateTreasure(WorldState, Compendium.ItemDB);
    int rare = 0, common = 0;
    for (const auto& p : s.pieces().all()) {
        if (p->kind == PieceKind::RareChest) {
            ++rare;
            // A rare chest is locked and not active, while a common one is not locked. ChestType
            // is a text, so "2" and "1" are compared as strings.
            EXPECT_TRUE(p->Locked);
            EXPECT_FALSE(p->Active);
            EXPECT_EQ(p->ChestType, "2");
            EXPECT_NE(std::find(pools.rare.begin(), pools.rare.end(), p->LootItem), pools.rare.end()) << p->LootItem;
        } else if (p->kind == PieceKind::CommonChest) {
            ++common;
            EXPECT_FALSE(p->Locked);
            EXPECT_EQ(p->ChestType, "1");
            EXPECT_NE(std::find(pools.common.begin(), pools.common.end(), p->LootItem), pools.common.end());
        }
    }
    // Of 400 chests at ten percent 40 are expected, with a standard deviation of 6. The limits 20
    // and 65 lie more than three deviations away on either side, wide enough for chance and narrow
    // enough to notice a wrong rate.
    EXPECT_GT(rare, 20);
    EXPECT_LT(rare, 65);
    EXPECT_GT(common, 20);
    EXPECT_LT(common, 65);
    // A marker that rolled nothing leaves no wall either.
    int chestMarkers = 0;
    // rfind with position 0 tests for a leading "chest_". Any piece made from one of the markers
    // is counted whatever its kind, so a wall left by an empty roll would make the sums differ.
    for (const auto& p : s.pieces().all())
        if (p->Name.rfind("chest_", 0) == 0) ++chestMarkers;
    EXPECT_EQ(chestMarkers, rare + common);
}

TEST_F(LevelConstruction, AtTheCampThePoolsAreEmptySoRandomChestsLeaveNothing) {
    MapFile m = room("map_camp", 2, 2);
    // Fifty markers make the check tell something: at twenty percent for a rare or common roll,
    // all fifty rolling nothing has a chance of about 1 in 70000. An empty result therefore comes
    // from the pools.
    for (int i = 0; i < 50; ++i) m.PhysicsLayer.push_back(mark(MarkerKind::Chest, 500 + 31 * i, 500, "c" + std::to_string(i)));
    writeMap(m);
    GameScene& s = enterCamp();
    for (const auto& p : s.pieces().all())
        EXPECT_TRUE(p->kind != PieceKind::RareChest && p->kind != PieceKind::CommonChest) << p->Name;
}

TEST_F(LevelConstruction, SpawnBlockedSeesDecorActorsAndMarkersOnTheExactPositionOnly) {
    MapFile m = newMap("map_a1_6");
    // Six floor cells at x = 0, 31, 62, 93, 124 and 155. Each of the last five gets one kind of
    // occupant, so every check below has a single cause.
    for (int i = 0; i < 6; ++i) m.Layer1.push_back(tile(1, 31.0 * i, 0, MapLayer::Layer1, "f" + std::to_string(i)));
    m.Layer2 = {tile(35, 31, 0, MapLayer::Layer2, "decor")};
    m.Layer3 = {tile(38, 62, 0, MapLayer::Layer3, "detail")};
    m.PhysicsLayer = {mark(MarkerKind::Front, 93, 0, "wall"), mark(MarkerKind::Back, 124, 0, "back")};
    writeMap(m);
    GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_6");
    // Placed after the build and without a piece or a body: being a child of WorldFront on the
    // cell's centre is enough to block it.
    auto monster = engine::Rect::create(s.layers().WorldFront, 155, 0, 10, 10);
    // The cell has its own floor tile on exactly this position, and that tile must not count as an
    // occupant.
    EXPECT_FALSE(s.SpawnBlocked(0, 0));
    EXPECT_TRUE(s.SpawnBlocked(31, 0)) << "decor";
    EXPECT_TRUE(s.SpawnBlocked(62, 0)) << "a detail tile";
    EXPECT_TRUE(s.SpawnBlocked(93, 0)) << "a wall";
    EXPECT_TRUE(s.SpawnBlocked(124, 0)) << "a Back sensor is no spawn cell";
    EXPECT_TRUE(s.SpawnBlocked(155, 0)) << "a monster on the cell's centre";
    // Half a pixel beside the monster is already free, so callers must ask with the cell's own
    // coordinates and not with rounded or shifted ones.
    EXPECT_FALSE(s.SpawnBlocked(155.5f, 0)) << "positions compare exactly";
    // Objects of the tile layer without marks (the stairs, a camp character) do not block.
    engine::Rect::create(s.layers().WorldTiles, 0, 0, 10, 10);
    EXPECT_FALSE(s.SpawnBlocked(0, 0));
}

TEST_F(LevelConstruction, StairsStandOnAFreeFloorCellAndLeadToAMapOfTheFamilyDecodedAtOnce) {
    // Every map the family may draw from is written, so whichever name is chosen exists as a file.
    for (int n = 1; n <= 20; ++n) writeMap(room("map_a1_" + std::to_string(n), 3, 3));
    MapFile m = room("map_a1_7", 6, 6);
    // Decor over half the floor: the stairs never land there.
    for (int i = 0; i < 18; ++i) m.Layer2.push_back(tile(35, m.Layer1[i].X, m.Layer1[i].Y, MapLayer::Layer2, "d" + std::to_string(i)));
    // Must follow the loop above, which also writes a map_a1_7; the later 6 by 6 room with its
    // decor replaces the 3 by 3 one.
    writeMap(m);
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Seeded before the floor is entered, so the five attempts draw different cells and
        // targets yet repeat exactly from run to run.
        eng().random().seed(100 + attempt);
        GameScene& s = enterTower(TowerId::Genesis, 1, "map_a1_7");
        stepFrames(120);
        ASSERT_TRUE(s.state().StairsPlaced);
        const MapPiece* stairs = nullptr;
        int count = 0;
        // Counts as it searches, so that a second set of stairs is noticed instead of hiding
        // behind the last pointer found.
        for (const auto& p : s.pieces().all())
            if (p->kind == PieceKind::Stairs) stairs = p.get(), ++count;
        ASSERT_EQ(count, 1);
        auto obj = stairs->object.lock();
        EXPECT_EQ(obj->parent(), s.layers().WorldTiles);
        EXPECT_EQ(s.layers().WorldTiles->child(s.layers().WorldTiles->numChildren() - 1), obj) << "on top";
        EXPECT_EQ(*s.state().StairsX, obj->x());
        EXPECT_EQ(*s.state().StairsY, obj->y());
        EXPECT_EQ(stairs->Type, "Map Change");
        EXPECT_EQ(stairs->MapName.rfind("map_a1_", 0), 0u);
        EXPECT_TRUE(stairs->Map.is_null()) << "the next floor is read only when the stairs are taken";
        // The first 18 of the 36 floor cells carry decor at the same coordinates, so an exact
        // comparison with those records is enough.
        for (int i = 0; i < 18; ++i)
            EXPECT_FALSE(obj->x() == m.Layer1[i].X && obj->y() == m.Layer1[i].Y) << "under decor";
        EXPECT_EQ(engine::Body::of(*obj)->owner<MapPiece>().get(), stairs);
    }
}

// Stairs that touched the hero where they appear would take him on at once,
// before the player had seen the floor: they wait for a cell he does not touch.
TEST_F(LevelConstruction, StairsNeverAppearWhereTheyWouldTouchTheHero) {
    for (int n = 1; n <= 20; ++n) writeMap(room("map_a1_" + std::to_string(n), 3, 3));
    // Written after the loop, because it replaces the larger map_a1_7 written there. With a single
    // cell there is no other place for the stairs to go.
    writeMap(room("map_a1_7", 1, 1));  // one floor cell, the hero's own
    GameScene& s = enterTower(TowerId::Genesis, 1, "map_a1_7");
    // Longer than the 120 frames after which the roomy floor above has its stairs, so their
    // absence here is the waiting and not a delay.
    stepFrames(180);
    EXPECT_FALSE(s.state().StairsPlaced);
    EXPECT_FALSE(s.state().ChangeScene);
    // Once he has walked off it, the cell takes the stairs.
    const auto& hero = s.hero().Object->sprite;
    // 200 px is several 31 px cells away, so the hero no longer touches the only one.
    hero->setPosition(hero->x() + 200, hero->y());
    // The search for a cell has to be repeated while none is free. Trying once and giving up would
    // leave this floor without a way on.
    EXPECT_TRUE(runUntil([&] { return s.state().StairsPlaced; }, 600));
    for (int attempt = 0; attempt < 8; ++attempt) {
        SCOPED_TRACE(attempt);
        eng().random().seed(200 + attempt);
        GameScene& room3 = enterTower(TowerId::Genesis, 1, "map_a1_3");  // the hero touches most of its cells
        ASSERT_TRUE(runUntil([&] { return room3.state().StairsPlaced; }, 600));
        // A touch would be reported by the physics only in a later step, so two more frames pass
        // before the flag is read.
        stepFrames(2);
        EXPECT_FALSE(room3.state().ChangeScene) << "the stairs took the hero on as they appeared";
    }
}

TEST_F(LevelConstruction, OnlyFloorsWithAWayOnGetStairs) {
    writeMap(room("map_x", 3, 3));
    auto stairsAfter = [&](std::function<void()> setWorld) {
        // Starts each case from a blank world; a world kind set by an earlier case would otherwise
        // still be on and decide the result.
        WorldState = WorldStateRecord{};
        setWorld();
        setMap("map_x");
        GameScene& s = enter();
        stepFrames(60);
        return s.state().StairsPlaced;
    };
    auto tower = [&](TowerId t, int before) {
        // Captures by value, because the returned function runs after tower() has ended and
        // references to its parameters would no longer be valid.
        return [=] {
            WorldState.WorldisTower = true;
            WorldState.WorldTower = t;
            // The counter holds the floor before the one entered: 3 leads to floor 4 of 5, which
            // still has a floor after it.
            WorldState.TowerFloor = before;
        };
    };
    EXPECT_TRUE(stairsAfter(tower(TowerId::Genesis, 3))) << "floor 4 of 5";
    EXPECT_TRUE(stairsAfter(tower(TowerId::Reticent, 8))) << "floor 9 of 10";
    EXPECT_TRUE(stairsAfter(tower(TowerId::Nightfall, 18))) << "floor 19 of 20";
    auto bounty = std::make_shared<BountyRecord>();
    bounty->Floors = 5;
    EXPECT_TRUE(stairsAfter([&] {
        WorldState.WorldisQuest = true;
        WorldState.WorldQuest = bounty;
        WorldState.QuestFloor = 3;
    }));
    // The same bounty of 5 floors as above with the counter one higher: 3 + 1 = 4 gets stairs, 4 +
    // 1 = 5 is the end and gets none.
    EXPECT_FALSE(stairsAfter([&] {
        WorldState.WorldisQuest = true;
        WorldState.WorldQuest = bounty;
        WorldState.QuestFloor = 4;
    })) << "a bounty's last floor";
    EXPECT_TRUE(stairsAfter([&] {
        WorldState.WorldisDark = true;
        WorldState.DarkFloor = 40;
    }));
    // Works on a copy, so that setting the level leaves the compendium's own Wood Sword unchanged.
    auto item = Compendium.copyItem("Wood Sword");
    item->setLevel(3);
    EXPECT_TRUE(stairsAfter([&] {
        WorldState.WorldisItem = true;
        WorldState.WorldItem = item;
        WorldState.ItemFloor = 2;
    })) << "an item world before its exit";
    EXPECT_FALSE(stairsAfter([] {})) << "no world kind";
}

}  // namespace
