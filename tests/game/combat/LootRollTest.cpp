// The chance arithmetic of a monster's coins and drops, over seeded draws.
#include <map>

#include "engine/core/Log.h"
#include "game/combat/LootRoll.h"
#include "tests/support/game/GameFixture.h"

namespace {

using namespace game;
using dctest::GameFixture;

class LootRollTest : public GameFixture {
protected:
    // Builds a record with two common items and one rare shield whose level rolls run from 1 to 3.
    // The parameters set the coins, the attempts and both chances, the chances being in percent.
    static MonsterRecord monster(double gold, double maxDrop, double itemChance, double rareChance) {
        MonsterRecord m;
        m.Name = "Slime";
        m.Gold = gold;
        m.MaxDrop = maxDrop;
        m.ItemChance = itemChance;
        m.RareChance = rareChance;
        m.Item = {{"Slime Orb", "Item"}, {"Potion", "Item"}};
        m.Rare = {{"Slime Shield", "Shield"}};
        m.iRangeMin = 1;
        m.iRangeMax = 3;
        return m;
    }
};

// A draw u succeeds when it is at most chance x 100 + Luk x 10. With Luk 30 and 5 % that is 500 +
// 300 = 800, so 800 still drops. Enough luck alone can make a drop certain: Luk 1000 gives 10000,
// the highest draw.
TEST_F(LootRollTest, ChanceDrawsAgainstPercentAndLuck) {
    struct Row {
        long long u;
        double luk, chance;
        bool met;
    };
    const Row rows[] = {
        {1, 0, 0, false},         // u x 0.01 is at least 0.01: no luck, no drop
        {10, 1, 0, true},         // one point of luck is a tenth of a percentage point
        {11, 1, 0, false},
        {15, 1, 0.05, true},      // a fraction of a percent
        {16, 1, 0.05, false},
        {57, 0, 0.57, true},      // in hundredths, not 56.99999...
        {58, 0, 0.57, false},
        {39, 1, 0.29, true},
        {500, 0, 5, true},
        {501, 0, 5, false},
        {800, 30, 5, true},
        {10000, 0, 100, true},
        {10000, 0, 99.99, false},
        {10000, 1000, 0, true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(DropChanceMet(r.u, r.luk, r.chance), r.met) << "u " << r.u << ", Luk " << r.luk << ", "
                                                              << r.chance << " %";
}

TEST_F(LootRollTest, DrawsFollowTheirOrderForEverySeed) {
    const MonsterRecord m = monster(4, 3, 30, 10);
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        // Both generators start from the same seed; replay repeats the draws by hand while rng
        // goes through the real code.
        engine::Random rng(seed), replay(seed);
        const LootRoll got = RollMonsterLoot(m, 2, rng);

        // The order of draws, written out: coins, attempts, then per attempt the
        // common chance and pick, the rare chance and pick (a pick draws even
        // from a list of one).
        const long long coins = replay.random(0, 4);
        std::vector<std::string> want;
        for (long long a = replay.random(1, 3); a > 0; --a) {
            // For 30 % and Luk 2 the limit is 3020 out of 10000. The pick is drawn after a success
            // and not otherwise, so a failed chance uses one number and a successful one uses two.
            // Picks count from 1, hence the -1.
            if (replay.random(10000) <= 30 * 100 + 2 * 10) want.push_back(m.Item[replay.random(2) - 1].Name);
            if (replay.random(10000) <= 10 * 100 + 2 * 10) want.push_back(m.Rare[replay.random(1) - 1].Name);
        }
        EXPECT_EQ(got.coins, coins);
        std::vector<std::string> names;
        for (const auto& d : got.drops) names.push_back(d.Name);
        EXPECT_EQ(names, want);
        // Comparing the next raw value finds a surplus or missing draw even where coins and drops
        // happen to agree.
        EXPECT_EQ(rng.nextU64(), replay.nextU64()) << "no draw more, none less";
    }
}

// Both chances are 100 %, so with one attempt every draw succeeds and the result holds for any
// seed. The common drop comes before the rare one, and the shield takes its roll bounds from the
// record.
TEST_F(LootRollTest, DropsCarryTheirKindRarityAndLevelRolls) {
    engine::Random rng(3);
    const LootRoll loot = RollMonsterLoot(monster(0, 1, 100, 100), 0, rng);
    EXPECT_EQ(loot.coins, 0);
    ASSERT_EQ(loot.drops.size(), 2u) << "one attempt can give a common and a rare drop";
    EXPECT_FALSE(loot.drops[0].rare);
    EXPECT_EQ(loot.drops[0].kind, ItemKind::Item);
    EXPECT_FALSE(loot.drops[0].rolls) << "plain items take no level rolls";
    EXPECT_TRUE(loot.drops[1].rare);
    EXPECT_EQ(loot.drops[1].kind, ItemKind::Shield);
    ASSERT_TRUE(loot.drops[1].rolls);
    EXPECT_EQ(loot.drops[1].rolls->min, 1);
    EXPECT_EQ(loot.drops[1].rolls->max, 3);
}

// With 100 % for common items, 0 % for rare ones and no luck, each attempt gives exactly one drop,
// so the drop count equals the attempt count. The maps are sorted by key, so their first and last
// entries are the lowest and highest counts seen.
TEST_F(LootRollTest, CountsStayInTheirRangesAndReachEveryValue) {
    const MonsterRecord m = monster(3, 3, 100, 0);
    std::map<int, int> coins, drops;
    engine::Random rng(99);
    for (int kill = 0; kill < 400; ++kill) {
        const LootRoll loot = RollMonsterLoot(m, 0, rng);
        ++coins[loot.coins];
        ++drops[static_cast<int>(loot.drops.size())];
    }
    EXPECT_EQ(coins.size(), 4u);
    EXPECT_EQ(coins.begin()->first, 0);
    EXPECT_EQ(coins.rbegin()->first, 3);
    EXPECT_EQ(drops.size(), 3u) << "1 to MaxDrop attempts, each certain";
    EXPECT_EQ(drops.begin()->first, 1);
    EXPECT_EQ(drops.rbegin()->first, 3);
}

// One attempt per kill at 5 % means a mean of 0.05. Over 20000 kills the standard deviation is
// about 0.0015, so the tolerance of 0.006 is nearly four of them, and the fixed seed keeps the
// result repeatable.
TEST_F(LootRollTest, AFivePercentChanceDropsAboutOneKillInTwenty) {
    const MonsterRecord m = monster(0, 1, 5, 0);
    engine::Random rng(2024);
    int dropped = 0;
    const int kills = 20000;
    for (int kill = 0; kill < kills; ++kill) dropped += static_cast<int>(RollMonsterLoot(m, 0, rng).drops.size());
    EXPECT_NEAR(dropped / double(kills), 0.05, 0.006);
}

// The chances are 100 % in the rows about MaxDrop and empty lists, so those rows can stay empty
// for no reason other than the one they name.
TEST_F(LootRollTest, RecordsThatCannotDropDropNothing) {
    struct Case {
        const char* what;
        MonsterRecord m;
    };
    MonsterRecord empty = monster(2, 2, 100, 100);
    empty.Item.clear();
    empty.Rare.clear();
    const Case cases[] = {{"MaxDrop 0", monster(2, 0, 100, 100)},
                          {"MaxDrop below 1", monster(2, 0.5, 100, 100)},
                          {"negative MaxDrop", monster(2, -3, 100, 100)},
                          {"both lists empty", empty},
                          {"no chance and no luck", monster(2, 3, 0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Random rng(5);
        EXPECT_TRUE(RollMonsterLoot(c.m, 0, rng).drops.empty());
    }

    // Coins are the monster's Gold alone: a Gold below 1 never drops one.
    engine::Random rng(5);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(RollMonsterLoot(monster(0.5, 1, 0, 0), 0, rng).coins, 0);
}

// The chance is certain, so the entry is really picked and its type is what stops it. The log
// names the monster, the drop and the type, which lets a content author find the record.
TEST_F(LootRollTest, AnUnknownDropTypeMakesNothingAndIsLogged) {
    MonsterRecord m = monster(0, 1, 100, 0);
    m.Item = {{"Skull", "Itme"}};
    engine::Random rng(1);
    EXPECT_TRUE(RollMonsterLoot(m, 0, rng).drops.empty());
    EXPECT_TRUE(engine::Log::contains("Slime: drop Skull has the Type \"Itme\""));
}

// With no common chance the shield is the single drop. Its bounds of 5 and 2 come out as 2 and 5,
// so code that uses the drop can rely on min being no greater than max.
TEST_F(LootRollTest, ReversedLevelRollBoundsAreSwappedAndLogged) {
    MonsterRecord m = monster(0, 1, 0, 100);
    m.iRangeMin = 5;
    m.iRangeMax = 2;
    engine::Random rng(1);
    const LootRoll loot = RollMonsterLoot(m, 0, rng);
    ASSERT_EQ(loot.drops.size(), 1u);
    ASSERT_TRUE(loot.drops[0].rolls);
    EXPECT_EQ(loot.drops[0].rolls->min, 2);
    EXPECT_EQ(loot.drops[0].rolls->max, 5);
    EXPECT_TRUE(engine::Log::contains("Slime: level rolls from 5 to 2 are reversed"));
}

}  // namespace
