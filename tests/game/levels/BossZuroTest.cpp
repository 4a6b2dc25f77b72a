// The third tower's boss floor on its real map: the falling light, the intro with
// the demon's end, her descent and the long talk, the teleport before every
// attack, each attack's shots and timings from its draw, the breaks of the holy
// rain and the heal channel, the whole fight won through the damage path, and the
// hero's death ending at the camp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "game/combat/HeroActions.h"
#include "game/combat/HitObjects.h"
#include "game/combat/MonsterRoster.h"
#include "game/core/Constants.h"
#include "game/core/sound/Music.h"
#include "game/levels/BossZuro.h"
#include "game/scene/HudWidgets.h"
#include "tests/game/levels/BossMapFixture.h"

namespace {

using namespace game;

// One frame at 60 a second, about 16.7 ms. The time tolerances are multiples of it, so 3 * kFrame
// allows 50 ms, while the limits given to runUntil count frames.
constexpr double kFrame = 1000.0 / 60;
// From the fight's first frame to the first draw: the transform (900 ms), the
// glide that stays put (250 ms), the pause before the draw (1500 ms).
constexpr double kFirstDrawMs = 2650;

// Adds to the shared boss-map fixture the save state this floor expects and shortcuts to the
// hero's start point, the named effects and a blow on the boss. The helpers read the current scene
// afresh on each call, so a test must have entered the floor before it uses them.
class BossZuroTest : public levels_test::BossMapFixture<BossZuro> {
protected:
    BossZuroTest() : BossMapFixture(TowerId::Nightfall, "map_tower3_boss") {}
    // The base set-up goes first, so the values written here stand over whatever it leaves in
    // PlayerData.
    void SetUp() override {
        BossMapFixture::SetUp();
        // The first visit of the tower's top: the third tower is open, the compass off.
        PlayerData.Dungeons[2].CanEnter = true;
        PlayerData.CompassUnlocked = true;
        // Off on purpose: the intro test expects the compass to be on after entry, which proves
        // something only if it started off.
        PlayerData.Compass = false;
    }
    // Reads the start point without a check, so it is valid only once the floor has been built and
    // the point set.
    double startX() { return *current().state().PstartX; }
    double startY() { return *current().state().PstartY; }
    // Finds the first child of the effects layer with this name, or null if there is none. Effects
    // leave the layer when they end, so a test that follows one keeps the returned pointer instead
    // of asking again.
    engine::DisplayObjectPtr named(const char* name) {
        const auto& layer = board().WorldSkill;
        for (int i = 0; i < layer->numChildren(); ++i)
            if (layer->child(i)->name() == name) return layer->child(i);
        return nullptr;
    }
    // The hero's real hit on her: the monsters' damage path, as a swing's contact resolves it.
    void hitHer(double dmg = 500) {
        // A blow that brings no result is reported here. ASSERT leaves only this helper, so the
        // calling test runs on after a failure.
        ASSERT_TRUE(current().monsters().damage(floor().Boss, std::nullopt, true, dmg).has_value());
    }
    // The attack button stands for the whole set of controls.
    bool hudShown() { return current().hud().AttackButton->isVisible(); }
};

// Follows the intro through its stages in order. Each wait starts from the state the one before it
// left, so the steps cannot be rearranged, and every dialogue must be tapped away before the next
// stage can come.
TEST_F(BossZuroTest, TheIntroBurnsTheDemonBringsHerDownTalksAndEndsInTheFight) {
    enterBossFloor();
    BossZuro& f = floor();
    EXPECT_EQ(MusicOn(1), "BGM/cave.mp3");
    EXPECT_EQ(MusicOn(2), "BGM/windy2.mp3");
    EXPECT_EQ(MusicOn(3), "BGM/windy2.mp3");
    EXPECT_EQ(WorldState.WorldMusic, "floor3boss");
    EXPECT_TRUE(PlayerData.Compass) << "the faerie hovers by the hero through the intro";
    ASSERT_NE(f.Boss, nullptr);
    const auto boss = f.Boss->sprite;
    EXPECT_EQ(f.Boss->Data.Name, "Zuro");
    EXPECT_EQ(f.Boss->Data.Hp, 20000);
    // y grows downwards, so she waits 1000 points above the start and the demon 560 above it. The
    // hero later stops about 460 above, which leaves some 100 points between him and the demon.
    EXPECT_FLOAT_EQ(boss->y(), startY() - 1000);
    EXPECT_EQ(boss->sequence(), "WalkDown");
    const auto demon = f.Mob();
    ASSERT_NE(demon, nullptr);
    EXPECT_FLOAT_EQ(demon->x(), startX());
    EXPECT_FLOAT_EQ(demon->y(), startY() - 560);
    EXPECT_EQ(demon->parent(), hero().parent());
    // Without a body the demon takes part in no collision; he is there for the scene only.
    EXPECT_EQ(engine::Body::of(*demon), nullptr);

    // Stage by stage: the lines each dialogue shows (the faerie's chimes are not shown).
    ASSERT_TRUE(runUntil([&] { return TypeText().boxShown(); }, 30));
    EXPECT_FALSE(hudShown());
    ASSERT_NE(current().hud().Violet, nullptr);
    EXPECT_TRUE(current().hud().Violet->isVisible()) << "the faerie stays";
    EXPECT_EQ(current().hud().Violet->parent(), board().WorldSkill) << "by the hero";
    EXPECT_EQ(tapAwayLines(), 7);
    ASSERT_TRUE(runUntil([&] { return f.Stage == 3; }, 900));
    EXPECT_LE(hero().y(), startY() - 460);
    // The window lets him pass the 460-point mark by less than 10 points, room for the last step
    // of his walk.
    EXPECT_GT(hero().y(), startY() - 470);
    ASSERT_TRUE(runUntil([&] { return TypeText().boxShown(); }, 30));
    EXPECT_EQ(tapAwayLines(), 5);

    // Stage 4: a dodge to the left, the beam on the demon.
    ASSERT_TRUE(runUntil([&] { return f.Blast != nullptr; }, 30));
    // Kept in a local so that its removal can be followed through this pointer, whatever the floor
    // does with Blast.
    const auto beam = f.Blast;
    // The beam stands at the start's x, where the demon is, so the 50 points to the left are what
    // takes the hero out of it.
    EXPECT_NEAR(hero().x(), startX() - 50, 0.5);
    EXPECT_FLOAT_EQ(beam->x(), startX());
    EXPECT_EQ(beam->parent(), board().WorldSkill);
    EXPECT_EQ(engine::Body::of(*beam), nullptr) << "the intro's beam hurts nobody";
    EXPECT_TRUE(board().QuakeOn);
    // Eight frames are about 133 ms, enough for the beam to have reached its full width.
    stepFrames(8);
    EXPECT_FLOAT_EQ(beam->xScale(), 1.75f);
    ASSERT_NE(f.flash, nullptr);
    ASSERT_TRUE(runUntil([&] { return beam->removed(); }, 60));
    // Both times below count from the beam's end: the demon goes at 500 ms and the talk opens at
    // 700, that is 200 ms after he has gone.
    const double faded = eng().nowMs();
    ASSERT_TRUE(runUntil([&] { return demon->removed(); }, 40));
    EXPECT_NEAR(eng().nowMs() - faded, 500, 2 * kFrame);
    ASSERT_TRUE(runUntil([&] { return TypeText().boxShown(); }, 60));
    EXPECT_NEAR(eng().nowMs() - faded, 700, 3 * kFrame);
    EXPECT_EQ(tapAwayLines(), 2);

    // Stage 5: she comes down from 150 to 80 points above the hero in 2.2 s, then talks.
    ASSERT_TRUE(runUntil([&] { return f.Stage == 5; }, 5));
    // One frame lets the descent set her place before it is read. She covers 70 points in 2200 ms,
    // about half a point a frame, so the tolerance of 2 covers the movement already made.
    stepFrames(1);
    const double descent = eng().nowMs();
    EXPECT_EQ(boss->parent(), hero().parent());
    EXPECT_FLOAT_EQ(boss->x(), hero().x());
    EXPECT_NEAR(boss->y(), hero().y() - 150, 2);
    ASSERT_TRUE(runUntil([&] { return TypeText().boxShown(); }, 200));
    EXPECT_NEAR(eng().nowMs() - descent, 2200, 3 * kFrame);
    EXPECT_NEAR(boss->y(), hero().y() - 80, 1);
    EXPECT_FALSE(boss->isPlaying());
    EXPECT_EQ(tapAwayLines(), 6);

    // The second talk follows without another movement, and the music has already changed by the
    // time its box shows.
    ASSERT_TRUE(runUntil([&] { return TypeText().boxShown(); }, 30));
    EXPECT_EQ(f.Stage, 6);
    EXPECT_EQ(MusicOn(1), "BGM/dark1.mp3");
    EXPECT_EQ(MusicOn(2), "");
    EXPECT_EQ(tapAwayLines(), 14);

    // Stage 7: the compass off, the flash, the theme, the title card, the fight.
    ASSERT_TRUE(runUntil([&] { return f.Stage == 0; }, 5));
    // Stage already reads 0 while the flash and the title are still to come, so the time is taken
    // from that change and not from a 7.
    const double stage7 = eng().nowMs();
    EXPECT_FALSE(PlayerData.Compass);
    EXPECT_EQ(boss->sequence(), "Cast");
    ASSERT_TRUE(runUntil([&] { return f.BossTitle != nullptr; }, 200));
    EXPECT_NEAR(eng().nowMs() - stage7, 1700, 3 * kFrame);
    EXPECT_EQ(f.BossTitle->text(), "Lightning Shock Zuro");
    EXPECT_EQ(MusicOn(1), "BGM/zuro1.mp3");
    EXPECT_EQ(MusicOn(3), "BGM/cave.mp3");
    EXPECT_EQ(MusicOn(2), "");
    EXPECT_FLOAT_EQ(boss->alpha(), 1) << "she stays in sight";
    ASSERT_TRUE(runUntil([&] { return f.fighting(); }, 200));
    EXPECT_EQ(board().SummonBoss, boss);
    // The controls are looked at one frame after the fight is reported, not in the same frame.
    stepFrames(1);
    EXPECT_TRUE(hudShown());
    EXPECT_EQ(f.Stage, 0) << "nothing moves the intro on again";
    EXPECT_FALSE(f.introRunning());
}

// Counts specks in frames and not in milliseconds, through a talk, a pause, the return to play and
// her fall.
TEST_F(BossZuroTest, LightFallsDuringPlayAndTalkButNotWhilePausedAndStopsWithHerFall) {
    enterBossFloor();
    BossZuro& f = floor();
    // The first stage talks from 100 ms on: a speck every fifth frame.
    ASSERT_TRUE(runUntil([&] { return TypeText().boxShown(); }, 30));
    // At one speck every five frames, 60 frames add 12. The difference is exact only while no
    // older speck leaves the list in that time.
    const std::size_t before = f.light().specks().size();
    stepFrames(60);
    EXPECT_EQ(f.light().specks().size() - before, 12u) << "twelve a second";
    for (const auto& s : f.light().specks()) {
        EXPECT_EQ(s.view->parent(), current().layers().uiGroup);
        EXPECT_GE(s.speed, 1.25f);
        EXPECT_LE(s.speed, 5.f);
        // A speck starts within 300 points of x = W and sways by a point a frame at most, so after
        // 40 frames it may be up to 340 away.
        EXPECT_LE(std::abs(s.view->x() - W), 300 + s.life);
    }
    // One speck's step: it sinks by speed x 0.15 a frame, sways a point, fades.
    const auto speck = f.light().specks().back();
    const float y0 = speck.view->y(), x0 = speck.view->x(), a0 = speck.view->alpha();
    stepFrames(10);
    // At speed 2, for example, ten frames sink it by 2 x 0.15 x 10 = 3 points.
    EXPECT_NEAR(speck.view->y() - y0, speck.speed * 0.15f * 10, 0.01);
    EXPECT_LE(std::abs(speck.view->x() - x0), 10.f);
    // A hundredth in ten frames is 0.001 a frame; over 800 frames that takes 0.8 away, which is
    // how the fifth checked further down comes about.
    EXPECT_NEAR(a0 - speck.view->alpha(), 0.01, 1e-4);

    // Held by the menu (play paused, no line under way): no new speck.
    ASSERT_TRUE(runUntil([&] {
        // Runs with each check of the wait, so whichever box opens is tapped away and the intro
        // plays through to the fight.
        tapAwayLines();
        return f.fighting();
    }, 3000));
    board().mode = "Pause";
    // The newest speck is compared, not the count, because old specks may run out during the pause
    // and change the count by themselves.
    const auto newest = f.light().specks().back().view;
    stepFrames(30);
    EXPECT_EQ(f.light().specks().back().view, newest);
    board().mode = "Action";
    // Five frames are one full interval, so a new speck must have come wherever the count stood
    // when play was paused.
    stepFrames(5);
    EXPECT_NE(f.light().specks().back().view, newest);

    // A speck lives 800 frames at most and ends at a fifth of its brightness.
    const auto first = f.light().specks().front().view;
    ASSERT_TRUE(runUntil([&] { return first->removed(); }, 800));
    // The tolerance is worth two frames of fading.
    EXPECT_NEAR(first->alpha(), 0.2, 0.002);

    // Her life is set directly, without the damage path: the light has to stop because of the
    // value itself, seen on the next frame.
    f.Boss->Data.Hp = 0;
    stepFrames(1);
    EXPECT_FALSE(f.lightFalling());
    EXPECT_TRUE(f.light().specks().empty());
}

// Times one whole cycle from the fight's first frame, then checks where the second one takes her.
// The answer to a teleport request comes too late for the glide that follows it, so each glide
// uses the cell of the request before.
TEST_F(BossZuroTest, SheGlidesToTheCellAnsweredForTheLastRequestAndStaysPutOnTheFirst) {
    toTheFight();
    BossZuro& f = floor();
    const auto boss = f.Boss->sprite;
    f.drawNext(4);  // the flare: harmless and short
    f.drawNext(4);
    // Taken as the fight starts; the marks below add up from here: 900, + 250 = 1150, + 500 =
    // 1650, and + 1500 after the glide = 2650.
    const double t0 = eng().nowMs();
    const float x0 = boss->x(), y0 = boss->y();
    EXPECT_EQ(boss->sequence(), "Transform1");
    // Empty until the first request is answered, and this is what makes her first glide stay in
    // place.
    EXPECT_FALSE(board().TeleX.has_value());
    ASSERT_TRUE(runUntil([&] { return board().BossTeleport; }, 80));
    EXPECT_NEAR(eng().nowMs() - t0, 900, 2 * kFrame);
    EXPECT_EQ(boss->sequence(), "Transform2");
    ASSERT_TRUE(runUntil([&] { return boss->sequence() == "Reverse"; }, 30));
    EXPECT_NEAR(eng().nowMs() - t0, 1150, 2 * kFrame);
    EXPECT_FLOAT_EQ(boss->x(), x0) << "no cell answered yet: she stays where she landed";
    EXPECT_FLOAT_EQ(boss->y(), y0);
    ASSERT_TRUE(runUntil([&] { return boss->sequence() == "Ready"; }, 40));
    EXPECT_NEAR(eng().nowMs() - t0, 1650, 2 * kFrame);
    ASSERT_TRUE(board().TeleX && board().TeleY) << "the game has answered by now";
    // The cell lies within 80 points of the hero on each axis.
    EXPECT_LT(std::abs(*board().TeleX - hero().x()), 80);
    EXPECT_LT(std::abs(*board().TeleY - hero().y()), 80);
    ASSERT_TRUE(runUntil([&] { return boss->sequence() == "Cast"; }, 80));
    EXPECT_NEAR(eng().nowMs() - t0, kFirstDrawMs, 2 * kFrame) << "the draw";

    // The next cycle goes to that cell, as it stood when the new request went out.
    ASSERT_EQ(f.teleports(), 1);
    ASSERT_TRUE(runUntil([&] { return f.teleports() == 2; }, 60));
    ASSERT_TRUE(runUntil([&] { return board().BossTeleport; }, 80));
    // Copied while the new request is just going out, before its answer can take the place of
    // these values.
    const float cellX = *board().TeleX, cellY = *board().TeleY;
    ASSERT_TRUE(runUntil([&] { return boss->sequence() == "Reverse"; }, 30));
    EXPECT_FLOAT_EQ(boss->x(), cellX);
    EXPECT_FLOAT_EQ(boss->y(), cellY);
}

// Each attack from its draw, the hero standing still where the fight found him.
struct AttackCase {
    // The number handed to drawNext. Several numbers lead to the same attack: 1, 7 and 8 to the
    // dash, 2 and 6 to the rain.
    int draw;
    const char* attack;
    // Different shots collected by the end of the test, including those that land after the next
    // teleport has begun.
    std::size_t shots;
    double phaseOneAtMs;     // back to the teleport
    double toleranceMs;
    // Counted from the draw, like phaseOneAtMs; empty when she is left alone. The rain needs it,
    // since its case is timed by the blow that breaks it.
    std::optional<double> hitAtMs;  // the hero hurts her then
    // Maybe makes no check on the hero's life: the rain's signs fall up to 100 points away from
    // him, so a strike may or may not reach him.
    enum class Hurts { Yes, No, Maybe } hurts;
    bool flash;
};

class ZuroAttackTest : public BossZuroTest, public ::testing::WithParamInterface<AttackCase> {};

// Queues a single draw and ends as soon as the next teleport starts, so only the attack under test
// is measured, plus one second for strikes already on their way.
TEST_P(ZuroAttackTest, MakesItsShotsAndMarksAndReturnsToTheTeleportOnTime) {
    const AttackCase c = GetParam();
    SCOPED_TRACE(c.attack);
    toTheFight();
    BossZuro& f = floor();
    f.drawNext(c.draw);
    const double heroHp0 = PlayerData.Hp;
    // The expected moment of the draw, worked out and not observed: a cycle that reaches its draw
    // late shows up as an error in phaseOneAtMs.
    const double t0 = eng().nowMs() + kFirstDrawMs;
    // Half a frame early, so that rounding in the clock cannot push the wait on to the following
    // frame.
    ASSERT_TRUE(runUntil([&] { return eng().nowMs() >= t0 - kFrame / 2; }, 200));
    bool hit = false, flashed = false;
    // Read after this attack's own teleport has been counted, so the next rise marks the attack's
    // end.
    const int teleports = f.teleports();
    std::size_t shotLayerMax = 0;
    ASSERT_TRUE(runUntil([&] {
        // Collected every frame, because a strike is gone again within a fraction of a second.
        noteShots();
        flashed = flashed || f.flash != nullptr;
        // The highest value seen is kept, so even a shot that was in the game's list for one frame
        // would show.
        shotLayerMax = std::max(shotLayerMax, current().monsters().liveShots());
        if (c.hitAtMs && !hit && eng().nowMs() - t0 >= *c.hitAtMs) {
            hitHer();
            hit = true;
        }
        return f.teleports() > teleports;
    }, 900));
    EXPECT_NEAR(eng().nowMs() - t0, c.phaseOneAtMs, c.toleranceMs);
    // A strike still falling lands after the knock-down.
    stepFrames(60);
    noteShots();
    EXPECT_EQ(seen.size(), c.shots);
    for (const auto& s : seen) EXPECT_EQ(s->Data.Name, "Zuro");
    EXPECT_EQ(shotLayerMax, 0u) << "no shot is handed to the game's lists";
    EXPECT_EQ(flashed, c.flash);
    if (c.hurts == AttackCase::Hurts::Yes) {
        EXPECT_LT(PlayerData.Hp, heroHp0);
    } else if (c.hurts == AttackCase::Hurts::No) {
        EXPECT_EQ(PlayerData.Hp, heroHp0);
    }
}

// Times run from the draw. The dash is 900 + 250 + 500 + 200 + 500 = 2350, the broken rain 1750 +
// 50 + 800 = 2600, the beam 2650 + 900 = 3550. The heal depends on 35 separate motes, whose small
// differences add up, hence its much wider tolerance.
INSTANTIATE_TEST_SUITE_P(
    EachDraw, ZuroAttackTest,
    ::testing::Values(
        // The dash: transform 900, glide 250, 500, drop 200, 500.
        AttackCase{1, "dash", 0, 2350, 3 * kFrame, std::nullopt, AttackCase::Hurts::Yes, false},
        AttackCase{7, "dash", 0, 2350, 3 * kFrame, std::nullopt, AttackCase::Hurts::Yes, false},
        AttackCase{8, "dash", 0, 2350, 3 * kFrame, std::nullopt, AttackCase::Hurts::Yes, false},
        // The rain: signs at about 0, 0.5, 1 and 1.5 s; down at 1.75 s for 50 + 800 ms.
        AttackCase{2, "rain", 4, 2600, 3 * kFrame, 1750, AttackCase::Hurts::Maybe, false},
        AttackCase{6, "rain", 4, 2600, 3 * kFrame, 1750, AttackCase::Hurts::Maybe, false},
        // The beam: 900 + 250 + 500 + 1000, then 100 + 600 + 200.
        AttackCase{3, "beam", 1, 3550, 3 * kFrame, std::nullopt, AttackCase::Hurts::Yes, true},
        // The flare: back to the teleport 600 ms on, while the screen is white.
        AttackCase{4, "flare", 0, 600, 2 * kFrame, std::nullopt, AttackCase::Hurts::No, true},
        // The heal: 35 motes of about 205 ms and a frame, then 500 ms.
        AttackCase{5, "heal", 0, 8000, 450, std::nullopt, AttackCase::Hurts::No, false}),
    [](const ::testing::TestParamInfo<AttackCase>& i) {
        // The draw number keeps the names apart, as in dash1 and dash7; the test library does not
        // accept two cases with the same name.
        return std::string(i.param.attack) + std::to_string(i.param.draw);
    });

// Two attacks in a row: the dash is followed frame by frame, then the hero is moved around the
// moment of the beam's aim to find out which of his positions it takes.
TEST_F(BossZuroTest, TheDashEndsBelowTheHeroAndTheJudgementFallsWhereHeStood50MsBefore) {
    toTheFight();
    BossZuro& f = floor();
    const auto boss = f.Boss->sprite;
    f.drawNext(1);
    f.drawNext(3);
    ASSERT_TRUE(runUntil([&] { return boss->sequence() == "Attack"; }, 400));
    const float heroY = hero().y();
    const float x = boss->x();
    EXPECT_FLOAT_EQ(boss->y(), heroY - 50) << "the glide ends 50 points above him";
    float lowest = boss->y();
    // Thirteen frames are about 217 ms, just over the 200 ms of the drop.
    for (int i = 0; i < 13; ++i) {
        stepFrames(1);
        // The largest y is the lowest point on the screen. It is tracked because she does not stay
        // there until the end of the loop.
        lowest = std::max(lowest, boss->y());
        EXPECT_FLOAT_EQ(boss->x(), x) << "straight down";
    }
    // Through him, to 10 points below where he stood (his body then pushes her back).
    EXPECT_GT(lowest, heroY);
    EXPECT_LE(lowest, heroY + 10.5f);

    // The judgement: the hero steps 40 points aside before the aim, then back after it.
    ASSERT_TRUE(runUntil([&] { return boss->sequence() == "Cast2"; }, 400));
    const double cast = eng().nowMs();
    const float home = hero().x();
    // The aim is due at 950 ms, 50 before the beam. The hero is away from 900 to 975 only, so a
    // beam aimed at any moment outside that stretch would stand at home and not at home + 40.
    runUntil([&] { return eng().nowMs() - cast >= 900; }, 80);
    hero().setPosition(home + 40, hero().y());
    runUntil([&] { return eng().nowMs() - cast >= 975; }, 10);
    hero().setPosition(home, hero().y());
    ASSERT_TRUE(runUntil([&] { return f.Blast != nullptr; }, 10));
    EXPECT_NEAR(eng().nowMs() - cast, 1000, 2 * kFrame);
    const auto beam = f.Blast;
    EXPECT_FLOAT_EQ(beam->x(), home + 40);
    // It starts as a thin line and widens to 1.75 in 100 ms, or six frames; the seven stepped
    // below leave one to spare.
    EXPECT_FLOAT_EQ(beam->xScale(), 0.1f);
    EXPECT_EQ(beam->parent(), board().WorldSkill);
    auto body = engine::Body::of(*beam);
    ASSERT_NE(body, nullptr);
    // A sensor reports the contact without pushing the hero aside.
    EXPECT_TRUE(body->isSensor());
    EXPECT_EQ(body->owner<EnemyShot>()->Data.Name, "Zuro");
    EXPECT_TRUE(board().QuakeOn);
    stepFrames(7);
    EXPECT_FLOAT_EQ(beam->xScale(), 1.75f);
    ASSERT_TRUE(runUntil([&] { return beam->removed(); }, 60));
    // 1000 ms of casting, then 100 + 600 + 200 for the beam.
    EXPECT_NEAR(eng().nowMs() - cast, 1900, 2 * kFrame);
}

TEST_F(BossZuroTest, TheBeamIsAsWideAsItsImageAndNoShieldStopsIt) {
    PlayerData.Shield = Compendium.copyItem("Slime Shield");
    toTheFight();
    BossZuro& f = floor();
    f.drawNext(3);
    f.drawNext(4);
    // Only the start of a touch is sent and no end, so the block button counts as held while the
    // beam falls.
    engine::TouchEvent press;
    press.phase = engine::TouchPhase::Began;
    current().heroActions().Block(press);
    ASSERT_TRUE(current().heroActions().BlockPhysics()) << "the hero blocks";
    const double hp = PlayerData.Hp;
    // The beam is aimed at the hero, who stands 50 points beside its middle when it falls.
    ASSERT_TRUE(runUntil([&] { return f.Boss->sprite->sequence() == "Cast2"; }, 400));
    runUntil([&] { return f.Blast != nullptr; }, 80);
    ASSERT_NE(f.Blast, nullptr);
    // About 167 ms: the beam has its full width after 100 and lasts 900 in all, so it must have
    // touched the hero and must still be there.
    stepFrames(10);
    EXPECT_LT(PlayerData.Hp, hp) << "through the block";
    EXPECT_FALSE(f.Blast->removed()) << "a hit does not spend it";
}

// Follows one sign to its strike, then lets poison and not a blow break the channel.
TEST_F(BossZuroTest, TheHolyRainFallsNearTheHeroUntilAStatusTickHurtsHer) {
    toTheFight();
    BossZuro& f = floor();
    f.drawNext(2);
    f.drawNext(4);
    ASSERT_TRUE(runUntil([&] { return f.Boss->Phase == 3; }, 400));
    // HpMark keeps her life as it was when the rain began. The poison below brings her under it,
    // and that loss ends the rain without any hit by the hero.
    EXPECT_EQ(f.HpMark, f.Boss->Data.Hp);
    EXPECT_EQ(f.Boss->sprite->sequence(), "Cast");
    const auto sign = named("holy sign");
    ASSERT_NE(sign, nullptr);
    const double placed = eng().nowMs();
    EXPECT_LE(std::abs(sign->x() - hero().x()), 100);
    EXPECT_LE(std::abs(sign->y() - hero().y()), 100);
    EXPECT_FLOAT_EQ(sign->xScale(), 2.5f);
    EXPECT_FLOAT_EQ(sign->alpha(), 0);
    const float signY = sign->y();
    ASSERT_TRUE(runUntil([&] { return sign->removed(); }, 60));
    // The sign lasts 800 ms and its strike another 400, which gives the 1200 checked below; both
    // are counted from the moment the sign was found.
    EXPECT_NEAR(eng().nowMs() - placed, 800, 2 * kFrame);
    noteShots();
    ASSERT_FALSE(seen.empty());
    const auto strike = seen.front()->object;
    EXPECT_FLOAT_EQ(strike->y(), signY + 10);
    ASSERT_TRUE(runUntil([&] { return strike->removed(); }, 40));
    EXPECT_NEAR(eng().nowMs() - placed, 1200, 2 * kFrame);

    // Poison on her: its first tick breaks the rain as a hit does.
    const double hp = f.Boss->Data.Hp;
    f.Boss->setDebuff(MonsterDebuff::Poison, 600, 5.0);
    ASSERT_TRUE(runUntil([&] { return f.Boss->Data.Hp < hp; }, 120));
    stepFrames(1);
    EXPECT_EQ(f.Boss->Phase, 0);
    EXPECT_EQ(f.Boss->sprite->sequence(), "Cast2");
    EXPECT_EQ(f.Boss->sprite->frame(), 3);
    EXPECT_TRUE(board().QuakeOn);
    const double down = eng().nowMs();
    const int teleports = f.teleports();
    // Four frames are about 67 ms, past the 50 she takes to fall over.
    stepFrames(4);
    EXPECT_FLOAT_EQ(f.Boss->sprite->rotation(), 90);
    ASSERT_TRUE(runUntil([&] { return f.teleports() > teleports; }, 80));
    // 50 ms to fall and 800 on the ground, after which she is upright again for the teleport.
    EXPECT_NEAR(eng().nowMs() - down, 850, 3 * kFrame);
    EXPECT_FLOAT_EQ(f.Boss->sprite->rotation(), 0);
}

// Lets the channel run undisturbed to its end, counts the motes by identity and reads the gain
// both from her life and from the text shown.
TEST_F(BossZuroTest, TheHealChannelDrawsThirtyFiveMotesAndGivesBackExactlyAThousand) {
    toTheFight();
    BossZuro& f = floor();
    f.drawNext(5);
    f.drawNext(4);
    ASSERT_TRUE(runUntil([&] { return f.Boss->Phase == 4; }, 400));
    const double t0 = eng().nowMs();
    const double hp = f.Boss->Data.Hp;
    const int teleports = f.teleports();
    std::vector<engine::DisplayObjectPtr> motes;  // held, so none is mistaken for another
    ASSERT_TRUE(runUntil([&] {
        // named gives only the first mote in the layer, so the count also relies on every mote
        // being first in some frame.
        if (auto m = named("mote"); m && std::find(motes.begin(), motes.end(), m) == motes.end()) {
            motes.push_back(m);
            EXPECT_LE(std::abs(m->x() - f.Boss->sprite->x()), 50);
            EXPECT_LE(std::abs(m->y() - f.Boss->sprite->y()), 50);
        }
        return f.Boss->Phase != 4;
    }, 900));
    EXPECT_EQ(motes.size(), 35u);
    EXPECT_EQ(f.Boss->Counting, 35);
    // 35 x 218 = 7630 ms, give or take 350: each mote may be up to 10 ms off, and the differences
    // add up.
    EXPECT_NEAR(eng().nowMs() - t0, 35 * 218.0, 35 * 10.0) << "some 7 to 8 s";
    // The heal is not capped at her starting life: unhurt, she goes from 20000 to 21000.
    EXPECT_EQ(f.Boss->Data.Hp, hp + 1000) << "above the 20000 she started with";
    auto gain = std::dynamic_pointer_cast<engine::Text>(named("heal gain"));
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->text(), "+ 1000");
    EXPECT_FLOAT_EQ(gain->color().g, 1);
    EXPECT_FLOAT_EQ(gain->color().r, 0);
    // The next teleport at 500 ms and the end of the text at 1000 both count from here, so the
    // text outlasts the attack.
    const double healed = eng().nowMs();
    ASSERT_TRUE(runUntil([&] { return f.teleports() > teleports; }, 60));
    EXPECT_NEAR(eng().nowMs() - healed, 500, 2 * kFrame);
    ASSERT_TRUE(runUntil([&] { return gain->removed(); }, 60));
    EXPECT_NEAR(eng().nowMs() - healed, 1000, 2 * kFrame);
}

