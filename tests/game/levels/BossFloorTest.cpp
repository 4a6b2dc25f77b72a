// The boss floors' shared frame, played in the real game scene by a small floor
// of the test's own: an intro of a dialogue, the walk-up and the title card, a
// fight that only counts its frames, and the frame's death, clear and return.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "game/core/Constants.h"
#include "game/core/sound/Music.h"
#include "game/levels/BossFloor.h"
#include "game/levels/PropBodies.h"
#include "tests/support/game/SceneEntryFixture.h"

namespace {

using namespace game;
using dctest::SceneEntryFixture;

// Screen y grows downwards, so "above" means a smaller y. From a start at 600 the boss stands at
// 600 - 200 = 400, and the walk-up ends at 600 - 140 = 460, leaving 60 points between hero and
// boss.
constexpr double kStartX = 400, kStartY = 600;
constexpr double kBossAbove = 200, kWalkUpTo = 140;

// The smallest script the frame can run: values() supplies the data, runStage() the three intro
// stages, phaseMachine() the fight. Everything else the tests observe is the frame's own
// behaviour.
class ProbeFloor : public BossFloor {
public:
    ProbeFloor() : BossFloor(values()) {}
    // Static because its result is passed to the base constructor, before any member of ProbeFloor
    // exists.
    static BossFloorValues values() {
        BossFloorValues v;
        v.music = "BGM/boss2.mp3";
        v.musicTag = "probeboss";
        v.spriteSet = "monster_dovuz";
        v.monsterEntry = 1;
        v.bossAbove = kBossAbove;
        v.body = staticBody({edges(-15, 15, -15, 15)});
        // staticBody() supplies only the shape here; the type is overridden, and the intro test
        // checks that the boss's body ends up Dynamic.
        v.body.type = engine::BodyType::Dynamic;
        v.walkUpTo = kWalkUpTo;
        v.title = "Probe the Tester";
        v.closingLines = {{"Hero", "That was odd."}, {"Hero", "Back to camp."}};
        // Runs on the player record when the tower is cleared; the death test reads this flag back
        // from the saved PlayerData.json.
        v.progress = [](PlayerDataRecord& p) { p.Dungeons[0].Clear = true; };
        return v;
    }
    // Only phaseMachine() raises this, so comparing two readings tells whether the fight ran in
    // between: 10 more after 10 frames of play, unchanged while paused or stopped.
    int fightFrames = 0;

protected:
    // Stage 1 must keep exactly two lines, since toTheFight() and the intro test both expect
    // tapAwayLines() to return 2. False is the answer for any stage without a script.
    bool runStage(int stage) override {
        switch (stage) {
            case 1: dialogueStage({{"Hero", "One."}, {"Hero", "Two."}}, "hide"); return true;
            case 2: walkUpStage(); return true;
            // The fight starts from the title card's callback, not from the stage itself, so
            // fighting() stays false while the card is on screen.
            case 3: titleCard([this] { fightStart(); }); return true;
        }
        return false;
    }
    void phaseMachine() override { ++fightFrames; }
};

class BossFloorTest : public SceneEntryFixture {
protected:
    void SetUp() override {
        SceneEntryFixture::SetUp();
        // A corridor 3 tiles wide and 12 long, entered at its bottom.
        MapFile m = room("map_floor1_5", 3, 12, kStartX - 31, kStartY - 31 * 11);
        // The room's corner is at (400 - 31, 600 - 341) = (369, 259). With tiles 31 points apart,
        // the middle column falls on x = 400 and the twelfth row on y = 600, so exactly one tile
        // matches and becomes the entry point.
        for (auto& t : m.Layer1)
            if (t.X == kStartX && t.Y == kStartY) t.PlayerStart = true;
        writeMap(m);
        // Needed by the way home: the death test ends with the hero on this map.
        writeMap(room("map_camp", 3, 3));
        // Registered under the name of the map written above, so entering that map builds a
        // ProbeFloor, which the cast in floor() relies on.
        LevelScripts().add("map_floor1_5", [] { return std::make_unique<ProbeFloor>(); });
    }
    GameScene& enterBossFloor() { return enterTower(TowerId::Genesis, 4, "map_floor1_5"); }
    ProbeFloor& floor() {
        auto* f = dynamic_cast<ProbeFloor*>(current().state().Level.get());
        EXPECT_NE(f, nullptr);
        return *f;
    }
    GameBoard& board() { return *current().layers().uiGroup; }
    engine::Sprite& hero() { return *current().hero().Object->sprite; }
    bool hudShown() { return current().hud().AttackButton->isVisible(); }
    // Plays the intro to the fight.
    void toTheFight() {
        enterBossFloor();
        // The dialogue opens a moment after entry, so the box has to be up before its lines can be
        // tapped away.
        ASSERT_TRUE(runUntil([&] { return TypeText().boxShown(); }, 30));
        ASSERT_EQ(tapAwayLines(), 2);
        ASSERT_TRUE(runUntil([&] { return floor().fighting(); }, 600));
        // One more frame lets the HUD come back and the first fight frame pass before a test takes
        // its readings.
        stepFrames(1);
    }
};

TEST_F(BossFloorTest, TheIntroHidesTheHudTalksWalksTheHeroUpShowsTheTitleAndStartsTheFight) {
    enterBossFloor();
    ProbeFloor& f = floor();
    EXPECT_EQ(MusicOn(1), "BGM/boss2.mp3");
    EXPECT_EQ(WorldState.WorldMusic, "probeboss");
    EXPECT_EQ(board().NoShadow, std::optional<bool>(true));
    ASSERT_NE(f.Boss, nullptr);
    auto boss = f.Boss->sprite;
    EXPECT_EQ(boss->parent(), hero().parent()) << "the boss lives in the hero's layer";
    EXPECT_FLOAT_EQ(boss->x(), kStartX);
    EXPECT_FLOAT_EQ(boss->y(), kStartY - kBossAbove);
    auto body = engine::Body::of(*boss);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->type(), engine::BodyType::Dynamic);
    auto owner = body->owner<MonsterState>();
    ASSERT_NE(owner, nullptr) << "the fight rules reach the boss through its body";
    EXPECT_TRUE(owner->isBoss);
    EXPECT_EQ(owner->Data.Name, "Dovuz");
    EXPECT_EQ(owner->Data.Hp, 300);
    EXPECT_EQ(hero().sequence(), "WalkUp");
    EXPECT_FALSE(hero().isPlaying());

