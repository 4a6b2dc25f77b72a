// Stairs read the next floor's map while the screen goes dark; its tiles are laid
// in the black frame that makes the scene, and the rest of the floor is built a
// frame later. The floor must come out the same as one entered straight, and an
// entry that moves the world to another map (the item world's hub after its last
// floor, the camp) must build that map, with no tile of the one read.
#include <sstream>

#include "engine/display/Group.h"
#include "game/floor/MapPiece.h"
#include "game/map/MapPainting.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace {

using namespace game;
using dctest::SceneEntryFixture;

class TilesUnderTheFade : public SceneEntryFixture {
protected:
    void SetUp() override {
        SceneEntryFixture::SetUp();
        for (const char* name : {"map_camp", "map_a1_1", "map_a1_5", "map_item_1", "map_itemhub"})
            writeMap(room(name, 4, 4));
        // Every layer of tiles, walls and a chest: what the two frames split.
        MapFile m = room("map_a1_8", 6, 5);
        for (int i = 0; i < 5; ++i) {
            m.Layer2.push_back(paintedTile(2, 131 + 31 * i, 100, MapLayer::Layer2, 1, "decor_" + std::to_string(i)));
            m.Layer3.push_back(paintedTile(3, 100, 131 + 31 * i, MapLayer::Layer3, 1, "detail_" + std::to_string(i)));
        }
        m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Chest, 162, 162, "chest"));
        writeMap(m);
    }

    // Takes stairs on the floor shown to `mapName`, and runs to the frame that
    // makes the next scene (the screen black, the floor not built yet).
    GameScene& takeStairsToTheSwap(GameScene& from, const std::string& mapName) {
        heroTakesStairs(from, mapName);
        // The floor left was built; the scene made in its place is not, for a frame.
        EXPECT_TRUE(runUntil([&] {
            auto* s = dynamic_cast<GameScene*>(eng().scenes().current());
            return s && !s->initialized();
        }));
        return current();
    }

    // The floor as drawn and as its pieces: each tile layer's children in order,
    // and the bodies. The stairs are left out: where they stand is a roll.
    static std::string floorOf(GameScene& s) {
        std::ostringstream out;
        std::size_t bodies = s.physics().bodyCount();
        for (const engine::GroupPtr& layer : {s.layers().WorldTiles, s.layers().WorldMiddle}) {
            out << "layer:";
            for (const auto& c : layer->children()) {
                const MapPiece* p = s.pieces().of(*c);
                if (p && p->kind == PieceKind::Stairs) {
                    --bodies;
                    continue;
                }
                out << ' ' << (p ? p->Name : "-") << '@' << c->x() << ',' << c->y();
            }
            out << '\n';
        }
        out << "bodies: " << bodies << '\n';
        return out.str();
    }

    // The same map entered with no stairs before it, once the fade is over.
    GameScene& enteredStraight(const std::function<GameScene&()>& enter) {
        EXPECT_TRUE(runUntil([&] { return !eng().scenes().transitioning(); }));
        return enter();
    }
};

TEST_F(TilesUnderTheFade, StairsLayTheTilesInTheBlackFrameAndTheFloorIsTheOneEnteredStraight) {
    GameScene& before = enterTower(TowerId::Genesis, 0, "map_a1_1");
    GameScene& next = takeStairsToTheSwap(before, "map_a1_8.json");
    ASSERT_FALSE(next.initialized());
    // The tiles are there, drawn under the black; nothing with a body or a roll yet.
    EXPECT_EQ(next.layers().WorldTiles->numChildren(), 6 * 5 + 5);
    EXPECT_EQ(next.layers().WorldMiddle->numChildren(), 5);
    EXPECT_EQ(next.physics().bodyCount(), 0u);
    stepFrames(1);
    ASSERT_TRUE(next.initialized());
    EXPECT_EQ(next.builtMapName(), "map_a1_8.json");
    const std::string byStairs = floorOf(next);

    GameScene& straight = enteredStraight([this]() -> GameScene& { return enterTower(TowerId::Genesis, 1, "map_a1_8"); });
    EXPECT_EQ(floorOf(straight), byStairs);
}

TEST_F(TilesUnderTheFade, AnEntryThatMovesTheWorldOffTheStairsMapBuildsTheWorldsMapWithNoTileOfTheOneRead) {
    writeMap(newMap("map_a1_9"));  // reads, but holds nothing to build
    writeMap(room("map_item_3", 6, 5));
    // The item world of a level 1 piece: its first floor has stairs, its second is the hub.
    auto itemWorld = [this](int floorBefore, const std::string& map) -> GameScene& {
        WorldState.setCampKinds();
        WorldState.WorldisItem = true;
        WorldState.WorldItem = Copy(*Compendium.findItem("Mage Staff"));
        WorldState.ItemFloor = floorBefore;
        setMap(map);
        return enter();
    };
    struct Case {
        const char* what;
        std::function<GameScene&()> from;
        const char* stairsTo;
        std::function<void()> change;  // made in the black frame
        std::function<GameScene&()> straight;
    };
    auto tower = [this]() -> GameScene& { return enterTower(TowerId::Genesis, 0, "map_a1_1"); };
    const Case cases[] = {
        // A world set after the swap (as a test or a script may): its map is built.
        {"the world moved to another map", tower, "map_a1_8.json", [this] { setMap("map_a1_5"); },
         [this]() -> GameScene& { return enterTower(TowerId::Genesis, 1, "map_a1_5"); }},
        {"the map read holds nothing", tower, "map_a1_9.json", nullptr,
         [this]() -> GameScene& { return enterCamp(); }},
        // The stairs of the item world's last floor lead on, and the entry takes the hub.
        {"the entry moved the world to the hub", [&]() -> GameScene& { return itemWorld(0, "map_item_1"); },
         "map_item_3.json", nullptr, [&]() -> GameScene& { return itemWorld(1, "map_item_3"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameScene& next = takeStairsToTheSwap(c.from(), c.stairsTo);
        ASSERT_FALSE(next.initialized());
        if (c.change) c.change();
        stepFrames(1);
        ASSERT_TRUE(next.initialized());
        const std::string built = next.builtMapName(), floor = floorOf(next);
        GameScene& straight = enteredStraight(c.straight);
        EXPECT_EQ(built, straight.builtMapName());
        EXPECT_EQ(floor, floorOf(straight));
    }
}

}  // namespace
