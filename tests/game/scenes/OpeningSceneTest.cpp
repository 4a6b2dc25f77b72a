// The opening cutscene: the camp built by the reduced builder, the storm, the
// battle heard off-screen, the fall and the landing, the fade, and the end that
// saves "Intro Seen" and goes on to the game.
#include <algorithm>

#include "engine/display/Image.h"
#include "game/core/sound/Music.h"
#include "game/levels/LevelScripts.h"
#include "game/map/MapPainting.h"
#include "game/scenes/OpeningScene.h"
#include "tests/game/scenes/SideSceneFixture.h"

namespace {

using namespace game;
using scenes_test::SideSceneFixture;

// Stands in for a level script. The scene makes its own instance through the registered factory,
// so the arguments and the call count are static for the test to read afterwards.
struct Probe : LevelInfo {
    static inline LevelArgs seen;
    static inline int calls = 0;
    void Initialize(const LevelArgs& a) override {
        seen = a;
        ++calls;
    }
};

// A test may write its own "map_camp" over the small one from SetUp, but must do so before
// enter(), which builds the scene from it. Tests that measure time call markBuilt() straight after
// enter().
class Opening : public SideSceneFixture {
protected:
    void TearDown() override {
        // The static copy would outlive the test, so what it holds of the scene's world is dropped
        // before the base fixture tears the engine down.
        Probe::seen = {};
        SideSceneFixture::TearDown();
    }
    void SetUp() override {
        SideSceneFixture::SetUp();
        propertyBag.setProperty("Intro Seen", "false");
        // A small camp: 5 x 5 tiles, the landing tile in the middle, a ring of walls.
        MapFile camp = room("map_camp", 5, 5, 200, 200);
        // Index 12 of a 5 x 5 layer is row 2, column 2, counting from 0. Tiles are 31 px apart
        // from an origin of 200, so it lies at 200 + 2 x 31 = 262 both ways.
        camp.Layer1[12].PlayerStart = true;  // (262, 262)
        writeMap(camp);
    }
    OpeningScene& enter() {
        WorldState.setCampKinds();
        setMap("map_camp");
        eng().scenes().gotoScene("intro2");
        stepFrames(1);
        auto* s = dynamic_cast<OpeningScene*>(eng().scenes().current());
        EXPECT_TRUE(s);
        return *s;
    }
    OpeningScene& scene() { return *dynamic_cast<OpeningScene*>(eng().scenes().current()); }
    // Runs until the scene's clock (ms since it was built) reaches `ms`.
    void runTo(double ms) {
        while (eng().nowMs() - built_ < ms) stepFrames(1);
    }
    // Sets the zero for runTo, sinceBuilt and startsOf. It does not follow a later enter(), so a
    // test that enters again must mark again before using them.
    void markBuilt() { built_ = eng().nowMs(); }
    double built() const { return built_; }
    double sinceBuilt() { return eng().nowMs() - built_; }
    // When each play of a file began, in ms since the scene was built.
    std::vector<double> startsOf(const std::string& file) const {
        // The file is matched as a part of the path, so a name must be long enough to exclude its
        // neighbours. The times keep the order in which the recorder lists the plays.
        std::vector<double> out;
        for (const auto& p : recorder->plays())
            if (p.path.find(file) != std::string::npos) out.push_back(p.startMs - built_);
        return out;
    }

private:
    double built_ = 0;
};

TEST_F(Opening, TheCampIsBuiltByTheReducedBuilderAndTheViewIsOnTheLandingPoint) {
    MapFile camp = room("map_camp", 5, 5, 200, 200);
    camp.Layer1[12].PlayerStart = true;
    camp.Layer2.push_back(paintedTile(3, 231, 231, MapLayer::Layer2, 1, "decor"));
    camp.Layer3.push_back(paintedTile(4, 293, 293, MapLayer::Layer3, 1, "detail"));
    // The returned reference points into the PhysicsLayer vector and may dangle after the next
    // push_back, so each is used at once. The markers sit at y 500, well below the landing point.
    auto marker = [&](MarkerKind kind, double x, const std::string& name) -> PhysicsRecord& {
        camp.PhysicsLayer.push_back(paintedMarker(kind, x, 500, name));
        return camp.PhysicsLayer.back();
    };
    setGrassLoot(marker(MarkerKind::Front, 100, "tuft_lower"));
    // Only the lower tuft has its loot type replaced by the text "grass"; the upper one keeps what
    // setGrassLoot gave it. That difference decides which of the two is built.
    camp.PhysicsLayer.back().LootType = CodedText<LootKind>(std::string("grass"));
    setGrassLoot(marker(MarkerKind::Front, 130, "tuft_upper"));
    setRandomLoot(marker(MarkerKind::Front, 160, "random"));
    marker(MarkerKind::Front3, 190, "finish");
    marker(MarkerKind::Front2, 220, "front2");
    marker(MarkerKind::Back, 250, "back");
    marker(MarkerKind::Death, 280, "death");
    marker(MarkerKind::Grass, 310, "grass");
    marker(MarkerKind::Chest, 340, "chest");
    setMapChange(marker(MarkerKind::Front, 370, "door"), "map_a1_1");
    setMapChange(marker(MarkerKind::Front, 400, "odd_door"), "../../etc/passwd");
    writeMap(camp);
    // The door's map is read while the camp is being built, so the file has to exist before
    // enter().
    writeMap(room("map_a1_1", 2, 2));
    OpeningScene& s = enter();
    markBuilt();

    // Looks one level down, in the groups directly under the world. It gives null for a name that
    // was not built, which the checks for left-out markers rely on.
    auto named = [&](const std::string& name) -> engine::DisplayObjectPtr {
        for (const auto& layer : s.world()->children())
            if (auto g = std::dynamic_pointer_cast<engine::Group>(layer))
                for (const auto& o : g->children())
                    if (o->name() == name) return o;
        return nullptr;
    };
    EXPECT_EQ(named("decor")->parent()->name(), "WorldMiddle");
    EXPECT_EQ(named("detail")->parent()->name(), "WorldFront");
    EXPECT_EQ(named("tile_1")->parent()->name(), "WorldTiles");
    // Goes from the display object to its physics body and on to the body's owner. A missing
    // object or body gives null, so each piece is asserted before it is read.
    auto piece = [&](const std::string& name) -> std::shared_ptr<MapPiece> {
        auto o = named(name);
        if (!o) return nullptr;
        auto b = engine::Body::of(*o);
        return b ? b->owner<MapPiece>() : nullptr;
    };
    ASSERT_TRUE(piece("tuft_lower"));
    EXPECT_EQ(piece("tuft_lower")->kind, PieceKind::Grass);
    EXPECT_FALSE(std::dynamic_pointer_cast<engine::Sprite>(named("tuft_lower"))->isPlaying());
    for (const char* none : {"tuft_upper", "random", "death", "grass", "chest"}) EXPECT_FALSE(named(none)) << none;
    for (const char* wall : {"finish", "front2"}) {
        ASSERT_TRUE(piece(wall)) << wall;
        EXPECT_EQ(piece(wall)->kind, PieceKind::Wall) << wall;
        EXPECT_FALSE(named(wall)->isVisible());
        EXPECT_TRUE(named(wall)->isHitTestable());
    }
    ASSERT_TRUE(piece("back"));
    EXPECT_EQ(piece("back")->Ploc, "Back");
    EXPECT_TRUE(engine::Body::of(*named("back"))->isSensor());
    ASSERT_TRUE(piece("door"));
    EXPECT_EQ(piece("door")->Type, "Map Change");
    EXPECT_EQ(piece("door")->MapName, "map_a1_1.json");
    EXPECT_TRUE(piece("door")->Map.is_object());
    EXPECT_TRUE(piece("odd_door")->Map.is_null()) << "a name that is no map's is never read";
    EXPECT_EQ(logCount("names no map"), 1);

    EXPECT_EQ(s.state().PstartX, 262);
    EXPECT_EQ(s.state().PstartY, 262);
    EXPECT_EQ(s.state().Shadow->parent(), s.world());
    // 1 ms on: the hero, 400 px above the landing point, the view on that point.
    stepFrames(1);
    const auto& hero = s.hero().sprite;
    ASSERT_TRUE(hero);
    EXPECT_FLOAT_EQ(hero->x(), 262);
    // The hero comes to rest 17 px above the start point, at 245, and begins 400 px higher, at
    // -155.
    EXPECT_NEAR(hero->y(), 262 - 17 - 400, 1);
    EXPECT_EQ(s.hero().oldy, 262 - 17);
    EXPECT_EQ(hero->sequence(), "WalkDown");
    EXPECT_FALSE(hero->isPlaying());
    // Moving the world by -22 and -102 brings the point (262, 262) to (240, 160), the middle of
    // the screen.
    EXPECT_FLOAT_EQ(s.world()->x(), 240 - 262);
    EXPECT_FLOAT_EQ(s.world()->y(), 160 - 262);
    auto body = engine::Body::of(*hero);
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->isFixedRotation());
    EXPECT_EQ(body->linearDamping(), 100);
}

