// The race scene: what a course is built into, the start, the script, the run and
// the camera, the jump and its hold, and the blocks the runner meets.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "game/levels/LevelScripts.h"
#include "game/scenes/RaceRules.h"
#include "game/scenes/SideSceneTiles.h"
#include "tests/game/scenes/RaceFixture.h"

namespace {

using namespace game;
using scenes_test::RaceFixture;

// A script that records what the race hands it.
struct ProbeScript : LevelInfo {
    // Held here: a script outlives the test body, until the scene goes.
    static inline std::vector<std::string> calls;
    // Overwritten by each Initialize, so after several races it shows what the latest script was
    // given.
    static inline LevelArgs seen;
    static inline HeroFocusPtr hero;
    // The map name is what the title shows; the two lists are where common and rare chests draw
    // their items from.
    ProbeScript() {
        MapName = "Rerir I Challenge 1";
        ItemList = {"Potion", "Bocobo Feather"};
        RareItemList = {"Warrior Armor"};
    }
    void Initialize(const LevelArgs& a) override {
        seen = a;
        calls.push_back("Initialize");
    }
    void Update(const HeroFocusPtr& h) override {
        hero = h;
        calls.push_back("Update");
    }
    // Recorded so that a test can see the old script let go before the next one is initialized.
    void Unload() override { calls.push_back("Unload"); }
};

// Adds ways to look into a running race: blocks by kind or name, objects at a point, and the
// runner's position and speed. The runner's helpers go through race() on each call, so they keep
// working after a test enters another race.
class Race : public RaceFixture {
protected:
    void TearDown() override {
        // What a script kept goes before the engine does.
        ProbeScript::seen = {};
        ProbeScript::hero.reset();
        RaceFixture::TearDown();
    }
    // Blocks by kind.
    static int count(const RaceScene& r, RaceBlockKind kind) {
        int n = 0;
        for (const auto& b : r.blocks()) n += b->kind == kind;
        return n;
    }
    static RaceBlockPtr blockNamed(const RaceScene& r, const std::string& name) {
        for (const auto& b : r.blocks())
            if (b->Name == name) return b;
        // Null is a normal answer; tests also use it to show that a marker made no block.
        return nullptr;
    }
    // The objects of the tile layer at a point.
    static std::vector<engine::DisplayObjectPtr> tilesAt(const RaceScene& r, float x, float y) {
        std::vector<engine::DisplayObjectPtr> out;
        // Compares positions exactly, so a test must pass the very coordinates the map was given.
        // A drawn tile and the marker on it share a point, and both are returned.
        for (const auto& o : r.tiles()->children())
            if (o->x() == x && o->y() == y) out.push_back(o);
        return out;
    }
    float heroY() { return race().hero()->sprite->y(); }
    float heroX() { return race().hero()->sprite->x(); }
    // Positive is downwards on the screen, whichever way gravity points.
    float vy() { return race().hero()->body()->getLinearVelocity().y; }
    // Runs until the runner has come to rest (still for three frames running).
    void settle() {
        int still = 0;
        // A single frame at speed 0 is not rest, because the top of a jump shows one too; a moving
        // frame sets the count back to 0. A failed assertion here leaves this helper but not the
        // test that called it.
        ASSERT_TRUE(runUntil([&] { return (still = vy() == 0 ? still + 1 : 0) >= 3; }, 200));
    }
};

TEST_F(Race, EachChallengeHasItsBackdropBehindTheWorldAndTheInterface) {
    for (int k = 1; k <= 5; ++k) {
        RaceScene& r = enterRace("map_run_" + std::to_string(k));
        EXPECT_EQ(r.challenge(), k);
        ASSERT_TRUE(r.backdrop()->gradient());
        EXPECT_EQ(r.backdrop()->gradient()->top, RaceBackdropOf(k).top) << k;
        EXPECT_EQ(r.backdrop()->gradient()->bottom, RaceBackdropOf(k).bottom) << k;
        // It covers the bars of a wide screen too.
        EXPECT_GE(r.backdrop()->width(), 320 * 16 / 9.f);
        // Children draw in order, so these four indices fix the stacking: sky, scenery, world,
        // interface.
        ASSERT_EQ(r.view->numChildren(), 4);
        EXPECT_EQ(r.view->child(0), r.backdrop());
        // The course's own scenery on that sky, filling the screen.
        auto scenery = std::dynamic_pointer_cast<engine::Image>(r.view->child(1));
        ASSERT_TRUE(scenery) << k;
        EXPECT_EQ(scenery->path(), "GFX/Race/backdrop" + std::to_string(k) + ".png");
        EXPECT_EQ(scenery->x(), 240);
        EXPECT_EQ(scenery->y(), 160);
        EXPECT_EQ(r.view->child(2), r.world());
        EXPECT_EQ(r.view->child(3), r.ui());
        std::vector<std::string> layers;
        for (const auto& l : r.world()->children()) layers.push_back(l->name());
        EXPECT_EQ(layers, (std::vector<std::string>{"WorldBack", "WorldTiles", "WorldMiddle", "WorldFront"}));
        EXPECT_EQ(r.hero()->sprite->parent()->name(), "WorldFront");
        EXPECT_EQ(r.physics().gravity().y, 60);
        EXPECT_EQ(r.ui()->mode, "Action");
    }
    // The first course: its start tile, and the finish at its far end.
    RaceScene& r = enterRace("map_run_1");
    EXPECT_EQ(r.state().PstartX, 0);
    EXPECT_EQ(r.state().PstartY, 998);
    EXPECT_EQ(r.state().FinishX, 4123.f);
    EXPECT_EQ(count(r, RaceBlockKind::Win), 8);
}

TEST_F(Race, TheRunnerIsBuiltAtRestAboveTheStartWithFullHitPoints) {
    // Low hit points going in show that entering a race refills them to the maximum.
    PlayerData.MaxHp = 40;
    PlayerData.Hp = 3;
    writeMap(flatCourse("map_run_9", 20));
    RaceScene& r = enterRace("map_run_9");
    EXPECT_EQ(PlayerData.Hp, 40);
    const auto& s = r.hero()->sprite;
    EXPECT_FLOAT_EQ(s->x(), 62);
    // One step under gravity 60 moves him about one point, which the tolerance of 1.5 allows for.
    EXPECT_NEAR(s->y(), kGroundY - 31 - 17, 1.5) << "built 17 points above the start tile (one step of falling since)";
    EXPECT_EQ(s->sequence(), "WalkDown");
    EXPECT_EQ(s->frame(), 1);
    EXPECT_FALSE(s->isPlaying());
    auto body = r.hero()->body();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->type(), engine::BodyType::Dynamic);
    EXPECT_TRUE(body->isFixedRotation());
    // A mass of 0.25 at density 1 means 30 points are half a metre. The speeds in points a second
    // that the jump tests expect rest on this scale and this mass.
    EXPECT_FLOAT_EQ(body->mass(), 0.25f) << "30 x 30 points at density 1";
    EXPECT_EQ(body->linearDamping(), 0);
    // The camera puts him at the screen's centre.
    EXPECT_FLOAT_EQ(r.world()->x() + s->x(), 240);
    EXPECT_NEAR(r.world()->y() + s->y(), 160, 1.5);
    // The start tile is drawn see-through.
    auto start = tilesAt(r, 62, static_cast<float>(kGroundY - 31));
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0]->alpha(), 0);
}

