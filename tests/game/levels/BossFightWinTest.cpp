// Each of the first two towers' bosses beaten on its real floor by the hero's own
// swings from the Attack button, through every form, to the clear: the loot drops
// once, "Floor Clear!" shows, the tower's progress is saved, and "Tap to return"
// takes the hero home.
#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "game/levels/BossDovuz.h"
#include "game/levels/BossKrystal.h"
#include "tests/game/levels/BossFightFixture.h"

namespace {

using namespace game;

constexpr int kSecond = 60;

class DovuzFight : public levels_test::BossFightFixture<BossDovuz> {
protected:
    DovuzFight() : BossFightFixture(TowerId::Genesis, "map_floor1_5") {}
};

class KrystalFight : public levels_test::BossFightFixture<BossKrystal> {
protected:
    KrystalFight() : BossFightFixture(TowerId::Reticent, "map_tower2_boss") {}
};

TEST_F(DovuzFight, TheHerosBlowsBeatBothFormsAndTheClearTakesHimHome) {
    armedToTheFight(4000);
    BossDovuz& f = floor();
    const BossPtr first = f.Boss;
    ASSERT_TRUE(fightUntil([&] { return !f.fighting(); }, 60 * kSecond)) << "the first form never fell";
    EXPECT_LE(first->Data.Hp, 0);
    EXPECT_GT(first->Teles, 0) << "it fought: it teleported in at least once";
    EXPECT_EQ(first->sprite->sequence(), "Hurt");

    // It falls into the second form by itself; its lines are read as they come.
    ASSERT_TRUE(fightUntil([&] { return f.secondForm(); }, 30 * kSecond));
    ASSERT_NE(f.Boss, first);
    EXPECT_EQ(f.Boss->Data.Name, "Dovuz Slime");
    const BossPtr second = f.Boss;
    levels_test::TimesBegun attacks;
    ASSERT_TRUE(fightUntil([&] {
        attacks.see(second->lock);
        return !f.secondForm();
    }, 120 * kSecond)) << "the second form never fell";
    EXPECT_LE(second->Data.Hp, 0);
    EXPECT_GE(attacks.count, 1) << "it fought: at least its first jump";

    const nlohmann::json saved = theClearAndTheWayHome();
    EXPECT_EQ(saved["Dungeons"][0]["Clear"], true);
    EXPECT_EQ(saved["Dungeons"][1]["Clear"], false);
}

TEST_F(KrystalFight, TheHerosBlowsBeatHerBetweenTeleportsAndTheClearOpensTheThirdTower) {
    armedToTheFight(20000);
    BossKrystal& f = floor();
    const BossPtr boss = f.Boss;
    levels_test::TimesBegun appearances;
    ASSERT_TRUE(fightUntil([&] {
        appearances.see(bossHittable());
        return !f.fighting();
    }, 90 * kSecond)) << "she never fell";
    EXPECT_LE(boss->Data.Hp, 0);
    EXPECT_GE(appearances.count, 1);
    EXPECT_FALSE(f.snowing());

    const nlohmann::json saved = theClearAndTheWayHome();
    EXPECT_EQ(saved["Dungeons"][1]["Clear"], true);
    EXPECT_EQ(saved["Dungeons"][2]["CanEnter"], true);
}

TEST_F(KrystalFight, TheHeroStruckAsSheFallsStandsVisibleAfterTheClear) {
    armedToTheFight(1e6);  // one blow
    BossKrystal& f = floor();
    ASSERT_TRUE(runUntil([&] { return bossHittable(); }, 10 * kSecond));
    // A hit taken this frame blinks the hero (and his weapon) for a quarter second;
    // the killing blow lands inside it.
    board().DmgFlash = true;
    stepFrames(2);
    ASSERT_TRUE(runUntil([&] { return swingAtBoss(); }, 30));
    ASSERT_TRUE(runUntil([&] { return !f.fighting(); }, 10));
    const auto& rig = current().hero();
    ASSERT_TRUE(runUntil([&] { return f.banner() != nullptr; }, 6 * kSecond));
    EXPECT_FLOAT_EQ(rig.Object->sprite->alpha(), 1);
    ASSERT_TRUE(rig.ObjectWeapon);
    EXPECT_FLOAT_EQ(rig.ObjectWeapon->alpha(), 1);
}

}  // namespace