// One blow ends the channel; two more follow while she lies there, and neither may start the
// knock-down again or make it longer.
TEST_F(BossZuroTest, ThreeHitsInAChannelKnockHerDownOnceForTwoAndAHalfSeconds) {
    toTheFight();
    BossZuro& f = floor();
    f.drawNext(5);
    f.drawNext(4);
    // Waits for the third mote, so the channel is well under way and far from its 35.
    ASSERT_TRUE(runUntil([&] { return f.Boss->Phase == 4 && f.Boss->Counting == 3; }, 600));
    const double hp = f.Boss->Data.Hp;
    hitHer();
    stepFrames(1);
    EXPECT_EQ(f.Boss->Phase, 0);
    const double down = eng().nowMs();
    const int teleports = f.teleports();
    hitHer();
    stepFrames(20);
    hitHer();
    EXPECT_EQ(f.Boss->Phase, 0) << "the other hits fall on a boss lying down";
    ASSERT_TRUE(runUntil([&] { return f.teleports() > teleports; }, 200));
    // 50 ms to fall and 2500 on the ground, against 800 after a broken rain. Had a later hit
    // started it afresh, this time would be longer.
    EXPECT_NEAR(eng().nowMs() - down, 2550, 3 * kFrame);
    EXPECT_LT(f.Boss->Data.Hp, hp);
    // Three motes had landed before the blow, so 4 leaves room for the single one already flying.
    EXPECT_LE(f.Boss->Counting, 4) << "a mote in flight still lands";
}