TEST_F(Race, EveryMarkerBecomesItsSolidBlockOrNothing) {
    MapFile m = flatCourse("map_run_9", 4);
    // The returned reference points into PhysicsLayer, and a later add may move the records.
    // Finish with one marker before adding the next, as is done with "opened" and "odd" below.
    auto add = [&](MarkerKind kind, double x, const std::string& name) -> PhysicsRecord& {
        m.PhysicsLayer.push_back(paintedMarker(kind, x, 100, name));
        return m.PhysicsLayer.back();
    };
    add(MarkerKind::Front2, 300, "fall");
    // Two finishes, so that the last check can tell which one is kept: x 400 and not 500.
    add(MarkerKind::Front3, 400, "finish_first");
    add(MarkerKind::Front3, 500, "finish_second");
    add(MarkerKind::Back, 600, "gravity");
    add(MarkerKind::Death, 700, "blinker");
    add(MarkerKind::Grass, 800, "grass_marker");
    add(MarkerKind::Chest, 900, "chest_marker");
    setGrassLoot(add(MarkerKind::Front, 1000, "tuft"));
    setOneTimeLoot(add(MarkerKind::Front, 1100, "closed"), "Potion");
    PhysicsRecord& opened = add(MarkerKind::Front, 1200, "opened");
    setOneTimeLoot(opened, "Potion");
    // A chest already looted is still an obstacle; it merely shows the open picture.
    opened.Looted = true;
    PhysicsRecord& odd = add(MarkerKind::Front, 1300, "odd_loot");
    odd.Event = MarkerEvent::Loot;
    // A loot kind the game does not know, kept as plain text. Such a marker gives no block at all.
    odd.LootType = CodedText<LootKind>(std::string("Treasure"));
    // In a race a door marker is just an unseen wall.
    setMapChange(add(MarkerKind::Front, 1400, "door"), "map_a1_1");
    writeMap(m);
    RaceScene& r = enterRace("map_run_9");

    struct Want {
        const char* name;
        RaceBlockKind kind;
        bool visible;
        const char* image;
    };
    // Being seen and being solid are separate: plain markers are hidden yet still stop the runner,
    // while tufts and chests are drawn.
    for (const Want& w : {Want{"marker_0", RaceBlockKind::Wall, false, "GFX/front.png"},
                          Want{"fall", RaceBlockKind::Fall, false, "GFX/front.png"},
                          Want{"finish_first", RaceBlockKind::Win, false, "GFX/front3.png"},
                          Want{"gravity", RaceBlockKind::Gravity, false, "GFX/back.png"},
                          Want{"blinker", RaceBlockKind::Blinker, false, "GFX/death.png"},
                          Want{"tuft", RaceBlockKind::Wall, true, ""},
                          Want{"closed", RaceBlockKind::Wall, true, "GFX/chest.png"},
                          Want{"opened", RaceBlockKind::Wall, true, "GFX/chestopen.png"},
                          Want{"door", RaceBlockKind::Wall, false, "GFX/front.png"}}) {
        RaceBlockPtr b = blockNamed(r, w.name);
        ASSERT_TRUE(b) << w.name;
        EXPECT_EQ(b->kind, w.kind) << w.name;
        // The block holds its display object weakly, so the lock succeeds only while something
        // else, here the tile layer, keeps the object alive.
        auto obj = b->object.lock();
        ASSERT_TRUE(obj);
        EXPECT_EQ(obj->parent(), r.tiles()) << w.name;
        EXPECT_EQ(obj->isVisible(), w.visible) << w.name;
        if (auto img = std::dynamic_pointer_cast<engine::Image>(obj)) EXPECT_EQ(img->path(), w.image) << w.name;
        auto body = engine::Body::of(*obj);
        ASSERT_TRUE(body) << w.name;
        EXPECT_EQ(body->type(), engine::BodyType::Static);
        EXPECT_FALSE(body->isSensor()) << w.name << ": the runner stands on every block";
        // The way back from a body to its block, which has to lead to the very block in the list.
        EXPECT_EQ(body->owner<RaceBlock>(), b);
    }
    EXPECT_EQ(blockNamed(r, "tuft")->LootType, LootKind::Grass);
    EXPECT_EQ(blockNamed(r, "closed")->LootItem, "Potion");
    for (const char* none : {"grass_marker", "chest_marker", "odd_loot"}) EXPECT_FALSE(blockNamed(r, none)) << none;
    EXPECT_EQ(std::string(RaceBlockType(RaceBlockKind::Win)), "WIN");
    // The walk runs last to first: the finish is the list's first.
    EXPECT_EQ(r.state().FinishX, 400.f);
}