TEST_F(Opening, TheIntroCampsScriptIsHandedTheWorldAndTheTileLayer) {
    Probe::calls = 0;
    // The factory must be registered before enter(), because the script is looked up while the
    // scene is being built.
    LevelScripts().add("intro", [] { return std::make_unique<Probe>(); });
    OpeningScene& s = enter();
    EXPECT_EQ(Probe::calls, 1);
    EXPECT_EQ(Probe::seen.World, s.world());
    EXPECT_EQ(Probe::seen.PstartX, 262);
    EXPECT_EQ(Probe::seen.WorldTiles, s.tiles());
    EXPECT_EQ(Probe::seen.WorldBack, s.world()->child(0));

    // Without the script the camp is built all the same, and says what it lacks.
    LevelScripts().add("intro", nullptr);
    enter();
    EXPECT_EQ(logCount("no level script intro"), 1);
}

TEST_F(Opening, RainLightningAndTheShadowRunEveryFrameFromTwentyMilliseconds) {
    OpeningScene& s = enter();
    markBuilt();
    // enter() has run one frame, about 17 ms, which is short of the 20 ms at which the storm
    // begins.
    EXPECT_FALSE(s.running());
    runTo(40);
    EXPECT_TRUE(s.running());
    // Three seconds are about 180 frames, longer than a drop lives, so as many drops leave as
    // arrive. The count then holds near 4 x 100 = 400, with one frame's four drops allowed either
    // way.
    runTo(3000);
    // Four drops a frame, a hundred frames each.
    EXPECT_GE(s.drops(), 396u);
    EXPECT_LE(s.drops(), 404u);
    for (const auto& o : s.front()->children()) {
        // The hero is a child of the same front layer as the rain and is still high above the
        // bounds checked here.
        if (o->name() == "Hero") continue;
        EXPECT_GE(o->x(), s.hero().oldx - 180);
        EXPECT_LE(o->x(), s.hero().oldx + 180);
        EXPECT_GE(o->y(), s.hero().oldy - 200);
    }
    const float w = s.state().Shadow->xScale();
    EXPECT_GE(w, 1.248f);
    EXPECT_LE(w, 1.502f);
    // oldx and oldy are the landing spot, not the hero's present place, so the shadow waits on the
    // ground while he is in the air.
    EXPECT_FLOAT_EQ(s.state().Shadow->x(), s.hero().oldx - 5);
    EXPECT_FLOAT_EQ(s.state().Shadow->y(), s.hero().oldy + 5);
    // Lightning: about four strikes in a thousand frames, each a flash of 100 ms,
    // counted over four storms of 700 frames.
    int strikes = 0;
    for (int storm = 0; storm < 4; ++storm) {
        // The first storm goes on with the scene already running; the others each start a fresh
        // one. Clearing lit for each storm keeps a flash in one scene from hiding the first in the
        // next.
        OpeningScene& o = storm == 0 ? s : enter();
        bool lit = false;
        for (int f = 0; f < 700; ++f) {
            stepFrames(1);
            bool now = false;
            for (const auto& obj : o.world()->children()) now = now || obj->name() == "Lightning";
            // Only the frame on which a flash appears is counted, since one of 100 ms stays up for
            // about six frames.
            strikes += now && !lit;
            lit = now;
        }
    }
    // About 11 strikes are expected in 2800 frames. The bounds are wide because the strikes come
    // at random.
    EXPECT_GE(strikes, 2);
    EXPECT_LE(strikes, 30);
}

