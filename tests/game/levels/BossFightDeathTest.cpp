// A boss that kills the hero on its real floor: its own shots and touches take his
// last hit points, the fight stops, and the death runs as it runs anywhere: the
// unbanked loot is lost, he falls, and he wakes at the camp with the tower's
// progress as it was.
#include <gtest/gtest.h>

#include "game/core/ItemRecord.h"
#include "game/levels/BossDovuz.h"
#include "game/levels/BossFloor.h"
#include "tests/game/levels/BossFightFixture.h"

namespace {

using namespace game;

struct DeathCase {
    const char* map;
    TowerId tower;
    int dungeon;  // the tower's place in the player's dungeon list
    bool secondForm;  // the first tower's second form does the killing
};

class BossFightDeathTest : public levels_test::BossFightFixture<BossFloor>,
                           public ::testing::WithParamInterface<DeathCase> {
protected:
    BossFightDeathTest() : BossFightFixture(GetParam().tower, GetParam().map) {}
    static ItemPtr potions(double n) {
        ItemPtr it = Copy(*Compendium.findItem("Potion"));
        it->setAmount(n);
        return it;
    }
};

TEST_P(BossFightDeathTest, TheBossKillsTheHeroAndHeWakesAtTheCampWithTheDeathsLosses) {
    const DeathCase& c = GetParam();
    armedToTheFight(4000);
    if (c.secondForm) {
        auto* dovuz = dynamic_cast<BossDovuz*>(&floor());
        ASSERT_NE(dovuz, nullptr);
        ASSERT_TRUE(fightUntil([&] { return dovuz->secondForm(); }, 60 * 60));
    }
    // Two potions of five were found on this visit and are not banked yet.
    PlayerData.Inventory = {potions(5)};
    PlayerData.Bag = {{"Potion", 2.0}};
    PlayerData.Gold = 40;
    PlayerData.MaxHp = 10;
    weakHero(1);
    const BossPtr boss = floor().Boss;

    ASSERT_TRUE(runUntil([&] {
        tapAwayLines();
        return current().state().DeathHandled;
    }, 60 * 30)) << "the boss never landed a hit";
    EXPECT_LE(PlayerData.Hp, 0);
    EXPECT_GT(boss->Data.Hp, 0) << "the hero fell, not the boss";
    stepFrames(1);
    EXPECT_FALSE(floor().fighting());
    EXPECT_TRUE(current().death().started());

    ASSERT_TRUE(atTheCamp()) << "the death did not end at the camp";
    EXPECT_DOUBLE_EQ(PlayerData.Hp, PlayerData.MaxHp);
    const nlohmann::json saved = docJson("PlayerData.json");
    ASSERT_EQ(saved["Inventory"].size(), 1u);
    EXPECT_EQ(saved["Inventory"][0]["Amount"], 3) << "the unbanked potions are lost";
    EXPECT_EQ(saved["Gold"], 40);
    EXPECT_TRUE(saved["Bag"].empty());
    EXPECT_EQ(saved["Dungeons"][c.dungeon]["Clear"], false);
    // The camp plays on: the boss floor left the timer registry neither paused nor cancelling.
    const double t0 = eng().nowMs();
    bool ran = false;
    DelayCall(100, [&] { ran = true; });
    ASSERT_TRUE(runUntil([&] { return ran; }, 30));
    EXPECT_NEAR(eng().nowMs() - t0, 100, 20);
}

INSTANTIATE_TEST_SUITE_P(Floors, BossFightDeathTest,
                         ::testing::Values(DeathCase{"map_floor1_5", TowerId::Genesis, 0, false},
                                           DeathCase{"map_floor1_5", TowerId::Genesis, 0, true},
                                           DeathCase{"map_tower2_boss", TowerId::Reticent, 1, false}),
                         [](const auto& info) {
                             std::string n = info.param.map;
                             if (info.param.secondForm) n += "_second_form";
                             return n;
                         });

}  // namespace
