/*
 * Turns the kind of world and that world's own floor counter into the list of names its spawners
 * accept. Tables that grow pair each name with the first floor it appears on, and an admitted name
 * stays on all deeper floors. Bounties and item worlds differ only in the counter they pass.
 */
#include "game/combat/EnemySpawnTable.h"

namespace game {
namespace {

struct Entry {
    const char* name;
    int fromFloor;
};

// For Genesis, floor 2 gives Slime and Bat, while Big Slime waits for floor 3. A floor below every
// entry gives an empty list.
std::vector<std::string> upTo(int floor, std::initializer_list<Entry> entries) {
    std::vector<std::string> out;
    for (const Entry& e : entries)
        if (floor >= e.fromFloor) out.emplace_back(e.name);
    return out;
}

// Bounties and item worlds share one table, by their own floor counter.
std::vector<std::string> questTable(int floor) {
    return upTo(floor, {{"Slime", 1},
                        {"Spider", 1},
                        {"Bat", 2},
                        {"Big Slime", 3},
                        {"Imp", 4},
                        {"Cold Slime", 6},
                        {"Frost Slime", 7},
                        {"Frost Elemental", 8}});
}

}  // namespace

std::vector<std::string> EnemySpawnTable(const WorldStateRecord& world) {
    switch (world.kind()) {
        case WorldKind::Tower:
            // A tower world with no tower set admits no names.
            if (!world.WorldTower) return {};
            switch (*world.WorldTower) {
                case TowerId::Genesis:
                    return upTo(world.TowerFloor, {{"Slime", 1}, {"Bat", 2}, {"Big Slime", 3}});
                case TowerId::Reticent:
                    return upTo(world.TowerFloor,
                                {{"Cold Slime", 1}, {"Bat", 2}, {"Frost Slime", 3}, {"Frost Elemental", 4}});
                // The floor counter plays no part here: Skeleton is the only name on every floor.
                case TowerId::Nightfall: return {"Skeleton"};
            }
            return {};
        case WorldKind::Quest: return questTable(world.QuestFloor);
        case WorldKind::Item: return questTable(world.ItemFloor);
        case WorldKind::Dark:
            return upTo(world.DarkFloor,
                        {{"Slime", 1}, {"Bat", 1}, {"Big Slime", 1}, {"Cold Slime", 2}, {"Frost Slime", 2}});
        case WorldKind::Camp: return {};
    }
    return {};
}

}  // namespace game