TEST_F(Opening, TheBattleIsHeardInItsTwentyTwoSoundsAtTheirTimes) {
    enter();
    markBuilt();
    // This is past the last battle sound at 10000 ms and before the fall at 10500 ms.
    runTo(10200);
    struct Want {
        const char* file;
        std::vector<double> at;
    };
    // The names carry enough of the path to stay apart: "battle_takedmg.wav" does not match
    // "battle_takedmg2.wav", and the folder keeps the effect fire.wav from the music of the same
    // name.
    for (const Want& w : {Want{"battle_crit1.wav", {500, 900, 3600, 6000, 8000}},
                          Want{"battle_takedmg.wav", {550, 6050}},
                          Want{"SFX/fire.wav", {700, 4000, 4500, 5000, 6500}},
                          Want{"splode1.wav", {750, 6900}},
                          Want{"splode2.wav", {1000, 8500}},
                          Want{"battle_takedmg2.wav", {1100, 2100, 2300, 3100, 9000}},
                          Want{"battle_hit1.wav", {10000}}}) {
        const auto got = startsOf(w.file);
        ASSERT_EQ(got.size(), w.at.size()) << w.file;
        // A sound can start only on a frame, so it may be up to one frame, about 17 ms, from its
        // set time.
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], w.at[i], 17) << w.file << " " << i;
    }
    EXPECT_EQ(OpeningScene::battleSounds().size(), 22u);
}