TEST_F(Race, RandomSpotsHoldARareChestRarelyAChestSometimesAndMostlyNothing) {
    struct Case {
        long long r;
        RaceCourse::ChestRoll roll;
    };
    // The roll runs from 1 to 10000. 1 to 50 is a rare chest (50 in 10000, 0.5 %), 51 to 300 a
    // common one (250, 2.5 %), and the cases sit on both sides of each limit.
    for (const Case& c : {Case{1, RaceCourse::ChestRoll::Rare}, Case{50, RaceCourse::ChestRoll::Rare},
                          Case{51, RaceCourse::ChestRoll::Common}, Case{300, RaceCourse::ChestRoll::Common},
                          Case{301, RaceCourse::ChestRoll::Nothing}, Case{10000, RaceCourse::ChestRoll::Nothing}})
        EXPECT_EQ(RaceCourse::chestRoll(c.r), c.roll) << c.r;

    // The list is static and still holds the calls of earlier tests.
    ProbeScript::calls.clear();
    // The script has to be registered before the race is entered, since the chests get their items
    // from its lists.
    LevelScripts().add("map_run_9", [] { return std::make_unique<ProbeScript>(); });
    MapFile m = flatCourse("map_run_9", 4);
    for (int i = 0; i < 2000; ++i) {
        m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Front, 31.0 * i, 0, "spot_" + std::to_string(i)));
        setRandomLoot(m.PhysicsLayer.back());
    }
    writeMap(m);
    RaceScene& r = enterRace("map_run_9");
    int rare = 0, common = 0;
    for (const auto& b : r.blocks()) {
        // Skips the four ground markers, which carry no random loot.
        if (b->LootType != LootKind::Random) continue;
        auto img = std::dynamic_pointer_cast<engine::Image>(b->object.lock());
        ASSERT_TRUE(img);
        if (b->ChestType == "2") {
            ++rare;
            EXPECT_EQ(b->LootItem, "Warrior Armor");
            EXPECT_EQ(img->path(), "GFX/chest2.png");
        } else {
            ++common;
            EXPECT_EQ(b->ChestType, "1");
            EXPECT_TRUE(b->LootItem == "Potion" || b->LootItem == "Bocobo Feather") << b->LootItem;
            EXPECT_EQ(img->path(), "GFX/chest.png");
        }
    }
    // 0.5 % and 2.5 % of 2000 spots, give or take.
    EXPECT_GE(rare, 2);
    EXPECT_LE(rare, 25);
    EXPECT_GE(common, 30);
    EXPECT_LE(common, 75);
    EXPECT_EQ(count(r, RaceBlockKind::Wall), 4 + rare + common) << "an empty spot is no obstacle either";
}

