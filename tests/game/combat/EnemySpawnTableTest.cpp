// Which monsters may spawn, by world and floor.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/combat/EnemySpawnTable.h"

namespace {

using namespace game;
using Names = std::vector<std::string>;

// Sets the flag of one world kind together with the floor field that belongs to it, since each
// kind keeps its own. Camp sets neither, so its floor argument is ignored, and the tower matters
// for Tower alone.
WorldStateRecord world(WorldKind kind, int floor, std::optional<TowerId> tower = std::nullopt) {
    WorldStateRecord w;
    switch (kind) {
        case WorldKind::Tower: w.WorldisTower = true; w.TowerFloor = floor; w.WorldTower = tower; break;
        case WorldKind::Quest: w.WorldisQuest = true; w.QuestFloor = floor; break;
        case WorldKind::Item: w.WorldisItem = true; w.ItemFloor = floor; break;
        case WorldKind::Dark: w.WorldisDark = true; w.DarkFloor = floor; break;
        case WorldKind::Camp: break;
    }
    return w;
}

// Works on a copy, so both lists can be compared without regard to order. A name listed twice
// would still fail, because the sorted lists keep duplicates.
Names sorted(Names n) {
    std::sort(n.begin(), n.end());
    return n;
}

TEST(EnemySpawnTable, NamesComeInFromTheirFloorOn) {
    const Names quest8 = {"Slime", "Spider", "Bat", "Big Slime", "Imp", "Cold Slime", "Frost Slime", "Frost Elemental"};
    struct Case {
        WorldStateRecord w;
        Names want;
    };
    // The floors are picked around the points where a name joins: Genesis has no Bat on floor 1
    // and has it on floor 2. Names that joined earlier stay, and past the last one the list stops
    // growing, as Item 20 equals Quest 8.
    const Case cases[] = {
        {world(WorldKind::Tower, 1, TowerId::Genesis), {"Slime"}},
        {world(WorldKind::Tower, 2, TowerId::Genesis), {"Slime", "Bat"}},
        {world(WorldKind::Tower, 4, TowerId::Genesis), {"Slime", "Bat", "Big Slime"}},
        {world(WorldKind::Tower, 1, TowerId::Reticent), {"Cold Slime"}},
        {world(WorldKind::Tower, 3, TowerId::Reticent), {"Cold Slime", "Bat", "Frost Slime"}},
        {world(WorldKind::Tower, 9, TowerId::Reticent), {"Cold Slime", "Bat", "Frost Slime", "Frost Elemental"}},
        {world(WorldKind::Tower, 1, TowerId::Nightfall), {"Skeleton"}},
        {world(WorldKind::Tower, 19, TowerId::Nightfall), {"Skeleton"}},
        {world(WorldKind::Quest, 1), {"Slime", "Spider"}},
        {world(WorldKind::Quest, 5), {"Slime", "Spider", "Bat", "Big Slime", "Imp"}},
        {world(WorldKind::Quest, 8), quest8},
        {world(WorldKind::Item, 3), {"Slime", "Spider", "Bat", "Big Slime"}},
        {world(WorldKind::Item, 20), quest8},
        {world(WorldKind::Dark, 1), {"Slime", "Bat", "Big Slime"}},
        {world(WorldKind::Dark, 2), {"Slime", "Bat", "Big Slime", "Cold Slime", "Frost Slime"}},
        {world(WorldKind::Camp, 0), {}},
        {world(WorldKind::Tower, 2), {}},  // a tower flag without its tower
    };
    // The rows carry no names, so a failure prints the world's kind and floor to identify its row.
    for (const Case& c : cases)
        EXPECT_EQ(sorted(EnemySpawnTable(c.w)), sorted(c.want))
            << "kind " << static_cast<int>(c.w.kind()) << " floor " << c.w.floor();
}

}  // namespace
