#pragma once
// Painting a carved floor in a look: floor tiles, walls with their markers, torches,
// and props placed only where they leave every part of the floor reachable.
#include <vector>

#include "tools/mapgen/Layout.h"
#include "tools/mapgen/Looks.h"

namespace mapgen {

// Floor tiles of the rooms (each room its floor, some the look's other one) and
// of the corridors; grass beside dirt takes the edge tiles.
void paintFloors(Level& level, const Look& look, const std::vector<Room>& rooms, Rng& rng);
// Grass cells whose neighbour above or below is dirt show the dirt edge; grass
// with dirt both above and below becomes dirt. Run again after the ground has
// changed, it puts edges whose dirt is gone back to grass.
void edgeGrass(Level& level);
// Every wall cell: its look's tile on the detail layer and a wall marker.
void dressWalls(Level& level, const Look& look, Rng& rng);
// The tile a wall cell shows at (c, r) in this look.
TileDraw wallTile(const Level& level, const Look& look, int c, int r, Rng& rng);
// Torches on the wall faces above room floor.
void hangTorches(Level& level, const Look& look, Rng& rng);

// Whether a cell may take a prop: free floor, not the start, not in a corridor.
bool canFurnish(const Level& level, int c, int r);
// Puts a marker (with decor or detail tiles) on a free cell, unless doing so
// would cut some part of the floor off from the start; answers whether it did.
bool placeBlocker(Level& level, Spot s, const MarkerDraw& marker, TileDraw decor = {}, TileDraw detail = {});
// A prop that stands in the way: decor over a wall marker, and a "Back" sensor on
// the cell above it when the hero can walk there, so he passes behind it.
bool placeProp(Level& level, Spot s, int tile, Rng& rng, bool backBehind = true);

// Cells of a room: every floor cell of its area, its edge cells (beside a wall), its
// corners (beside two walls).
std::vector<Spot> roomCells(const Level& level, int area);
std::vector<Spot> edgeCells(const Level& level, int area);
std::vector<Spot> cornerCells(const Level& level, int area);
// Room cells beside a corridor mouth are kept clear so doorways stay open.
bool besideDoorway(const Level& level, int c, int r);

}  // namespace mapgen
