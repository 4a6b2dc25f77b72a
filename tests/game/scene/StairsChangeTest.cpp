// A stairs change as the player meets it: the floor fades out, the next one is
// read on the way and built behind the dark, then fades in whole; fingers on the
// screen meanwhile change nothing.
#include <map>
#include <optional>

#include "game/floor/MapPiece.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace {

using namespace game;
using dctest::SceneEntryFixture;

// Where a player's fingers land: the d-pad's arrows, Attack, Block, Dash, the
// pause corner, a skill slot and the open floor.
constexpr engine::Point kPresses[] = {{115, 220}, {25, 220}, {60, 165}, {60, 270}, {387, 262}, {440, 200},
                                      {330, 290}, {455, 20},  {300, 40},  {240, 160}, {470, 312}};

class StairsChange : public SceneEntryFixture {
protected:
    void SetUp() override {
        SceneEntryFixture::SetUp();
        writeMap(room("map_a1_1", 6, 6));
        // The next floor: tiles on all three layers and markers, so each part of
        // the build has something to do.
        MapFile next = room("map_a1_7", 14, 14);
        for (int i = 0; i < 12; ++i) {
            next.Layer2.push_back(paintedTile(35, 100 + 31 * i, 100, MapLayer::Layer2, 1, "decor_" + std::to_string(i)));
            next.Layer3.push_back(paintedTile(38, 100 + 31 * i, 131, MapLayer::Layer3, 1, "detail_" + std::to_string(i)));
            next.PhysicsLayer.push_back(paintedMarker(MarkerKind::Front, 100 + 31 * i, 69, "wall_" + std::to_string(i)));
        }
        writeMap(next);
        walls_ = static_cast<int>(next.PhysicsLayer.size());
    }
    int walls_ = 0;

    // Takes stairs to map_a1_7 and runs until the next floor has faded in, with
    // `fingers` pressing somewhere every frame. Answers the next floor.
    GameScene& takeStairs(bool fingers) {
        GameScene& s = enterTower(TowerId::Genesis, 0, "map_a1_1");
        auto stairs = std::make_shared<MapPiece>();
        stairs->kind = PieceKind::Stairs;
        stairs->Type = "Map Change";
        stairs->MapName = "map_a1_7.json";
        heroTouches(s, engine::Rect::create(s.layers().WorldTiles, 0, 0, 10, 10), stairs);
        EXPECT_TRUE(s.state().ChangeScene);
        // The next scene may take the old one's place in memory: its view tells them apart.
        const engine::GroupPtr oldView = s.view;
        int changes = 0;
        bool shownDark = false;
        for (int i = 0; i < 200 && (eng().scenes().transitioning() || !oldView->removed()); ++i) {
            if (fingers) {
                const engine::Point p = kPresses[i % std::size(kPresses)];
                touch(engine::TouchPhase::Began, p.x, p.y, 1 + i % 3);
                if (i % 2) touch(engine::TouchPhase::Ended, p.x, p.y, 1 + i % 3);
            }
            const engine::Scene* before = eng().scenes().current();
            const bool wasOld = !oldView->removed();
            stepFrames(1);
            changes += eng().scenes().current() != before || wasOld != !oldView->removed();
            // The next floor is built in one frame behind the fade: its first shows near black.
            auto* now = dynamic_cast<GameScene*>(eng().scenes().current());
            if (!shownDark && now && now->initialized() && oldView->removed()) {
                eng().render();
                const Rgba c = pixelAt(eng().readPixels(), 240, 160);
                EXPECT_LT(c.r + c.g + c.b, 60) << "frame " << i << ": the next floor's first frame";
                EXPECT_TRUE(eng().scenes().transitioning());
                shownDark = true;
            }
        }
        for (int id = 1; id <= 3; ++id) touch(engine::TouchPhase::Ended, 0, 0, id);
        stepFrames(1);
        EXPECT_FALSE(eng().scenes().transitioning());
        EXPECT_EQ(changes, 1) << "one change, one next floor";
        EXPECT_TRUE(shownDark);
        return current();
    }
};

// What a floor holds, by kind, and where its hero and camera stand.
struct FloorShape {
    std::map<PieceKind, int> pieces;
    std::size_t tiles = 0, middle = 0;
    std::optional<double> startX, startY;
    bool hero = false;
    bool operator==(const FloorShape&) const = default;
};

FloorShape shapeOf(GameScene& s) {
    FloorShape f;
    for (const auto& p : s.pieces().all())
        if (!p->object.expired() && p->kind != PieceKind::Stairs) ++f.pieces[p->kind];
    f.tiles = s.layers().WorldTiles->children().size();
    f.middle = s.layers().WorldMiddle->children().size();
    f.startX = s.state().PstartX;
    f.startY = s.state().PstartY;
    f.hero = s.hero().Object && s.hero().Object->sprite;
    return f;
}

TEST_F(StairsChange, TheNextFloorIsBuiltWholeBehindTheDarkAndFingersMeanwhileChangeNothing) {
    const GameScene& quiet = takeStairs(false);
    (void)quiet;
    const FloorShape want = shapeOf(current());
    const PlayerDataRecord playerAfter = PlayerData;
    EXPECT_EQ(want.pieces.at(PieceKind::FloorTile), 14 * 14);
    EXPECT_EQ(want.pieces.at(PieceKind::Decor), 12);
    EXPECT_EQ(want.pieces.at(PieceKind::Detail), 12);
    EXPECT_EQ(want.pieces.at(PieceKind::Wall), walls_);
    EXPECT_TRUE(want.hero);

    WorldState.TowerFloor = 0;
    GameScene& next = takeStairs(true);
    EXPECT_EQ(next.builtMapName(), "map_a1_7.json");
    EXPECT_EQ(WorldState.TowerFloor, 2) << "one floor counted";
    EXPECT_TRUE(shapeOf(next) == want) << "the same floor as a change without fingers";
    EXPECT_EQ(next.layers().uiGroup->mode, "Action") << "no menu or prompt opened on the way";
    EXPECT_FALSE(next.state().ChangeScene);
    EXPECT_EQ(PlayerData.Hp, playerAfter.Hp);
    EXPECT_EQ(PlayerData.Gold, playerAfter.Gold);
    // The hero stands where the floor starts him: nothing walked him meanwhile.
    auto hero = next.hero().Object->sprite;
    EXPECT_NEAR(hero->x(), *want.startX, 1);
    EXPECT_NEAR(hero->y(), *want.startY - 17, 1);
}

}  // namespace
