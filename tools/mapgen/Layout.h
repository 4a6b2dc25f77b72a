#pragma once
// Rooms of different sizes and shapes joined by corridors: the ground plan of a
// dungeon floor.
#include <vector>

#include "tools/mapgen/Level.h"
#include "tools/mapgen/Rng.h"

namespace mapgen {

enum class RoomShape { Rect, Rounded, Oval, Cross, Notched };

struct Room {
    int x = 0, y = 0, w = 0, h = 0;  // cells, top-left corner and size
    RoomShape shape = RoomShape::Rect;
    int cx() const { return x + w / 2; }
    int cy() const { return y + h / 2; }
    int area() const { return w * h; }
    bool contains(int c, int r) const { return c >= x && c < x + w && r >= y && r < y + h; }
};

struct LayoutSpec {
    int cols = 44, rows = 34;
    int rooms = 9;                // how many to try for
    int minSide = 4, maxSide = 11;
    int bigRooms = 1;             // halls of at least 9 x 8
    int corridorWidth = 2;
    int loops = 2;                // corridors beyond the spanning tree
    std::vector<RoomShape> shapes = {RoomShape::Rect, RoomShape::Rect, RoomShape::Rounded, RoomShape::Notched};
};

struct Layout {
    std::vector<Room> rooms;
    std::vector<std::pair<int, int>> links;  // room indices joined by a corridor
};

// Carves the rooms and corridors into `level` (floor cells, room areas, corridor
// flags) and walls them in.
Layout carveLayout(Level& level, const LayoutSpec& spec, Rng& rng);

// Carves one room of its shape; its centre cell is always floor.
void carveRoom(Level& level, const Room& room, int area);
// An L-shaped corridor of the given width between two cells.
void carveCorridor(Level& level, Spot from, Spot to, int width, bool horizontalFirst);

}  // namespace mapgen