// The next draw comes 600 + 2650 = 3250 ms after this one, when the first flash has been gone for
// over a second, so just one flash is measured.
TEST_F(BossZuroTest, TheFlareNeverHurtsAndWhitensTheScreenForItsHeldStretch) {
    toTheFight();
    BossZuro& f = floor();
    f.drawNext(4);
    f.drawNext(4);
    const double hp = PlayerData.Hp;
    const double t0 = eng().nowMs() + kFirstDrawMs;
    ASSERT_TRUE(runUntil([&] { return f.flash != nullptr; }, 200));
    EXPECT_NEAR(eng().nowMs() - t0, 200, 2 * kFrame);
    const auto white = f.flash;
    // -1 means not seen yet. The first full frame fixes fullFrom, while fullTo moves on with every
    // full frame and so ends at the last.
    double fullFrom = -1, fullTo = -1;
    ASSERT_TRUE(runUntil([&] {
        if (white->alpha() >= 1 && fullFrom < 0) fullFrom = eng().nowMs() - t0;
        if (white->alpha() >= 1) fullTo = eng().nowMs() - t0;
        return white->removed();
    }, 200));
    // Up in 250 ms from 200 to 450, held for 700 until 1150, then fading for 1000 until 2150.
    EXPECT_NEAR(fullFrom, 450, 2 * kFrame);
    EXPECT_NEAR(fullTo, 1150, 2 * kFrame);
    EXPECT_NEAR(eng().nowMs() - t0, 2150, 2 * kFrame);
    EXPECT_EQ(PlayerData.Hp, hp);
}

