/*
 * Builds a per-cell index of a map's tile and marker records, then answers questions about
 * standing room and walking from it. The constructor files each record under its cell, and every
 * later query reads those cells without changing them. Marker meaning comes from builtFrom, which
 * isClosed, isOpen and reachable share, so a change there shifts what counts as walkable.
 */
#include "tests/tools/maps/MapGrid.h"

namespace maptest {

using game::MarkerEvent;
using game::MarkerKind;

Built builtFrom(const game::PhysicsRecord& m) {
    switch (m.Tile.code()) {
    case MarkerKind::Front:
    case MarkerKind::Grass:
    case MarkerKind::Chest:
        // The event matters only for these three kinds; a Front2 marker stays a wall even with a
        // Loot event.
        if (m.Event == MarkerEvent::Loot) return Built::Loot;
        if (m.Event == MarkerEvent::VioletWall || m.Event == MarkerEvent::VioletDarkMaze) return Built::Hint;
        return Built::Wall;
    case MarkerKind::Front2: return Built::Wall;
    case MarkerKind::Front3:
    case MarkerKind::Death: return Built::Death;
    case MarkerKind::Back: return Built::Back;
    case MarkerKind::Other: return Built::Nothing;
    }
    return Built::Nothing;
}

MapGrid::MapGrid(game::MapFile m)
    : map_(std::move(m)),
      lattice_{static_cast<int>(map_.Settings.Width), static_cast<int>(map_.Settings.Height)},
      cells_(static_cast<std::size_t>(lattice_.columns() * lattice_.rows())) {
    const game::MapFile& map = map_;
    auto cellOf = [&](double x, double y, const std::string& name) -> GridCell* {
        auto c = lattice_.cellAt(x, y);
        if (!c) {
            strays_.push_back(name);
            return nullptr;
        }
        // Columns and rows count from 1, stored row by row: with 10 columns, column 3 of row 2 is
        // index 12.
        GridCell& g = cells_[static_cast<std::size_t>((c->row - 1) * columns() + (c->column - 1))];
        ++g.records;
        return &g;
    };
    for (const auto* list : {&map.Layer1, &map.Layer2, &map.Layer3})
        for (const auto& t : *list) {
            GridCell* g = cellOf(t.X, t.Y, t.Name);
            if (!g) continue;
            // The record's own Table picks the slot, not the list it came from. A later record
            // replaces the pointer, so only the count reveals duplicates.
            switch (t.Table.code()) {
            case game::MapLayer::Layer1: g->layer1 = &t, ++g->layer1Count; break;
            case game::MapLayer::Layer2: g->layer2 = &t, ++g->layer2Count; break;
            case game::MapLayer::Layer3: g->layer3 = &t, ++g->layer3Count; break;
            default: break;
            }
        }
    for (const auto& m : map.PhysicsLayer)
        if (GridCell* g = cellOf(m.X, m.Y, m.Name)) g->marker = &m, ++g->markerCount;
}

bool MapGrid::isFree(int c, int r) const {
    // Must come first, as at() does no bounds check.
    if (!inside(c, r)) return false;
    const GridCell& g = at(c, r);
    return g.layer1 && !g.layer2 && !g.layer3 && !g.marker;
}

bool MapGrid::isClosed(int c, int r) const {
    if (!inside(c, r) || !at(c, r).marker) return false;
    Built b = builtFrom(*at(c, r).marker);
    return b == Built::Wall || b == Built::Death;
}

bool MapGrid::isOpen(int c, int r) const {
    if (!inside(c, r) || isClosed(c, r)) return false;
    const GridCell& g = at(c, r);
    // A hint marker makes a cell open even without a floor tile.
    return g.layer1 || (g.marker && builtFrom(*g.marker) == Built::Hint);
}

std::optional<game::LatticeCell> MapGrid::start() const {
    for (int r = 1; r <= rows(); ++r)
        for (int c = 1; c <= columns(); ++c)
            if (at(c, r).layer1 && at(c, r).layer1->isPlayerStart()) return game::LatticeCell{c, r};
    return std::nullopt;
}

std::vector<bool> MapGrid::reachable(bool lootBlocks) const {
    std::vector<bool> seen(cells_.size(), false);
    auto s = start();
    if (!s || !isOpen(s->column, s->row)) return seen;
    std::vector<game::LatticeCell> todo{*s};
    // Marked when pushed, not when popped, so no cell is queued twice.
    seen[static_cast<std::size_t>((s->row - 1) * columns() + s->column - 1)] = true;
    while (!todo.empty()) {
        auto p = todo.back();
        todo.pop_back();
        for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            int c = p.column + dc, r = p.row + dr;
            if (!isOpen(c, r)) continue;
            // isOpen lets loot cells with floor through, so they are held back here; the start
            // cell itself is not tested for loot.
            if (lootBlocks && at(c, r).marker && builtFrom(*at(c, r).marker) == Built::Loot) continue;
            std::size_t i = static_cast<std::size_t>((r - 1) * columns() + c - 1);
            if (seen[i]) continue;
            seen[i] = true;
            todo.push_back({c, r});
        }
    }
    return seen;
}

}  // namespace maptest
