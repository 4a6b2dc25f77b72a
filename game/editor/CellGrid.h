#pragma once
// The cells of one of the editor's grids as data: which lattice cells still
// stand. A cell painted over leaves the grid until the grid is built again. A
// 512 x 512 grid is a quarter of a million cells; the canvas makes objects only
// of those the screen shows, so building or emptying a grid is one fill.
//
//   CellGrid g;
//   g.reset(MapLattice{40, 31});          // every cell standing
//   g.take(3, 4);                         // painted over
//   g.stands(3, 4);                       // false
//   g.columnsIn(200, 260);                // the columns whose x lies in [200, 260)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/map/MapLattice.h"

namespace game {

class CellGrid {
public:
    struct Span {
        int first = 1, last = 0;  // inclusive, counted from 1; empty when last < first
    };

    void reset(MapLattice lattice) {
        lattice_ = lattice;
        standing_.assign(static_cast<std::size_t>(lattice.columns()) * lattice.rows(), 1);
        count_ = standing_.size();
    }
    void clear() {
        lattice_ = {};
        standing_.clear();
        count_ = 0;
    }
    const MapLattice& lattice() const { return lattice_; }
    bool empty() const { return standing_.empty(); }
    // The cells standing, seen or not.
    std::size_t count() const { return count_; }

    bool stands(int column, int row) const { return inside(column, row) && standing_[index(column, row)]; }
    void take(int column, int row) {
        if (!stands(column, row)) return;
        standing_[index(column, row)] = 0;
        --count_;
    }
    // Row by row, as the grid was always built: the later cell lies on top.
    std::size_t index(int column, int row) const {
        return static_cast<std::size_t>(row - 1) * lattice_.columns() + (column - 1);
    }

    // The columns whose x, and the rows whose y, lie in [from, to).
    Span columnsIn(double from, double to) const { return span(lattice_.cellX(1), lattice_.columns(), from, to); }
    Span rowsIn(double from, double to) const { return span(lattice_.cellY(1), lattice_.rows(), from, to); }

private:
    bool inside(int column, int row) const {
        return column >= 1 && column <= lattice_.columns() && row >= 1 && row <= lattice_.rows();
    }
    static Span span(double origin, int count, double from, double to) {
        const auto first = static_cast<int>(std::ceil((from - origin) / MapLattice::kPitch)) + 1;
        const auto last = static_cast<int>(std::ceil((to - origin) / MapLattice::kPitch));
        return {std::max(first, 1), std::min(last, count)};
    }

    MapLattice lattice_;
    std::vector<std::uint8_t> standing_;
    std::size_t count_ = 0;
};

}  // namespace game