    // 100 ms on the first stage talks, and the HUD goes for the whole intro.
    ASSERT_TRUE(runUntil([&] { return TypeText().boxShown(); }, 30));
    // The 100 ms delay plus a few frames: anything from 110 to 190 ms passes.
    EXPECT_NEAR(eng().nowMs(), 150, 40);
    EXPECT_FALSE(hudShown());
    EXPECT_EQ(TypeText().Text.size(), 2u);
    const float heroY = hero().y();
    stepFrames(120);
    EXPECT_FLOAT_EQ(hero().y(), heroY) << "nothing moves on until the lines are read";
    EXPECT_EQ(f.Stage, 1);

    ASSERT_EQ(tapAwayLines(), 2);
    ASSERT_TRUE(runUntil([&] { return f.Stage == 3; }, 600));
    // The hero moves in steps and may pass the mark slightly, so his y must lie above 450 and at
    // most at 460.
    EXPECT_LE(hero().y(), kStartY - kWalkUpTo);
    EXPECT_GT(hero().y(), kStartY - kWalkUpTo - 10);
    EXPECT_FALSE(hero().isPlaying());
    EXPECT_EQ(hero().frame(), 1);
    EXPECT_FALSE(hudShown());

    ASSERT_TRUE(runUntil([&] { return f.BossTitle != nullptr; }, 5));
    // Kept in a local so the card can still be asked whether it was removed once the fight has
    // begun.
    auto title = f.BossTitle;
    EXPECT_EQ(title->text(), "Probe the Tester");
    EXPECT_FLOAT_EQ(title->x(), static_cast<float>(W));
    EXPECT_FLOAT_EQ(title->y(), static_cast<float>(H - 60));
    const double shown = eng().nowMs();
    ASSERT_TRUE(runUntil([&] { return f.fighting(); }, 300));
    EXPECT_NEAR(eng().nowMs() - shown, 2500, 40) << "in 500 ms, held 1.5 s, out in 500 ms";
    EXPECT_TRUE(title->removed());
    EXPECT_FALSE(f.introRunning());
    EXPECT_EQ(board().SummonBoss, boss);
    stepFrames(1);
    EXPECT_TRUE(hudShown());
}

