#pragma once
// A map laid back onto the editor's lattice, cell by cell, for the checks the game
// relies on: what stands on each cell, which cells are free for stairs and monsters,
// where the hero can walk.
#include <optional>
#include <string>
#include <vector>

#include "game/map/MapFile.h"
#include "game/map/MapLattice.h"

namespace maptest {

struct GridCell {
    const game::TileRecord* layer1 = nullptr;
    const game::TileRecord* layer2 = nullptr;
    const game::TileRecord* layer3 = nullptr;
    const game::PhysicsRecord* marker = nullptr;
    int records = 0;  // how many records of any layer lie here
    int layer1Count = 0, layer2Count = 0, layer3Count = 0, markerCount = 0;
};

// What a marker becomes in the game.
enum class Built { Nothing, Wall, Death, Back, Loot, Hint };
Built builtFrom(const game::PhysicsRecord& m);

class MapGrid {
public:
    // Keeps its own copy of the map, which the cells point into.
    explicit MapGrid(game::MapFile map);
    MapGrid(const MapGrid&) = delete;
    MapGrid& operator=(const MapGrid&) = delete;
    const game::MapFile& map() const { return map_; }

    int columns() const { return lattice_.columns(); }
    int rows() const { return lattice_.rows(); }
    bool inside(int c, int r) const { return c >= 1 && r >= 1 && c <= columns() && r <= rows(); }
    const GridCell& at(int c, int r) const { return cells_[static_cast<std::size_t>((r - 1) * columns() + (c - 1))]; }
    double x(int c) const { return lattice_.cellX(c); }
    // The cell centred on (x, y); nullptr off the lattice.
    const GridCell* cellAt(double x, double y) const {
        auto c = lattice_.cellAt(x, y);
        return c ? &at(c->column, c->row) : nullptr;
    }
    double y(int r) const { return lattice_.cellY(r); }
    // Records whose position is off the lattice.
    const std::vector<std::string>& strays() const { return strays_; }

    // A spawn cell nothing covers (no decor, detail or marker on its position).
    bool isFree(int c, int r) const;
    // The hero can stand here: a floor tile or a hint marker, and nothing solid.
    bool isOpen(int c, int r) const;
    // Something the hero cannot pass: a wall or a death zone.
    bool isClosed(int c, int r) const;
    std::optional<game::LatticeCell> start() const;
    // Open cells reached from the start across sides; with `lootBlocks` grass and
    // chests stand in the way, as they do until cut or opened.
    std::vector<bool> reachable(bool lootBlocks = true) const;

private:
    game::MapFile map_;
    game::MapLattice lattice_;
    std::vector<GridCell> cells_;
    std::vector<std::string> strays_;
};

}  // namespace maptest