TEST_F(Race, ANameTheItemDatabaseLacksGivesNoChest) {
    struct Unknown : ProbeScript {
        // Runs after ProbeScript's constructor and so replaces both of its lists.
        Unknown() { ItemList = RareItemList = {"No Such Thing"}; }
    };
    ProbeScript::calls.clear();
    LevelScripts().add("map_run_9", [] { return std::make_unique<Unknown>(); });
    MapFile m = flatCourse("map_run_9", 4);
    // At 3 % a spot, 500 spots would give about 15 chests. With the names unknown, just the four
    // ground blocks may remain.
    for (int i = 0; i < 500; ++i) {
        m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Front, 31.0 * i, 0, "spot_" + std::to_string(i)));
        setRandomLoot(m.PhysicsLayer.back());
    }
    writeMap(m);
    EXPECT_EQ(count(enterRace("map_run_9"), RaceBlockKind::Wall), 4);
}

TEST_F(Race, TheStartIsThePlayerStartTileElseTheMiddleTileElseTheTopmostObject) {
    // The x doubles as the tile's number, so the start's x says which tile was chosen.
    auto tile = [](double x, const std::string& name) {
        return paintedTile(1, x, 50, MapLayer::Layer1, 1, name);
    };
    // All three layers are one group here, since only the start point matters and not where the
    // tiles go.
    auto startOf = [&](std::vector<TileRecord> list, TileWalk walk) {
        auto layer = engine::Group::create(stage());
        StartPoint start;
        PlaceTiles(list, {layer, layer, layer}, walk, start, HidePlayerStart::No);
        return start.point ? std::optional<float>(start.point->x) : std::nullopt;
    };
    std::vector<TileRecord> five = {tile(1, "a"), tile(2, "b"), tile(3, "c"), tile(4, "d"), tile(5, "e")};
    EXPECT_EQ(startOf(five, TileWalk::LastToFirst), 3.f) << "the third of five, halves up";
    // Half of five rounds up to the third tile, half of four is the second. The direction of the
    // walk makes no difference to which record is the middle one.
    std::vector<TileRecord> four(five.begin(), five.begin() + 4);
    EXPECT_EQ(startOf(four, TileWalk::LastToFirst), 2.f);
    EXPECT_EQ(startOf(four, TileWalk::FirstToLast), 2.f);
    // Walking last to first, this tile comes after the middle one has been met, so it has to
    // replace a start already chosen.
    five[0].PlayerStart = true;
    EXPECT_EQ(startOf(five, TileWalk::LastToFirst), 1.f) << "a start tile wins whatever came before";
    EXPECT_EQ(startOf(five, TileWalk::FirstToLast), 1.f);
    std::vector<TileRecord> odd = four;
    // This is the second of four, the middle record. No neighbour is taken in its place, so there
    // is no start.
    odd[1].Sheet = "OtherSheet";
    EXPECT_EQ(startOf(odd, TileWalk::LastToFirst), std::nullopt) << "a middle record of another sheet counts for nothing";
    EXPECT_EQ(startOf({}, TileWalk::LastToFirst), std::nullopt);

    // No tile at all: the topmost object of the tile layer, the list's first marker.
    MapFile m = newMap("map_run_9");
    // The markers stand at x 100, 131 and 162. Placed last to first, the one at 100 is put in last
    // and lies on top.
    for (int i = 0; i < 3; ++i)
        m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Front, 100.0 + 31 * i, 300, "m" + std::to_string(i)));
    writeMap(m);
    RaceScene& r = enterRace("map_run_9");
    EXPECT_EQ(r.state().PstartX, 100);
    EXPECT_EQ(r.state().PstartY, 300);
}

