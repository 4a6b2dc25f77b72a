#pragma once
#include <optional>
#include <string>

namespace game {

// The world as if the hero had just walked into the map `mapName` (no ".json"):
// the world kind of its family (map_aN_k a tower, map_q_k a bounty, map_item_k an
// item world, map_d1_k the Dark, the boss floors and map_itemhub their tower or
// item world, map_camp the camp), with its floor counter set so that the next
// entry of the game scene counts floor `floor` (by default 1; on a boss floor
// its tower's last floor, on the item-world exit the one past the item's level).
// A bounty or a worn item the player does not have is made plain for the run,
// and never saved into the player's lists.
void SetWorldForMap(const std::string& mapName, std::optional<int> floor);

// The scene that plays a map: "run" for the race courses (map_run_K), "game" for
// every other.
const char* SceneForMap(const std::string& mapName);

}  // namespace game
