// The second tower's boss floor on its real map: the snow, the intro, the teleport
// asked of the game, each attack's shots from its start, and the clear that opens
// the third tower.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/combat/HitObjects.h"
#include "game/core/Constants.h"
#include "game/core/sound/Music.h"
#include "game/levels/BossKrystal.h"
#include "tests/game/levels/BossMapFixture.h"

namespace {

using namespace game;

class BossKrystalTest : public levels_test::BossMapFixture<BossKrystal> {
protected:
    BossKrystalTest() : BossMapFixture(TowerId::Reticent, "map_tower2_boss") {}
    // Play held still (the AI starts nothing), the attack's own calls running on.
    void holdTheAi() { board().mode = "Pause"; }
};

TEST_F(BossKrystalTest, SnowBlowsFromTheBuildAndTheIntroEndsInTheFightWithTheBossUnseen) {
    enterBossFloor();
    BossKrystal& f = floor();
    EXPECT_EQ(MusicOn(1), "BGM/bossfloor.mp3");
    EXPECT_EQ(MusicOn(2), "BGM/windy2.mp3");
    EXPECT_EQ(MusicOn(3), "BGM/windy2.mp3");
    EXPECT_EQ(WorldState.WorldMusic, "floor2boss");
    ASSERT_NE(f.Boss, nullptr);
    EXPECT_EQ(f.Boss->Data.Name, "Krystal");
    EXPECT_FLOAT_EQ(f.Boss->sprite->y(), *current().state().PstartY - 530);
    EXPECT_EQ(f.Boss->sprite->sequence(), "Cast2");
    stepFrames(20);
    ASSERT_FALSE(f.snow().empty());
    const auto flake = f.snow().front();
    EXPECT_EQ(flake.view->parent(), current().layers().uiGroup);
    EXPECT_GE(flake.speed, 1.25f);
    EXPECT_LE(flake.speed, 5.f);
    EXPECT_LT(flake.view->x(), W + 500) << "blowing to the left";

    bool titled = false;
    ASSERT_TRUE(runUntil([&] {
        tapAwayLines();
        titled = titled || (f.BossTitle && f.BossTitle->text() == "Krystal the Witch Thief");
        return f.fighting();
    }, 3000));
    EXPECT_TRUE(titled);
    EXPECT_EQ(MusicOn(1), "BGM/dungeon6.mp3");
    EXPECT_FLOAT_EQ(f.Boss->sprite->alpha(), 0);
    EXPECT_TRUE(f.snowing());
}

TEST_F(BossKrystalTest, SheAsksForACellNearTheHeroAndAppearsOnlyOnceTheGameHasAnswered) {
    toTheFight();
    BossKrystal& f = floor();
    // The request goes out in the fight's first frame; the game answers from the next.
    EXPECT_TRUE(board().BossTeleport || board().TeleX.has_value());
    EXPECT_TRUE(f.TeleportPending);
    ASSERT_TRUE(runUntil([&] { return f.Boss->Phase == 0; }, 600));
    ASSERT_TRUE(board().TeleX && board().TeleY);
    EXPECT_FLOAT_EQ(f.Boss->sprite->x(), *board().TeleX);
    EXPECT_FLOAT_EQ(f.Boss->sprite->y(), *board().TeleY);
    EXPECT_LT(std::abs(*board().TeleX - hero().x()), 80);
    EXPECT_LT(std::abs(*board().TeleY - hero().y()), 80);
    stepFrames(35);
    EXPECT_FLOAT_EQ(f.Boss->sprite->alpha(), 1);
}

TEST_F(BossKrystalTest, EachAttackMakesItsShotsAndEndsInTheTeleportOut) {
    toTheFight();
    BossKrystal& f = floor();
    ASSERT_TRUE(runUntil([&] { return f.Boss->Phase == 0; }, 600));
    holdTheAi();
    stepFrames(70);  // past the AI's own draw, which is left to finish
    ASSERT_TRUE(runUntil([&] { return f.Boss->Phase == 2; }, 400));

    struct Case {
        int draw;
        std::size_t minShots, maxShots;
        double endsAtMs;
    };
    for (const Case& c : {Case{1, 1, 4, 2500}, Case{2, 1, 4, 3000}, Case{4, 8, 8, 4000}, Case{5, 0, 0, 2000}}) {
        SCOPED_TRACE(c.draw);
        stepFrames(60);  // a frost mark's box may come after its attack has ended
        noteShots();
        const std::size_t before = seen.size();
        f.Boss->Phase = 0;
        const double t0 = eng().nowMs();
        f.runAttack(c.draw);
        ASSERT_TRUE(runUntil([&] {
            noteShots();
            return f.Boss->Phase == 2;
        }, 400));
        EXPECT_NEAR(eng().nowMs() - t0, c.endsAtMs, 40);
        EXPECT_FALSE(f.TeleportPending);
        EXPECT_GE(seen.size() - before, c.minShots);
        EXPECT_LE(seen.size() - before, c.maxShots);
        for (std::size_t i = before; i < seen.size(); ++i) EXPECT_EQ(seen[i]->Data.Name, "Krystal");
    }
}

TEST_F(BossKrystalTest, AFrostMarkWarnsUnderTheHeroThenItsHitBoxStandsForAThirdOfASecond) {
    toTheFight();
    BossKrystal& f = floor();
    holdTheAi();
    f.PermafrostStrike();
    stepFrames(1);
    const auto& tiles = current().layers().WorldTiles;
    auto mark = tiles->child(tiles->numChildren() - 1);
    EXPECT_EQ(mark->name(), "frost mark");
    EXPECT_FLOAT_EQ(mark->x(), hero().x());
    // Out of the mark before it bursts: a box that meets the hero goes at once.
    hero().setPosition(hero().x(), hero().y() + 120);
    noteShots();
    const std::size_t before = seen.size();
    ASSERT_TRUE(runUntil([&] {
        noteShots();
        return seen.size() > before;
    }, 60));
    const double boxAt = eng().nowMs();
    auto box = seen.back()->object;
    ASSERT_TRUE(runUntil([&] { return box->removed(); }, 60));
    EXPECT_NEAR(eng().nowMs() - boxAt, 300, 40);
    EXPECT_TRUE(mark->removed());
}

TEST_F(BossKrystalTest, HerFallStopsTheSnowAndOpensTheThirdTower) {
    toTheFight();
    BossKrystal& f = floor();
    stepFrames(10);
    f.Boss->Data.Hp = 0;
    stepFrames(1);
    EXPECT_FALSE(f.snowing());
    EXPECT_TRUE(f.snow().empty());
    ASSERT_TRUE(runUntil([&] { return f.banner() != nullptr; }, 400));
    const nlohmann::json saved = docJson("PlayerData.json");
    EXPECT_EQ(saved["Dungeons"][1]["Clear"], true);
    EXPECT_EQ(saved["Dungeons"][2]["CanEnter"], true);
    EXPECT_EQ(saved["Dungeons"][2]["Clear"], false);
}

}  // namespace