TEST_F(Race, AMissingOrUnreadableCourseGoesBackToTheCamp) {
    writeMap(room("map_camp", 3, 3));
    // map_run_7 is not written here at all, while map_run_8 is valid JSON but an array where a map
    // has to be an object.
    ASSERT_TRUE(saveMap(nlohmann::json::array({1, 2}), "map_run_8.json"));
    for (const char* name : {"map_run_7", "map_run_8"}) {
        engine::Log::clear();
        // The second round starts from the camp the first one went to, and that change of scene
        // must be over before another is asked for.
        ASSERT_TRUE(runUntil([&] { return !eng().scenes().transitioning(); }, 60));
        WorldState.setCampKinds();
        // Music left over from a race, which the way back has to clear.
        WorldState.WorldMusic = "Race";
        setMap(name);
        eng().scenes().gotoScene("run");
        stepFrames(1);
        // One frame in, the request has been made but the change may still be running; the wait
        // further down checks that the camp is really reached.
        EXPECT_EQ(eng().scenes().lastRequested(), "game") << name;
        EXPECT_EQ(WorldState.WorldMapName, "map_camp.json");
        EXPECT_TRUE(WorldState.WorldMap.is_object());
        EXPECT_FALSE(WorldState.WorldMusic) << "the camp starts its own music";
        EXPECT_EQ(logCount(std::string("race map ") + name + ".json"), 1) << name;
        EXPECT_EQ(logCount("back to the camp"), 1);
        runUntil([&] { return eng().scenes().currentName() == "game"; }, 60);
        EXPECT_EQ(eng().scenes().currentName(), "game");
    }
}

