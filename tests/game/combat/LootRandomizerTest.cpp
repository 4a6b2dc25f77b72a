// Level rolls of new equipment.
#include "engine/core/Log.h"
#include "game/combat/LootRandomizer.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;
using dctest::GameFixture;

// Works on real item records, so the content is loaded before each test. Expected values are built
// from a second generator with the same seed, which ties the tests to the order and range of the
// draws.
class LootRandomizerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadContent();
    }
    // Lists the values in the order of the record, which is also the order the draws index. Stats
    // is dereferenced unchecked, so pass just items that have it.
    static std::vector<double> stats(const ItemRecord& it) {
        std::vector<double> v;
        for (const auto& s : *it.Stats) v.push_back(s.Val);
        return v;
    }
};

// A weapon draws 1 to 8 once per roll: 1 is Dmg, 2 is Crit, and 3 to 8 map to stat index 0 to 5.
TEST_F(LootRandomizerTest, EachWeaponRollRaisesTheNumberItsDrawNames) {
    const ItemRecord& base = *Compendium.findItem("Long Sword");
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        ItemRecord sword = base;
        engine::Random rng(seed), replay(seed);
        LootRandomizer(sword, 7, rng);

        // Dmg starts 7 higher because each roll also gives a weapon one point of Dmg, whatever it
        // draws. If two of the seven draws are 1, Dmg rises by 9 in all.
        double dmg = *base.Dmg + 7, crit = *base.Crit;
        std::vector<double> want = stats(base);
        for (int i = 0; i < 7; ++i) {
            const long long r = replay.random(1, 8);  // 1 Dmg, 2 Crit, 3..8 Hp .. Luk
            if (r == 1) dmg += 1;
            else if (r == 2) crit += 1;
            else want[static_cast<std::size_t>(r - 3)] += 1;
        }
        EXPECT_EQ(*sword.Dmg, dmg);
        EXPECT_EQ(*sword.Crit, crit);
        EXPECT_EQ(stats(sword), want);
        // The level is the number of rolls plus one, stored as a number and not as text.
        EXPECT_EQ(sword.level(), 8);
        EXPECT_FALSE(sword.Level->isText());
    }
}

// Armor and shields draw 1 to 6, one number per stat, so draw 1 is index 0. The last check makes
// sure that rolling does not add a Dmg field to a piece that had none.
TEST_F(LootRandomizerTest, ArmorAndShieldRollsRaiseOnlyTheirStats) {
    for (const char* name : {"Leather Armor", "Buckler"}) {
        const ItemRecord& base = *Compendium.findItem(name);
        for (std::uint64_t seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(std::string(name) + " seed " + std::to_string(seed));
            ItemRecord piece = base;
            engine::Random rng(seed), replay(seed);
            LootRandomizer(piece, 4, rng);
            std::vector<double> want = stats(base);
            for (int i = 0; i < 4; ++i) want[static_cast<std::size_t>(replay.random(1, 6) - 1)] += 1;
            EXPECT_EQ(stats(piece), want);
            EXPECT_EQ(piece.level(), 5);
            EXPECT_EQ(toJson(piece).contains("Dmg"), toJson(base).contains("Dmg"));
        }
    }
}

// Zero rolls still set level 1 on equipment. A plain item comes back unchanged even when rolls are
// asked for.
TEST_F(LootRandomizerTest, NoRollsKeepsThePieceButCountsItsLevel) {
    ItemRecord sword = *Compendium.findItem("Long Sword");
    engine::Random rng(1);
    LootRandomizer(sword, 0, rng);
    ItemRecord want = *Compendium.findItem("Long Sword");
    want.setLevel(1);
    EXPECT_EQ(sword, want);

    ItemRecord potion = *Compendium.findItem("Potion");
    LootRandomizer(potion, 3, rng);
    EXPECT_EQ(potion, *Compendium.findItem("Potion")) << "a plain item gains no level";
}

TEST_F(LootRandomizerTest, LevelRollBoundsAreWholeOrderedAndNotNegative) {
    engine::Random rng(8);
    for (int i = 0; i < 100; ++i) {
        const int n = DrawLevelRolls({30, 50}, rng);
        ASSERT_GE(n, 30);
        ASSERT_LE(n, 50);
    }
    EXPECT_EQ(DrawLevelRolls({4, 4}, rng), 4);
    // A lower bound below zero is raised to 0, so the range -3 to 0 leaves 0 as the sole result.
    EXPECT_EQ(DrawLevelRolls({-3, 0}, rng), 0);
    // Has to run before the swapped case below, which writes the very message that must be absent
    // here.
    EXPECT_FALSE(engine::Log::contains("reversed"));

    const LevelRolls swapped = orderedRolls({10, 3}, "Bat");
    EXPECT_EQ(swapped.min, 3);
    EXPECT_EQ(swapped.max, 10);
    EXPECT_TRUE(engine::Log::contains("Bat: level rolls from 10 to 3 are reversed, swapped them"));
}

}  // namespace