TEST_F(Opening, TheHeroFallsLandsOnHisSideAndTheEndSavesIntroSeenAndGoesToTheGame) {
    // A hero with no hit points is the edge case here: building the scene has to raise him to 10.
    PlayerData.Hp = 0;
    OpeningScene& s = enter();
    markBuilt();
    EXPECT_EQ(PlayerData.Hp, 10) << "in memory only";
    runTo(10400);
    EXPECT_TRUE(startsOf("fall.wav").empty());
    runTo(10520);
    ASSERT_EQ(startsOf("fall.wav").size(), 1u);
    const auto& hero = s.hero().sprite;
    runTo(11000);
    // Half a second into the fall he has turned more than once round, as 500 degrees is past 360.
    // Y grows downwards, so a smaller y than oldy means he is still in the air.
    EXPECT_GT(hero->rotation(), 500);
    EXPECT_LT(hero->y(), s.hero().oldy);
    // The landing, 1300 ms on.
    ASSERT_TRUE(runUntil([&] { return !startsOf("hitfloor.wav").empty(); }, 80));
    const double landed = sinceBuilt();
    EXPECT_NEAR(landed, 10500 + 1300, 40);
    EXPECT_EQ(startsOf("hitfloor.wav").size(), 2u) << "twice at once";
    EXPECT_NEAR(hero->y(), s.hero().oldy, 1);
    // The spin ends on exactly a quarter turn, whatever angle it had reached, so he lies on his
    // side.
    EXPECT_FLOAT_EQ(hero->rotation(), 90);
    EXPECT_EQ(hero->sequence(), "WalkUp");
    EXPECT_FALSE(hero->isPlaying());
    EXPECT_EQ(s.state().Shake, 20);
    // These are copies, taken at the landing, because the shake moves the world itself. Shake
    // counts down the jolts still to come, so 0 means the last one is done.
    const float wx = s.world()->x(), wy = s.world()->y();
    // Twenty jolts, one at a time, each on from where the last one left the view.
    ASSERT_TRUE(runUntil([&] { return s.state().Shake == 0; }, 120));
    EXPECT_TRUE(s.world()->x() != wx || s.world()->y() != wy) << "the view has moved";
    // The fade to black, 2 s after the landing.
    std::shared_ptr<engine::DisplayObject> black;
    // The fade is found by its name among the world's children, and the handle is kept so that its
    // opacity can be read later.
    ASSERT_TRUE(runUntil([&] {
        for (const auto& o : s.world()->children())
            if (o->name() == "FadeToBlack") black = o;
        return black != nullptr;
    }, 200));
    // With the landing at about 11800 ms the fade starts near 13800 and the storm should stop near
    // 15800. The two checks stand 100 ms before and after that.
    runTo(landed + 2000 + 2000 - 100);
    EXPECT_TRUE(s.running());
    runTo(landed + 2000 + 2000 + 100);
    EXPECT_FLOAT_EQ(black->alpha(), 1);
    EXPECT_FALSE(s.running()) << "the storm stops 2 s into the fade";
    // The setting changes only at the very end, so a player who leaves during the fade is shown
    // the cutscene again.
    EXPECT_EQ(propertyBag.getProperty("Intro Seen"), "false");
    // The end, 6 s into the fade.
    ASSERT_TRUE(runUntil([&] { return eng().scenes().lastRequested() == "game"; }, 300));
    EXPECT_TRUE(hero->removed());
    EXPECT_EQ(propertyBag.getProperty("Intro Seen"), "true");
    // The file is read back as well, since a setting changed only in memory would be lost at the
    // next start.
    const auto saved = readDoc("defaults");
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->find("Intro Seen=true"), std::string::npos);
    for (int c = 1; c <= 3; ++c) EXPECT_FALSE(recorder->current(c)) << "channel " << c;
    EXPECT_TRUE(eng().scenes().transitioning()) << "through a fade";
}