TEST_F(Race, ACourseWithoutAScriptRunsWithoutOneAndAScriptIsHandedTheLayersAndTheRunner) {
    writeMap(flatCourse("map_run_9", 30));
    RaceScene& plain = enterRace("map_run_9");
    EXPECT_FALSE(plain.state().Level);
    EXPECT_FALSE(plain.title());
    EXPECT_EQ(logCount("race map map_run_9 has no level script"), 1);
    EXPECT_TRUE(plain.running());

    ProbeScript::calls.clear();
    LevelScripts().add("map_run_9", [] { return std::make_unique<ProbeScript>(); });
    // The title depends on this property, which holds text and not a boolean.
    propertyBag.setProperty("Tutorial", "false");
    RaceScene& r = enterRace("map_run_9");
    // Entering already runs a first frame, hence one Update after Initialize.
    EXPECT_EQ(ProbeScript::calls, (std::vector<std::string>{"Initialize", "Update"}));
    // This refers to the static record, so the checks must come before the next race overwrites
    // it.
    const LevelArgs& a = ProbeScript::seen;
    EXPECT_EQ(a.World, r.world());
    EXPECT_EQ(a.PstartX, 62);
    EXPECT_EQ(a.PstartY, kGroundY - 31);
    EXPECT_EQ(a.WorldBack, r.world()->child(0));
    EXPECT_EQ(a.uiGroup, r.ui());
    EXPECT_EQ(a.WorldTiles, r.tiles());
    EXPECT_EQ(a.WorldMiddle, r.world()->child(2));
    EXPECT_EQ(a.WorldFront, r.world()->child(3));
    EXPECT_EQ(ProbeScript::hero, r.hero());
    ASSERT_TRUE(r.title());
    EXPECT_EQ(r.title()->text(), "Rerir I Challenge 1");
    stepFrames(120);
    EXPECT_EQ(r.title()->alpha(), 0) << "before the arrival tutorial the title stays hidden";

    // Once the tutorial is over the title comes and goes.
    propertyBag.setProperty("Tutorial", "true");
    RaceScene& shown = enterRace("map_run_9");
    EXPECT_EQ(ProbeScript::calls, (std::vector<std::string>{"Initialize", "Update", "Unload", "Initialize", "Update"}))
        << "a race left by any way lets its script go";
    // Keeps the title alive, so that it can still be asked whether it was removed.
    auto title = shown.title();
    stepFrames(90);  // 500 ms, then 700 ms of fading in
    EXPECT_EQ(title->alpha(), 1);
    // 240 frames in all, four seconds: the title is already fading. The next 60 frames take it
    // past its end.
    stepFrames(150);
    EXPECT_LT(title->alpha(), 1);
    stepFrames(60);
    EXPECT_TRUE(title->removed());
}

TEST_F(Race, TheRunnerWaitsASecondThenRunsFivePointsAFrameWithTheCameraOnHim) {
    writeMap(flatCourse("map_run_9", 60));
    RaceScene& r = enterRace("map_run_9");
    // 40 frames are two thirds of a second, still inside the wait.
    stepFrames(40);
    EXPECT_FALSE(r.state().RunStarted);
    EXPECT_FLOAT_EQ(heroX(), 62) << "no running before the second is up";
    ASSERT_TRUE(runUntil([&] { return r.state().RunStarted; }, 30));
    const float x0 = heroX();
    stepFrames(10);
    EXPECT_NEAR(heroX(), x0 + 50, 0.01);
    EXPECT_EQ(r.hero()->sprite->sequence(), "WalkRight");
    EXPECT_TRUE(r.hero()->sprite->isPlaying());
    // The runner moves 5 points a frame, so a camera one frame behind is off by 5; the rest is
    // margin.
    EXPECT_NEAR(r.world()->x() + heroX(), 240, 5.5) << "the camera follows, a frame behind at most";
    EXPECT_NEAR(r.world()->y() + heroY(), 160, 1);
}