// Plays the five attacks, kills her with blows through the damage path, then checks the loot, the
// saved file, the way back to the camp and a second visit.
TEST_F(BossZuroTest, TheWholeFightIsWonThroughTheDamagePathAndClearsTheThirdTower) {
    // Serves as a control: the victory may set the flag of index 2 only.
    PlayerData.Dungeons[1].Clear = false;
    toTheFight();
    BossZuro& f = floor();
    // Held here so that her life can still be read once the fight is over.
    const BossPtr boss = f.Boss;
    // Each attack once: the rain broken by a hit, the heal let through; then random.
    for (int d : {1, 2, 3, 4, 5}) f.drawNext(d);
    std::set<int> phases;
    double rainFrom = -1;
    int heals = 0;
    double lastHp = boss->Data.Hp;
    ASSERT_TRUE(runUntil([&] {
        phases.insert(boss->Phase);
        if (boss->Phase == 3 && rainFrom < 0) rainFrom = eng().nowMs();
        // The first second of rain is left alone, so signs do appear before the hit breaks it.
        if (boss->Phase == 3 && eng().nowMs() - rainFrom > 1000) hitHer();
        // A rise in her life can only come from the heal here, so the first one marks the end of
        // the fifth attack.
        if (boss->Data.Hp > lastHp) ++heals;
        lastHp = boss->Data.Hp;
        return heals == 1;
    }, 2400));
    // The heal's own phase passes within the frame its last mote lands.
    EXPECT_TRUE(phases.count(0) && phases.count(3) && phases.count(4));
    EXPECT_EQ(f.teleports(), 5);
    ASSERT_TRUE(runUntil([&] { return f.teleports() == 6; }, 60));

    // Then blow after blow until she falls.
    int lootDrops = 0, dropsMade = 0;
    engine::DisplayObjectPtr lastLoot;
    std::size_t drops = 0;
    // Compares each frame with the one before. dropsMade counts the frames in which the list grew
    // and not the items, so several pieces scattered together count as one.
    auto watchLoot = [&] {
        if (board().LootDropped && board().LootDropped != lastLoot) ++lootDrops;
        lastLoot = board().LootDropped;
        if (current().loot().drops().size() > drops) ++dropsMade;
        drops = current().loot().drops().size();
    };
    int frame = 0;
    ASSERT_TRUE(runUntil([&] {
        watchLoot();
        // A blow every 20 frames, a third of a second apart, and none once her life is at zero.
        if (boss->Data.Hp > 0 && ++frame % 20 == 0) hitHer(4000);
        return !f.fighting();
    }, 2000));
    EXPECT_LE(boss->Data.Hp, 0);
    bool banner = false;
    ASSERT_TRUE(runUntil([&] {
        watchLoot();
        banner = banner || (f.banner() && f.banner()->text() == "Floor Clear!");
        // Waits until the prompt is fully visible before the tap further down.
        return f.tapToReturn() != nullptr && f.tapToReturn()->alpha() == 1;
    }, 600));
    EXPECT_TRUE(banner);
    EXPECT_LE(lootDrops, 1);
    EXPECT_EQ(dropsMade, 1) << "her loot is scattered once";
    EXPECT_GT(drops, 0u);
    // Read back from the file, so it shows that the victory was written out and not only set in
    // memory.
    const nlohmann::json saved = docJson("PlayerData.json");
    EXPECT_EQ(saved["Dungeons"][2]["Clear"], true);
    EXPECT_EQ(saved["Dungeons"][1]["Clear"], false) << "the second tower is not touched";
    EXPECT_EQ(saved["Compass"], false);

    while (!TypeText().Text.empty()) tapAwayLines();
    tapAt(static_cast<float>(W + 190), static_cast<float>(H - 100));
    EXPECT_TRUE(board().Return);
    // Keeps hold of the old board, so the wait can tell the camp's board from it by pointer.
    const GameBoardPtr floorBoard = current().layers().uiGroup;
    ASSERT_TRUE(runUntil([&] { return current().layers().uiGroup != floorBoard && current().initialized(); }, 300));
    EXPECT_EQ(WorldState.WorldMapName, "map_camp.json");

    // The tower stays open: the next visit plays it all again, the compass on for its intro.
    enterBossFloor();
    ASSERT_TRUE(runUntil([&] { return current().builtMapName() == "map_tower3_boss.json"; }, 60));
    // Asked for again, because f refers to the floor of the first visit.
    BossZuro& again = floor();
    EXPECT_EQ(again.Stage, 1);
    EXPECT_FALSE(again.fighting());
    ASSERT_NE(again.Boss, nullptr);
    EXPECT_EQ(again.Boss->Data.Hp, 20000);
    EXPECT_TRUE(PlayerData.Compass);
    ASSERT_TRUE(runUntil([&] { return TypeText().boxShown(); }, 30));
    EXPECT_TRUE(again.lightFalling());
}

