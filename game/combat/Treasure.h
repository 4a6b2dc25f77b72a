#pragma once
// What the chests of the current floor can hold.
//
//   TreasurePools pools = GenerateTreasure(WorldState, Compendium.ItemDB);
//   // a common chest draws from pools.common, a locked one from pools.rare
//
// A name may stand in a pool more than once (a special of the Dark that the
// general pass took too); each standing counts in a draw.
#include <string>
#include <vector>

#include "game/core/ItemRecord.h"
#include "game/core/WorldState.h"

namespace game {

struct TreasurePools {
    std::vector<std::string> common;  // every record of the world's tiers, database order
    std::vector<std::string> rare;    // the equipment among them (the Dark: then its specials)
};

// The pools of the world being played: empty at the camp.
TreasurePools GenerateTreasure(const WorldStateRecord& world, const std::vector<ItemRecord>& itemDB);

// The names the Dark adds to its rare pool on a floor (none from floor 6 on).
std::vector<std::string> DarkSpecials(int darkFloor);

}  // namespace game
