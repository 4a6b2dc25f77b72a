#pragma once
#include <vector>

// How to lay a patch of water or dirt into grass with rounded corners, from the tile
// sheet's own edge tiles and its corner tile (24). A map generator calls this for each
// rectangular patch and writes the placements as tile records on its lattice.
//
//   for (const game::TilePlacement& p : game::roundedPatch(game::PatchKind::Water, 7, 7, 6, 4))
//       addTileRecord(p.layer, p.tile, p.col, p.row, p.rotation);  // Xscale = Yscale = 1
//
// The patch covers cells col0 .. col0 + cols - 1 and row0 .. row0 + rows - 1 (at least
// 2 x 2); the grass around it is the caller's. Its outermost cells carry the bank: the
// edge tiles, and at each corner the corner tile over the edge tile, turned to that
// corner. Earth is ground to walk on: its tiles lie on Layer 1 (spawn cells), its
// corners on Layer 3 over them. Water is no spawn cell: its tiles lie on Layer 3 and its
// corners on Layer 2, which is drawn over Layer 3 whatever the order of the records.
// Rotation is in degrees, clockwise, as the map format keeps it.
namespace game {

enum class PatchKind { Water, Earth };

struct TilePlacement {
    int col, row;
    int layer;     // 1, 2 or 3: the map's Layer1, Layer2 (decor) or Layer3 (detail)
    int tile;      // 1..42, a frame of the tile sheet
    int rotation;  // 0, 90, 180 or 270
};

std::vector<TilePlacement> roundedPatch(PatchKind kind, int col0, int row0, int cols, int rows);

// The tile numbers the patches are made of.
namespace patchTiles {
constexpr int kDeepWater = 23, kCorner = 24;
constexpr int kWaterNorth = 25, kWaterSouth = 26, kWaterWest = 27, kWaterEast = 28;  // the bank on that side
constexpr int kDirt = 5, kDirtBelow = 21, kDirtAbove = 20;  // grass edge south (bank on top), north (bank below)
}  // namespace patchTiles

}  // namespace game