TEST_F(Race, ATouchInTheFirstSecondJumpsOnTheSpotAndOneWhileFallingDoesNothing) {
    writeMap(flatCourse("map_run_9", 60));
    RaceScene& r = enterRace("map_run_9");
    settle();
    // The two touches in this test are at opposite corners, as where the screen is touched does
    // not matter.
    touch(engine::TouchPhase::Began, 400, 50);
    stepFrames(1);
    EXPECT_TRUE(r.holding());
    EXPECT_EQ(played("jump.wav"), 1);
    // The jump gives 600 upwards; gravity takes 60 in the first frame and the hold gives 40 back,
    // which leaves about 580.
    EXPECT_LT(vy(), -500);
    touch(engine::TouchPhase::Ended, 400, 50);
    stepFrames(1);
    EXPECT_FALSE(r.holding());
    // By now he falls faster than any speed that passes for rest, so the next touch has to be
    // refused.
    ASSERT_TRUE(runUntil([&] { return vy() > 60; }, 60));
    EXPECT_FLOAT_EQ(heroX(), 62) << "straight up and down";
    touch(engine::TouchPhase::Began, 100, 300);
    stepFrames(1);
    EXPECT_FALSE(r.holding());
    EXPECT_EQ(played("jump.wav"), 1);
    EXPECT_GT(vy(), 0);
    touch(engine::TouchPhase::Ended, 100, 300);
    stepFrames(1);
}

TEST_F(Race, HoldingPushesForTwentyFourFramesAndLettingGoEarlyJumpsLower) {
    writeMap(flatCourse("map_run_9", 60));
    // Each call enters the race afresh, so the three jumps start from the same spot and their
    // heights can be compared. The top is the smallest y seen, and the result is its distance
    // above the resting height.
    auto apexAfterHolding = [&](int frames) {
        RaceScene& r = enterRace("map_run_9");
        settle();
        touch(engine::TouchPhase::Began, 240, 160);
        float top = heroY();
        for (int i = 0; i < frames; ++i) {
            stepFrames(1);
            top = std::min(top, heroY());
        }
        touch(engine::TouchPhase::Ended, 240, 160);
        // Read before another frame runs, so it is the count of the frames held.
        const int pressed = r.state().Press;
        // 80 more frames carry the runner past the top, even after a whole hold.
        for (int i = 0; i < 80; ++i) {
            stepFrames(1);
            top = std::min(top, heroY());
        }
        return std::make_pair(pressed, kRestY - top);
    };
    const auto [tapPress, tap] = apexAfterHolding(1);
    const auto [shortPress, shortHold] = apexAfterHolding(5);
    const auto [fullPress, full] = apexAfterHolding(60);
    EXPECT_EQ(tapPress, 1);
    EXPECT_EQ(shortPress, 5);
    EXPECT_EQ(fullPress, 60) << "the count goes on, the push does not";
    EXPECT_LT(tap, shortHold);
    EXPECT_LT(shortHold, full);
    // 600 points a second up at the touch (150 N on 0.25 kg for a sixtieth of a
    // second), 60 down each frame from gravity, of which a held frame takes 40 back:
    // 580 + 520 + ... + 40 sixtieths of a point for a tap, 140 points over the 24
    // frames of a whole hold and one more after (and the skin the runner rests in).
    EXPECT_NEAR(tap, 51.7 + 0.9, 0.2);
    // Held frames go 580, 560 and so on down to 120, in sum 8400 sixtieths or 140 points. The
    // first frame without a push runs at 60 and adds the last point.
    EXPECT_NEAR(full, 141 + 0.9, 0.2);
}