TEST_F(Opening, TheMusicFadesOutOverThreeAndFourSeconds) {
    // No logo scene runs before this test, so the three channels are filled by hand before the
    // cutscene is entered.
    PlayMusic(1, "BGM/boss2.mp3");
    PlayMusic(2, "BGM/fire.wav");
    PlayMusic(3, "BGM/rain.mp3");
    OpeningScene& s = enter();
    markBuilt();
    ASSERT_TRUE(runUntil([&] {
        for (const auto& o : s.world()->children())
            if (o->name() == "FadeToBlack") return true;
        return false;
    }, 1200));
    const double fading = sinceBuilt();
    // Faded out before the end stops them.
    ASSERT_TRUE(runUntil([&] { return eng().scenes().lastRequested() == "game"; }, 400));
    // The scene ends 6000 ms into the fade, later than the longest music fade of 4000 ms, so each
    // channel has time to finish by itself.
    EXPECT_NEAR(sinceBuilt() - fading, 6000, 40);
    for (int c = 1; c <= 3; ++c) {
        const auto plays = recorder->playsOn(c);
        ASSERT_FALSE(plays.empty());
        // An ending of "fade" shows that the volume ran out in time; had the scene's end cut the
        // music off, the fade would not have been what ended it.
        EXPECT_EQ(plays.back().endedBy, "fade") << c;
        ASSERT_TRUE(plays.back().endMs);
        // Taking off both the build time and the fade's start leaves the length of the music's
        // fade. With a fade from 13800 ms, channel 1 ends near 16800 and the other two near 17800.
        EXPECT_NEAR(*plays.back().endMs - built() - fading, c == 1 ? 3000 : 4000, 20) << c;
    }
}

TEST_F(Opening, TouchesChangeNothing) {
    enter();
    markBuilt();
    // The second tap moves from x 20 to 433, across nearly the whole width. The steps alone make
    // 600 frames, or 10000 ms, and the frames taken by the taps bring the clock past the fall at
    // 10500 ms.
    for (int i = 0; i < 60; ++i) {
        tapAt(240, 160);
        tapAt(20 + i * 7, 300);
        stepFrames(10);
    }
    EXPECT_EQ(eng().scenes().currentName(), "intro2");
    EXPECT_EQ(eng().scenes().lastRequested(), "intro2");
    EXPECT_EQ(startsOf("fall.wav").size(), 1u) << "the fall came on time";
}

TEST_F(Opening, AHeroOnABackSensorIsDrawnBehindTheTilesAndComesBackWhenHeLeavesIt) {
    MapFile camp = room("map_camp", 5, 5, 200, 200);
    camp.Layer1[12].PlayerStart = true;
    // A depth sensor across the hero's way down.
    camp.PhysicsLayer.push_back(paintedMarker(MarkerKind::Back, 262, 100, "back"));
    writeMap(camp);
    OpeningScene& s = enter();
    markBuilt();
    // He drops from y -155 to 245 and so crosses the sensor at 100. The fall begins only after
    // about 630 frames, hence the limit of 800.
    ASSERT_TRUE(runUntil([&] { return s.hero().contact == 1; }, 800));
    EXPECT_EQ(s.hero().sprite->parent(), s.tiles());
    // Leaving the sensor takes the contact count back to 0, and that is what returns him to the
    // front layer, before or at the landing.
    ASSERT_TRUE(runUntil([&] { return s.hero().contact == 0; }, 100));
    EXPECT_EQ(s.hero().sprite->parent(), s.front());
}

}  // namespace
