#pragma once
// A dungeon floor of rooms and corridors in one look, furnished and stocked.
#include <cstdint>
#include <string>
#include <vector>

#include "game/map/MapFile.h"
#include "tools/mapgen/Layout.h"
#include "tools/mapgen/Looks.h"

namespace mapgen {

struct FloorSpec {
    std::string name;        // "map_a1_3"
    Look look;
    LayoutSpec layout;
    std::vector<std::string> treasure;  // items one one-time chest may hold; empty: no such chest
    int pits = 0;            // rooms with a deadly pit
    bool maze = false;       // a room whose dark cells are deadly
    bool illusion = false;   // a hidden room behind a wall the hero walks through
    std::uint64_t seed = 0;
};

game::MapFile makeDungeonFloor(const FloorSpec& spec);

// What every floor the game spawns on must offer, checked on the made level:
// all of it reachable, most floor tiles free, free cells far from the start.
struct FloorFigures {
    int floorCells = 0, freeCells = 0, farCells = 0;
};
FloorFigures floorFigures(const Level& level);

}  // namespace mapgen