// Kills her while a sign is still waiting for its strike, then leaves the floor; neither the
// strike nor the light may carry on.
TEST_F(BossZuroTest, HerFallMidRainLeavesNoStrikeToFollowAndLeavingStopsTheLight) {
    toTheFight();
    BossZuro& f = floor();
    f.drawNext(2);
    ASSERT_TRUE(runUntil([&] { return f.Boss->Phase == 3 && named("holy sign") != nullptr; }, 400));
    const auto sign = named("holy sign");
    // Far more than her whole life, so she dies in the middle of the channel.
    hitHer(1e6);
    stepFrames(1);
    EXPECT_FALSE(f.fighting());
    EXPECT_TRUE(sign->removed()) << "the floor reset empties the effects layer";
    // 90 frames are 1.5 s, longer than the 800 ms between a sign and its strike.
    for (int i = 0; i < 90; ++i) {
        stepFrames(1);
        noteShots();
    }
    EXPECT_TRUE(seen.empty()) << "no strike of the rain follows her fall";
    EXPECT_FALSE(f.lightFalling());

    // Called directly, to check that leaving clears the fight's counters and marks and lets go of
    // the effects.
    f.Unload();
    EXPECT_EQ(f.teleports(), 0);
    EXPECT_EQ(f.HpMark, 0);
    EXPECT_EQ(f.Blast, nullptr);
    EXPECT_TRUE(f.light().specks().empty());
}

TEST_F(BossZuroTest, HerDashKillsTheHeroAndTheDeathEndsAtTheCamp) {
    toTheFight();
    BossZuro& f = floor();
    f.drawNext(1);
    // A single point of life, so the dash's first contact is enough.
    PlayerData.Hp = 1;
    ASSERT_TRUE(runUntil([&] { return PlayerData.Hp <= 0; }, 400));
    stepFrames(1);
    EXPECT_FALSE(f.fighting());
    // The change of board tells that the death ending has run its course; up to 1200 frames, or 20
    // s, are allowed for it.
    const GameBoardPtr floorBoard = current().layers().uiGroup;
    ASSERT_TRUE(runUntil([&] { return current().layers().uiGroup != floorBoard && current().initialized(); }, 1200));
    EXPECT_EQ(WorldState.WorldMapName, "map_camp.json");
}

}  // namespace
