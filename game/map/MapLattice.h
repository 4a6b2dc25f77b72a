#pragma once
// The editor's grid: `Width` columns and `Height` - 1 rows of cells 31 px apart,
// laid out from the screen centre (240, 160). Tiles are 32 px, so neighbours
// overlap by one pixel.
//
//   MapLattice grid{40, 31};                 // 40 columns, 30 rows
//   double x = grid.cellX(1), y = grid.cellY(1);   // (200, 129), the top-left cell
//   auto cell = grid.cellAt(x + 31, y);            // {2, 1}
#include <cmath>
#include <optional>

namespace game {

struct LatticeCell {
    int column = 0, row = 0;  // both counted from 1
    bool operator==(const LatticeCell&) const = default;
};

struct MapLattice {
    static constexpr int kPitch = 31;
    static constexpr int kCentreX = 240, kCentreY = 160;

    int width = 0;   // Settings.Width
    int height = 0;  // Settings.Height

    int columns() const { return width > 0 ? width : 0; }
    int rows() const { return height > 1 ? height - 1 : 0; }
    double cellX(int column) const { return kCentreX - width + kPitch * (column - 1); }
    double cellY(int row) const { return kCentreY - height + kPitch * (row - 1); }
    // The cell the editor centres on: half the width and half the height, halves up.
    LatticeCell centre() const {
        return {static_cast<int>(std::floor(width * 0.5 + 0.5)), static_cast<int>(std::floor(height * 0.5 + 0.5))};
    }
    // The cell centred exactly on (x, y), or nothing when the point is off the grid.
    std::optional<LatticeCell> cellAt(double x, double y) const {
        double c = (x - cellX(1)) / kPitch, r = (y - cellY(1)) / kPitch;
        if (c != std::floor(c) || r != std::floor(r)) return std::nullopt;
        LatticeCell cell{static_cast<int>(c) + 1, static_cast<int>(r) + 1};
        if (cell.column < 1 || cell.column > columns() || cell.row < 1 || cell.row > rows()) return std::nullopt;
        return cell;
    }
};

}  // namespace game
