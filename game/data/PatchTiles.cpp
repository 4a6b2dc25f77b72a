#include "game/data/PatchTiles.h"

namespace game {
namespace {

// A cell's bank: which sides of the patch it lies on.
struct Sides {
    bool north, south, west, east;
};

// The edge tile whose bank lies on one side, and the turn it needs. Water has a tile
// per side; dirt has two (bank above, bank below) and turns them for the sides.
TilePlacement edge(PatchKind kind, char side, int col, int row) {
    using namespace patchTiles;
    if (kind == PatchKind::Water) {
        int tile = side == 'N' ? kWaterNorth : side == 'S' ? kWaterSouth : side == 'W' ? kWaterWest : kWaterEast;
        return {col, row, 3, tile, 0};
    }
    switch (side) {
        case 'N': return {col, row, 1, kDirtBelow, 0};
        case 'S': return {col, row, 1, kDirtAbove, 0};
        case 'W': return {col, row, 1, kDirtAbove, 90};   // its bank turned from the bottom to the left
        default: return {col, row, 1, kDirtAbove, 270};  // and to the right
    }
}

}  // namespace

std::vector<TilePlacement> roundedPatch(PatchKind kind, int col0, int row0, int cols, int rows) {
    std::vector<TilePlacement> out;
    if (cols < 2 || rows < 2) return out;
    const bool water = kind == PatchKind::Water;
    const int inner = water ? patchTiles::kDeepWater : patchTiles::kDirt;
    const int groundLayer = water ? 3 : 1, cornerLayer = water ? 2 : 3;
    for (int r = row0; r < row0 + rows; ++r)
        for (int c = col0; c < col0 + cols; ++c) {
            Sides s{r == row0, r == row0 + rows - 1, c == col0, c == col0 + cols - 1};
            int banks = s.north + s.south + s.west + s.east;
            if (banks == 0) {
                out.push_back({c, r, groundLayer, inner, 0});
            } else if (banks == 1) {
                out.push_back(edge(kind, s.north ? 'N' : s.south ? 'S' : s.west ? 'W' : 'E', c, r));
            } else {
                // A corner: one bank from the edge tile below, the other (and the curve
                // between them) from the corner tile over it. The corner tile, unturned,
                // adds a bank along the bottom to an edge tile banked on the left.
                char under = s.south && s.west ? 'W' : s.north && s.west ? 'N' : s.north && s.east ? 'E' : 'S';
                int turn = s.south && s.west ? 0 : s.north && s.west ? 90 : s.north && s.east ? 180 : 270;
                out.push_back(edge(kind, under, c, r));
                out.push_back({c, r, cornerLayer, patchTiles::kCorner, turn});
            }
        }
    return out;
}

}  // namespace game