TEST_F(Race, AGravityBlockTurnsGravityOverOnceAndJumpsGoTheOldWayUntilTheFlagTurns) {
    // The runner lands on two gravity blocks at once.
    MapFile m = flatCourse("map_run_9", 6, 77.5);
    setMarker(m, 2, MarkerKind::Back);
    setMarker(m, 3, MarkerKind::Back);
    // A roof five blocks above the ground catches the runner once gravity points up; without it he
    // would fall out of the course.
    for (int i = 0; i < 6; ++i) m.PhysicsLayer.push_back(paintedMarker(MarkerKind::Front, 31.0 * i, kGroundY - 31 * 5, "roof_" + std::to_string(i)));
    writeMap(m);
    RaceScene& r = enterRace("map_run_9");
    ASSERT_TRUE(runUntil([&] { return r.physics().gravity().y < 0; }, 30));
    EXPECT_EQ(r.physics().gravity().y, -60);
    EXPECT_EQ(r.hero()->sprite->yScale(), -1) << "drawn upside down";
    EXPECT_TRUE(r.state().GravityDown) << "the flag turns 300 ms later";
    ASSERT_TRUE(runUntil([&] { return !r.state().GravityDown; }, 30));
    // Half a second more gives the second block time to act. Had each block turned gravity, it
    // would be back at 60.
    stepFrames(30);
    EXPECT_EQ(r.physics().gravity().y, -60) << "two blocks turn it once";
    EXPECT_FALSE(r.state().GravityDown);
    // Resting on the roof now, a jump pushes down, away from it.
    settle();
    EXPECT_LT(heroY(), 200);
    touch(engine::TouchPhase::Began, 240, 160);
    stepFrames(1);
    // With the flag turned, the jump force is positive and pushes him down the screen, off the
    // roof.
    EXPECT_GT(vy(), 500);
    touch(engine::TouchPhase::Ended, 240, 160);
    stepFrames(1);
}

TEST_F(Race, ACrumblingBlockDropsItsTileAndLetsTheRunnerThrough) {
    MapFile m = flatCourse("map_run_9", 12);
    setMarker(m, 8, MarkerKind::Front2);
    writeMap(m);
    RaceScene& r = enterRace("map_run_9");
    RaceBlockPtr fall = blockNamed(r, "marker_8");
    ASSERT_TRUE(fall);
    // Taken before the run, while tile and marker are both still there.
    auto tiles = tilesAt(r, 31 * 8, static_cast<float>(kGroundY));
    ASSERT_EQ(tiles.size(), 2u) << "the tile drawn there and the marker";
    // The marker is the block's own object, so the other one is the drawn tile. It is held here to
    // be checked after the block has gone.
    engine::DisplayObjectPtr tile = tiles[0] == fall->object.lock() ? tiles[1] : tiles[0];
    ASSERT_TRUE(runUntil([&] { return fall->crumbling; }, 200));
    EXPECT_EQ(played("battle_takedmg.wav"), 1);
    stepFrames(1);
    // Either answer will do: the object may be freed already, or be taken off the stage while
    // something still holds it.
    EXPECT_TRUE(fall->object.expired() || fall->object.lock()->removed()) << "gone 2 ms after the contact";
    // 24 frames are 400 ms, enough for the tile to finish its drop of 40 points, its turn and its
    // fade.
    stepFrames(24);
    EXPECT_FLOAT_EQ(tile->y(), static_cast<float>(kGroundY) + 40);
    EXPECT_FLOAT_EQ(tile->rotation(), 100);
    EXPECT_EQ(tile->alpha(), 0);
    // 100 points below the ground is well inside the 600 a runner may fall, so the run is not yet
    // lost when this is checked.
    ASSERT_TRUE(runUntil([&] { return heroY() > kGroundY + 100; }, 60)) << "through the gap";
}

TEST_F(Race, ABlinkerFadesTheTilesUnderItAndStaysSolid) {
    MapFile m = flatCourse("map_run_9", 12);
    setMarker(m, 5, MarkerKind::Death);
    writeMap(m);
    RaceScene& r = enterRace("map_run_9");
    // The list includes the hidden marker itself, and it has to fade along with the tile.
    auto tiles = tilesAt(r, 31 * 5, static_cast<float>(kGroundY));
    // 20 points past the block's centre is beyond its half width of 15.5, so he has crossed the
    // middle and the edge.
    ASSERT_TRUE(runUntil([&] { return heroX() > 31 * 5 + 20; }, 200));
    for (const auto& t : tiles) EXPECT_FLOAT_EQ(t->alpha(), 0.1f);
    EXPECT_NEAR(heroY(), kRestY, 1.5) << "the runner ran on over it";
    // Unlike a crumbling block, a blinker keeps its object, and with it the ground for the runner.
    EXPECT_FALSE(blockNamed(r, "marker_5")->object.lock()->removed());
}

}  // namespace
