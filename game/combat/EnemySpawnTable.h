#pragma once
#include <string>
#include <vector>

#include "game/core/WorldState.h"

namespace game {

// The monster names that may spawn on the floor being played, by world and floor
// counter; none at the camp. The list only admits names: which monster comes is
// decided by a pick over the whole database and the monster's SpawnChance, so
// the order here means nothing.
std::vector<std::string> EnemySpawnTable(const WorldStateRecord& world);

}  // namespace game
