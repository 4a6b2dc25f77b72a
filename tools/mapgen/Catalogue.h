#pragma once
// Every map the game asks for, by family, with the seed and plan of each.
#include <functional>
#include <string>
#include <vector>

#include "game/core/ItemRecord.h"
#include "game/map/MapFile.h"

namespace mapgen {

struct MapJob {
    std::string name;  // "map_a1_3"
    std::function<game::MapFile()> make;
};

// `items` is the item database; one-time chests hold equipment of their floor's tiers.
std::vector<MapJob> allMaps(const std::vector<game::ItemRecord>& items);

// The names of equipment whose Tier lies from lo to hi, in database order.
std::vector<std::string> equipmentOfTiers(const std::vector<game::ItemRecord>& items, int lo, int hi);

game::MapFile makeCamp();
game::MapFile makeBossFloor(int tower);  // 1, 2 or 3
game::MapFile makeItemHub();
game::MapFile makeRace(int course);      // 1 to 5

}  // namespace mapgen