TEST_F(BossFloorTest, TheFightStandsStillWhilePlayIsPausedAndTicksTheBossEveryFrame) {
    toTheFight();
    ProbeFloor& f = floor();
    const int before = f.fightFrames;
    stepFrames(10);
    EXPECT_EQ(f.fightFrames, before + 10);
    EXPECT_EQ(board().DebuffCheck, f.Boss->sprite);
    board().mode = "Pause";
    stepFrames(10);
    EXPECT_EQ(f.fightFrames, before + 10);
    // Hit points gone behind a pause: the boss falls once play resumes.
    f.Boss->Data.Hp = -4;
    // The pause holds back the death check as well as the fight. The next frame in Action mode
    // finds -4 and ends the fight, just as exactly 0 does in the death test.
    stepFrames(5);
    EXPECT_TRUE(f.fighting());
    board().mode = "Action";
    stepFrames(1);
    EXPECT_FALSE(f.fighting());
}

TEST_F(BossFloorTest, TheDeathKeepsItsTimelineDropsTheLootOnceSavesTheTowerAndTapToReturnGoesHome) {
    toTheFight();
    ProbeFloor& f = floor();
    auto boss = f.Boss->sprite;
    // A plain rectangle in the effects layer, there to show that the boss's fall empties it.
    auto shot = engine::Rect::create(board().WorldSkill, 0, 0, 5, 5);
    f.Boss->Data.Hp = 0;
    stepFrames(1);
    // Taken after the frame that notices the death, so every time below counts from the fall.
    const double t0 = eng().nowMs();
    EXPECT_FALSE(f.fighting());
    EXPECT_TRUE(shot->removed()) << "the effects layer is emptied";
    EXPECT_TRUE(board().ClearMobs);
    EXPECT_FALSE(WorldState.WorldMusic.has_value());
    EXPECT_EQ(MusicOn(1), "");

    std::map<std::string, double> at;
    int explosions = 0, lootDrops = 0;
    engine::DisplayObjectPtr lastLoot;
    // Keeps only the first time something is seen; later frames leave the entry alone.
    auto note = [&](const std::string& what, bool happened) {
        if (happened && !at.count(what)) at[what] = eng().nowMs() - t0;
    };
    // 480 frames are 8 seconds, enough to pass the last expected event at about 6050 ms.
    for (int i = 0; i < 480; ++i) {
        stepFrames(1);
        note("quake", board().QuakeOn);
        note("hud hidden", !hudShown());
        explosions = std::max(explosions, board().WorldSkill->numChildren());
        note("explosion", board().WorldSkill->numChildren() > 0);
        note("mobs back", at.count("quake") && !board().ClearMobs);
        note("flash", f.flash != nullptr);
        // QuakeOn is also false before the quake begins, so its end counts only once the start has
        // been noted. "hud back" waits for "hud hidden" for the same reason.
        note("quake over", at.count("quake") && !board().QuakeOn);
        // Counts changes of the pointer, not frames: loot that stays on the floor counts once, and
        // a second drop would make it 2.
        if (board().LootDropped && board().LootDropped != lastLoot) ++lootDrops;
        lastLoot = board().LootDropped;
        note("loot", board().LootDropped != nullptr);
        note("boss gone", boss->removed());
        note("banner", f.banner() != nullptr);
        note("hud back", at.count("hud hidden") && hudShown());
        note("closing lines", !TypeText().Text.empty());
        note("tap to return", f.tapToReturn() != nullptr && f.tapToReturn()->alpha() > 0);
    }
    const double frame = 1000.0 / 60;
    // An event that was never noted reads as 0 from the map, which falls outside each of these
    // ranges and fails the check.
    EXPECT_NEAR(at["quake"], 100, 2 * frame);
    EXPECT_NEAR(at["explosion"], 300, 8 * frame) << "the first of 75 bursts, from 0.3 s";
    EXPECT_GT(explosions, 5);
    EXPECT_NEAR(at["flash"], 1600, 2 * frame);
    EXPECT_NEAR(at["mobs back"], 1600, 2 * frame);
    EXPECT_NEAR(at["quake over"], 1850, 3 * frame);
    EXPECT_NEAR(at["loot"], 2600, 2 * frame);
    EXPECT_EQ(lootDrops, 1);
    EXPECT_NEAR(at["boss gone"], 2800, 2 * frame);
    EXPECT_NEAR(at["banner"], 3050, 3 * frame);
    EXPECT_NEAR(at["hud back"], 3050, 3 * frame);
    EXPECT_NEAR(at["closing lines"], 5550, 4 * frame);
    EXPECT_NEAR(at["tap to return"], 6050, 4 * frame);
    EXPECT_EQ(board().WorldSkill->numChildren(), 0) << "every burst has faded and gone";
    EXPECT_EQ(docJson("PlayerData.json")["Dungeons"][0]["Clear"], true);
    EXPECT_FALSE(board().Return) << "only the player's tap sends the hero home";

    while (!TypeText().Text.empty()) tapAwayLines();
    auto tap = f.tapToReturn();
    // The loop noted the text as soon as it began to fade in; the tap waits until it is fully
    // shown.
    ASSERT_TRUE(runUntil([&] { return tap->alpha() == 1; }, 60));
    tapAt(static_cast<float>(W + 190), static_cast<float>(H - 100));
    EXPECT_TRUE(board().Return);
    // The camp gets a new board, so a pointer different from this one shows that the scene was
    // rebuilt.
    const GameBoardPtr floorBoard = current().layers().uiGroup;
    ASSERT_TRUE(runUntil([&] { return current().layers().uiGroup != floorBoard && current().initialized(); }, 200));
    EXPECT_EQ(WorldState.WorldMapName, "map_camp.json");
}

