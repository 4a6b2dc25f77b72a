// The chest pools by world, tier and floor.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/combat/Treasure.h"

namespace {

using namespace game;

// Builds chest pools from a small fixed database and checks which names come out for each kind of
// world. Each world builder below sets one world flag with the tower, level or floor that goes
// with it, and GenerateTreasure turns that into a common and a rare pool. The expected names stand
// in database order, so moving a row in db changes the results as much as changing its tier. Rare
// repeats the wearable pieces of the common pool without the plain items, and the Dark adds named
// specials to it.
ItemRecord rec(const std::string& name, const char* type, double tier) {
    ItemRecord r;
    r.Name = name;
    r.Type = type;
    r.Tier = tier;
    return r;
}

// A small database in a fixed order: each tier has a plain item and a piece.
const std::vector<ItemRecord>& db() {
    static const std::vector<ItemRecord> d = {
        rec("Fish0", "Item", 0),   rec("Potion1", "Item", 1),   rec("Sword1", "Weapon", 1),
        rec("Potion2", "Item", 2), rec("Shield2", "Shield", 2), rec("Potion3", "Item", 3),
        rec("Armor3", "Armor", 3), rec("Armor4", "Armor", 4),   rec("Sword5", "Weapon", 5),
        rec("Sword10", "Weapon", 10), rec("Unique", "Weapon", 99), rec("Nightblade", "Weapon", 99),
    };
    return d;
}

WorldStateRecord tower(TowerId t) {
    WorldStateRecord w;
    w.WorldisTower = true;
    w.WorldTower = t;
    w.TowerFloor = 2;
    return w;
}
WorldStateRecord bounty(double level) {
    WorldStateRecord w;
    w.WorldisQuest = true;
    w.WorldQuest = std::make_shared<BountyRecord>();
    w.WorldQuest->Level = level;
    w.QuestFloor = 1;
    return w;
}
WorldStateRecord itemWorld(int floor) {
    WorldStateRecord w;
    w.WorldisItem = true;
    w.ItemFloor = floor;
    return w;
}
WorldStateRecord dark(int floor) {
    WorldStateRecord w;
    w.WorldisDark = true;
    w.DarkFloor = floor;
    return w;
}

using Names = std::vector<std::string>;

TEST(Treasure, PoolsFollowTheWorldsTiersInDatabaseOrder) {
    struct Case {
        const char* what;
        WorldStateRecord world;
        Names common, rare;
    };
    // The towers take tiers 0 and 1, 2 and 3, 4 and 5. A bounty takes tier 0 and the tier of its
    // level, held at 3, so level 7 gives the same pools as level 3. The item world widens with
    // depth: floor 4 stops at tier 1, floor 5 adds tier 2 and floor 15 reaches tier 4. With no
    // world flag set, both pools are empty.
    const Case cases[] = {
        {"Genesis", tower(TowerId::Genesis), {"Fish0", "Potion1", "Sword1"}, {"Sword1"}},
        {"Reticent", tower(TowerId::Reticent), {"Potion2", "Shield2", "Potion3", "Armor3"}, {"Shield2", "Armor3"}},
        {"Nightfall", tower(TowerId::Nightfall), {"Armor4", "Sword5"}, {"Armor4", "Sword5"}},
        {"bounty level 1", bounty(1), {"Fish0", "Potion1", "Sword1"}, {"Sword1"}},
        {"bounty level 2", bounty(2), {"Fish0", "Potion2", "Shield2"}, {"Shield2"}},
        {"bounty level 3", bounty(3), {"Fish0", "Potion3", "Armor3"}, {"Armor3"}},
        {"bounty level 7", bounty(7), {"Fish0", "Potion3", "Armor3"}, {"Armor3"}},
        {"item world floor 4", itemWorld(4), {"Fish0", "Potion1", "Sword1"}, {"Sword1"}},
        {"item world floor 5", itemWorld(5), {"Fish0", "Potion1", "Sword1", "Potion2", "Shield2"}, {"Sword1", "Shield2"}},
        {"item world floor 15",
         itemWorld(15),
         {"Fish0", "Potion1", "Sword1", "Potion2", "Shield2", "Potion3", "Armor3", "Armor4"},
         {"Sword1", "Shield2", "Armor3", "Armor4"}},
        {"the camp", WorldStateRecord{}, {}, {}},
    };
    for (const Case& c : cases) {
        TreasurePools p = GenerateTreasure(c.world, db());
        EXPECT_EQ(p.common, c.common) << c.what;
        EXPECT_EQ(p.rare, c.rare) << c.what;
    }
}

TEST(Treasure, TheDarkTakesEveryOrdinaryTierAndAddsTheFloorsSpecials) {
    const Names ordinary = {"Fish0", "Potion1", "Sword1", "Potion2", "Shield2", "Potion3",
                            "Armor3", "Armor4", "Sword5", "Sword10"};
    const Names pieces = {"Sword1", "Shield2", "Armor3", "Armor4", "Sword5", "Sword10"};
    TreasurePools first = GenerateTreasure(dark(1), db());
    EXPECT_EQ(first.common, ordinary);
    Names rare = pieces;
    // The specials come after the general pass, so they stand last. None of these three is in db,
    // which shows that they are added by name and not looked up there.
    rare.insert(rare.end(), {"Rage, The Bloodletter", "Orcish Beads", "Titan's Bulwark"});
    EXPECT_EQ(first.rare, rare);

    TreasurePools second = GenerateTreasure(dark(2), db());
    EXPECT_EQ(std::count(second.rare.begin(), second.rare.end(), "Nightblade"), 1)
        << "a special of tier 99 stands once; the general pass takes tiers up to 10 only";
    // Floor 6 has no specials, so the rare pool is the ordinary pieces alone.
    EXPECT_EQ(GenerateTreasure(dark(6), db()).rare, pieces);
    EXPECT_EQ(DarkSpecials(5), (Names{"Firestorm", "Sword of the Spirit", "Four Leaf Clover"}));
}

TEST(Treasure, AWorldWithoutItsRecordsGivesNoPoolsOrTheLowestLevel) {
    WorldStateRecord noTower;
    noTower.WorldisTower = true;
    EXPECT_TRUE(GenerateTreasure(noTower, db()).common.empty());
    // Without its record the bounty is treated as level 1, whose rare pool is Sword1, while the
    // tower flag without a tower gives nothing.
    WorldStateRecord noBounty = bounty(1);
    noBounty.WorldQuest.reset();
    EXPECT_EQ(GenerateTreasure(noBounty, db()).rare, Names{"Sword1"});
}

}  // namespace
