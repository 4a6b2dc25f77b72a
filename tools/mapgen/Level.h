#pragma once
// A floor being made, cell by cell on the editor's lattice: what the ground is
// (floor, wall, water, pit) and what is painted there on each layer, then written
// out as the editor writes a map.
#include <optional>
#include <string>
#include <vector>

#include "game/map/MapFile.h"
#include "game/map/MapLattice.h"

namespace mapgen {

enum class Ground : unsigned char { Void, Floor, Wall, Water, Pit };

struct TileDraw {
    int frame = 0;  // 0: nothing painted
    int turns = 0;  // quarter turns
    bool mirror = false;
    bool flip = false;
    explicit operator bool() const { return frame != 0; }
};

struct MarkerDraw {
    game::MarkerKind kind = game::MarkerKind::Front;
    game::MarkerEvent event = game::MarkerEvent::None;
    std::optional<game::LootKind> loot;
    std::string lootItem;    // one-time chests
    std::string map = "none";
};

struct Cell {
    Ground ground = Ground::Void;
    int area = -1;          // room index; -1 for corridors and everything else
    bool corridor = false;
    unsigned char runs = 0;  // corridors: 1 runs across (east-west), 2 along (north-south)
    TileDraw floor;         // Layer 1
    TileDraw detail;        // Layer 3
    TileDraw decor;         // Layer 2
    std::optional<MarkerDraw> marker;
    bool start = false;
};

struct Spot {
    int c = 0, r = 0;
    bool operator==(const Spot&) const = default;
};

class Level {
public:
    Level(int cols, int rows) : cols_(cols), rows_(rows), cells_(static_cast<std::size_t>(cols * rows)) {}

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    bool inside(int c, int r) const { return c >= 0 && r >= 0 && c < cols_ && r < rows_; }
    Cell& at(int c, int r) { return cells_[static_cast<std::size_t>(r * cols_ + c)]; }
    const Cell& at(int c, int r) const { return cells_[static_cast<std::size_t>(r * cols_ + c)]; }
    Cell& at(Spot s) { return at(s.c, s.r); }
    const Cell& at(Spot s) const { return at(s.c, s.r); }
    Ground ground(int c, int r) const { return inside(c, r) ? at(c, r).ground : Ground::Void; }
    bool isFloor(int c, int r) const { return ground(c, r) == Ground::Floor; }

    // The editor's grid for this floor: Width columns, Height - 1 rows.
    game::MapLattice lattice() const { return {cols_, rows_ + 1}; }
    double x(int c) const { return lattice().cellX(c + 1); }
    double y(int r) const { return lattice().cellY(r + 1); }

    // The hero can stand here (cuttable grass and chests that may hold nothing
    // count as in the way, so paths never depend on them).
    bool walkable(int c, int r) const;
    // A floor tile that nothing covers: where stairs and monsters may appear.
    bool isFree(int c, int r) const;
    // Floor cells the hero can reach from the start, by steps across sides.
    std::vector<bool> reachable() const;
    // Whether every walkable cell is still reachable from the start.
    bool connected() const;
    std::optional<Spot> start() const;

    // Every empty cell beside the floor or water (sides and corners) becomes wall,
    // so no floor opens onto nothing.
    void wallIn();

    game::MapFile write(const std::string& name) const;

private:
    int cols_, rows_;
    std::vector<Cell> cells_;
};

// A wall marker of the kind every floor is closed with.
MarkerDraw wallMarker();
MarkerDraw deathMarker();
MarkerDraw backSensor();
MarkerDraw grassTuft();
MarkerDraw randomChest();
MarkerDraw oneTimeChest(const std::string& item);
bool blocksHero(const MarkerDraw& m);

}  // namespace mapgen