// Both calls are due after 500 ms and differ only in the last argument. The 41 frames stepped
// after the death last about 680 ms, so a call that has not run by then was cancelled, not merely
// late.
TEST_F(BossFloorTest, TheHerosDeathCancelsThePendingCallsThatAreNotExcludedAndStopsTheFight) {
    toTheFight();
    ProbeFloor& f = floor();
    bool plain = false, excluded = false;
    DelayCall(500, [&] { plain = true; });
    DelayCall(500, [&] { excluded = true; }, true);
    PlayerData.Hp = 0;
    stepFrames(1);
    EXPECT_FALSE(f.fighting());
    stepFrames(40);
    EXPECT_FALSE(plain);
    EXPECT_TRUE(excluded);
    const int frames = f.fightFrames;
    stepFrames(5);
    EXPECT_EQ(f.fightFrames, frames);
}

// Stage, mode and Blocking are first moved away from their resting values, so the checks after
// Unload() prove a reset and not an untouched default.
TEST_F(BossFloorTest, LeavingTheFloorStopsEverythingAndTheNextVisitStartsOver) {
    toTheFight();
    ProbeFloor& f = floor();
    auto shot = engine::Rect::create(board().WorldSkill, 0, 0, 5, 5);
    f.Stage = 7;
    board().mode = "Pause";
    current().hero().Object->Blocking = true;
    auto focus = current().hero().Object;
    f.Unload();
    EXPECT_FALSE(f.fighting());
    EXPECT_TRUE(shot->removed());
    EXPECT_EQ(f.Stage, 1);
    EXPECT_FALSE(f.Busy);
    EXPECT_TRUE(board().ClearMobs);
    EXPECT_TRUE(board().CheckScreen);
    EXPECT_EQ(board().mode, "Action");
    EXPECT_FALSE(focus->Blocking);
    EXPECT_FALSE(WorldState.WorldMusic.has_value());
    // The scene keeps running for these 30 frames, so an unchanged count shows that the unloaded
    // script no longer ticks.
    const int frames = f.fightFrames;
    stepFrames(30);
    EXPECT_EQ(f.fightFrames, frames);
}

}  // namespace
