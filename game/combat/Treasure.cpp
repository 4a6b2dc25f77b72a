/*
 * Collects item names for chests by filtering the item database on tier, with the tiers chosen by
 * the kind of world and how far the player is in it. Each call builds fresh pools, and addTiers
 * may run several times on the same pair, appending each time.
 */
#include "game/combat/Treasure.h"

#include <functional>

namespace game {
namespace {

// One walk of the database: every record whose tier passes goes into the
// common pool, and the equipment among them into the rare pool too.
void addTiers(const std::vector<ItemRecord>& db, const std::function<bool(double)>& tierWanted,
              TreasurePools& pools) {
    for (const ItemRecord& item : db) {
        if (!tierWanted(item.tier())) continue;
        pools.common.push_back(item.Name);
        if (item.Type != "Item") pools.rare.push_back(item.Name);
    }
}

// Matches by exact equality, so a tier between the two values is not taken. Passing the same
// number twice selects a single tier.
auto tiers(double a, double b) {
    return [a, b](double t) { return t == a || t == b; };
}

}  // namespace

std::vector<std::string> DarkSpecials(int darkFloor) {
    switch (darkFloor) {
        case 1: return {"Rage, The Bloodletter", "Orcish Beads", "Titan's Bulwark"};
        case 2: return {"Nightblade", "Rabbits Foot"};
        case 3: return {"Bracers of Wrath"};
        case 4: return {"Apprentice's Garb"};
        case 5: return {"Firestorm", "Sword of the Spirit", "Four Leaf Clover"};
        default: return {};
    }
}

TreasurePools GenerateTreasure(const WorldStateRecord& world, const std::vector<ItemRecord>& db) {
    TreasurePools pools;
    switch (world.kind()) {
        case WorldKind::Tower:
            // Without a tower id no tiers can be chosen, and both pools stay empty.
            if (!world.WorldTower) break;
            switch (*world.WorldTower) {
                case TowerId::Genesis: addTiers(db, tiers(0, 1), pools); break;
                case TowerId::Reticent: addTiers(db, tiers(2, 3), pools); break;
                case TowerId::Nightfall: addTiers(db, tiers(4, 5), pools); break;
            }
            break;
        case WorldKind::Quest: {
            // A bounty without its record plays as the lowest level.
            const double level = world.WorldQuest ? world.WorldQuest->Level : 1;
            // Tier 0 is joined by one other tier, not by a range: level 1 gives tiers 0 and 1,
            // level 2 gives 0 and 2, level 3 and up give 0 and 3.
            addTiers(db, tiers(0, level <= 1 ? 1 : level < 3 ? 2 : 3), pools);
            break;
        }
        case WorldKind::Item:
            addTiers(db, tiers(0, 1), pools);
            // These steps add up: floor 12 holds tiers 0 and 1, then 2, then 3. Each step walks
            // the database again, so names are grouped by pass.
            if (world.ItemFloor >= 5) addTiers(db, tiers(2, 2), pools);
            if (world.ItemFloor >= 10) addTiers(db, tiers(3, 3), pools);
            if (world.ItemFloor >= 15) addTiers(db, tiers(4, 4), pools);
            break;
        case WorldKind::Dark:
            addTiers(db, [](double t) { return t <= 10; }, pools);
            // The returned vector lives until the loop ends, so its strings can be moved out. The
            // common pool gets none of these names.
            for (auto& name : DarkSpecials(world.DarkFloor)) pools.rare.push_back(std::move(name));
            break;
        case WorldKind::Camp: break;
    }
    return pools;
}

}  // namespace game
