/*
 * Places rooms at random without letting them crowd each other, carves them, and joins their
 * centres with L-shaped corridors. carveLayout runs the whole sequence: the list of rooms fixes
 * the area numbers, the links are chosen from centre distances, and only then are corridors dug
 * and walls set. Rooms must be carved before corridors, because digging recognises room floor and
 * leaves it alone. Walls come last, since they are derived from the finished floor.
 */
#include "tools/mapgen/Layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mapgen {

namespace {

// The rooms clash only if they come too close on both axes. With margin 3, a room on columns 2 to
// 6 clashes with one starting at column 9 but not at 10, which leaves three columns between them.
bool overlaps(const Room& a, const Room& b, int margin) {
    return a.x - margin < b.x + b.w && b.x - margin < a.x + a.w && a.y - margin < b.y + b.h &&
           b.y - margin < a.y + a.h;
}

bool inShape(const Room& rm, int c, int r) {
    int lx = c - rm.x, ly = r - rm.y;
    switch (rm.shape) {
    case RoomShape::Rect: return true;
    case RoomShape::Rounded: {
        bool edgeX = lx == 0 || lx == rm.w - 1, edgeY = ly == 0 || ly == rm.h - 1;
        return !(edgeX && edgeY);
    }
    case RoomShape::Oval: {
        double ax = rm.w / 2.0, ay = rm.h / 2.0;
        // Measures from the middle of the cell, scaled so that the oval's rim lies at 1. In a 5 by
        // 5 room the corner cell gives 0.64 + 0.64 = 1.28 and is left out, while its neighbour
        // along the side gives 0.16 + 0.64 = 0.8 and stays.
        double dx = (lx + 0.5 - ax) / ax, dy = (ly + 0.5 - ay) / ay;
        return dx * dx + dy * dy <= 1.05;
    }
    case RoomShape::Cross: {
        // Each bar takes two fifths of the side but at least 3 cells: a width of 10 gives a bar of
        // 4 on local columns 3 to 6.
        int bx = std::max(3, rm.w * 2 / 5), by = std::max(3, rm.h * 2 / 5);
        bool inBarX = lx >= (rm.w - bx) / 2 && lx < (rm.w - bx) / 2 + bx;
        bool inBarY = ly >= (rm.h - by) / 2 && ly < (rm.h - by) / 2 + by;
        return inBarX || inBarY;
    }
    case RoomShape::Notched: {
        // One corner is taken out, a quarter of each side deep; which one follows the room.
        int nx = std::max(1, rm.w / 3), ny = std::max(1, rm.h / 3);
        // Derived from the position rather than drawn, so the answer is the same for each cell of
        // the room. A 9 by 9 room at (5, 4) gives 47 % 4 = 3 and loses 3 by 3 cells at the bottom
        // right.
        int corner = (rm.x * 7 + rm.y * 3) % 4;
        bool left = corner % 2 == 0, top = corner < 2;
        bool cutX = left ? lx < nx : lx >= rm.w - nx;
        bool cutY = top ? ly < ny : ly >= rm.h - ny;
        return !(cutX && cutY);
    }
    }
    return true;
}

}  // namespace

void carveRoom(Level& level, const Room& room, int area) {
    for (int r = room.y; r < room.y + room.h; ++r)
        for (int c = room.x; c < room.x + room.w; ++c) {
            if (!level.inside(c, r) || !inShape(room, c, r)) continue;
            Cell& k = level.at(c, r);
            k.ground = Ground::Floor;
            k.area = area;
            k.corridor = false;
        }
    // Corridors run from centre to centre, so this cell must be floor whatever the shape. It is
    // accessed without a bounds check, so the centre has to lie inside the level.
    Cell& centre = level.at(room.cx(), room.cy());
    centre.ground = Ground::Floor;
    centre.area = area;
}

void carveCorridor(Level& level, Spot from, Spot to, int width, bool horizontalFirst) {
    auto dig = [&](int c, int r, unsigned char run) {
        // The square grows right and down from the path cell: width 2 at (c, r) also covers c + 1
        // and r + 1.
        for (int k = 0; k < width; ++k)
            for (int j = 0; j < width; ++j) {
                int cc = c + k, rr = r + j;
                if (!level.inside(cc, rr)) continue;
                Cell& cell = level.at(cc, rr);
                // Room floor keeps its area number and gets no run direction, so a corridor
                // passing through a room does not turn it into corridor.
                if (cell.ground == Ground::Floor && !cell.corridor) continue;
                // Set before the floor test so that a cell dug twice collects both directions: 1
                // and 2 combine to 3 where corridors cross or bend.
                cell.runs |= run;
                if (cell.ground == Ground::Floor) continue;
                cell.ground = Ground::Floor;
                cell.corridor = true;
                cell.area = -1;
            }
    };
    Spot corner = horizontalFirst ? Spot{to.c, from.r} : Spot{from.c, to.r};
    auto line = [&](Spot a, Spot b) {
        // The differences of comparisons give a step of -1, 0 or 1. Both ends must share a row or
        // a column, otherwise the walk could miss b and never stop; equal ends dig once.
        int dc = (b.c > a.c) - (b.c < a.c), dr = (b.r > a.r) - (b.r < a.r);
        for (Spot p = a;; p = {p.c + dc, p.r + dr}) {
            dig(p.c, p.r, dr == 0 ? 1 : 2);
            if (p == b) break;
        }
    };
    line(from, corner);
    line(corner, to);
}

Layout carveLayout(Level& level, const LayoutSpec& spec, Rng& rng) {
    Layout out;
    const int margin = 3;  // a wall and some rock between rooms, room for corridors
    // Failed placements use up attempts, so a crowded grid can end with fewer rooms than asked
    // for. The caller has to check the count.
    for (int attempt = 0; attempt < 4000 && static_cast<int>(out.rooms.size()) < spec.rooms; ++attempt) {
        Room rm;
        // Judged by rooms already placed, so a hall that fails is tried again and the halls take
        // the lowest indices.
        bool big = static_cast<int>(out.rooms.size()) < spec.bigRooms;
        rm.w = big ? rng.range(std::max(9, spec.maxSide - 1), spec.maxSide + 2) : rng.range(spec.minSide, spec.maxSide);
        rm.h = big ? rng.range(8, std::max(8, spec.maxSide)) : rng.range(spec.minSide, std::max(spec.minSide, spec.maxSide - 2));
        // Keeps the position ranges below from being empty and leaves two cells between the room
        // and each border of the grid.
        if (rm.w + 4 >= spec.cols || rm.h + 4 >= spec.rows) continue;
        rm.x = rng.range(2, spec.cols - rm.w - 2);
        rm.y = rng.range(2, spec.rows - rm.h - 2);
        rm.shape = big ? RoomShape::Rect : rng.pick(spec.shapes);
        if (rm.shape == RoomShape::Oval && (rm.w < 5 || rm.h < 5)) rm.shape = RoomShape::Rounded;
        if (rm.shape == RoomShape::Cross && (rm.w < 7 || rm.h < 7)) rm.shape = RoomShape::Rect;
        bool clash = false;
        for (const Room& o : out.rooms) clash = clash || overlaps(rm, o, margin);
        if (clash) continue;
        out.rooms.push_back(rm);
    }
    // The index in the list becomes the area number, so the list must not be reordered after this.
    for (std::size_t i = 0; i < out.rooms.size(); ++i) carveRoom(level, out.rooms[i], static_cast<int>(i));

    // A spanning tree over the room centres (nearest first), then a few loops, so
    // the floor is one place with more than one way round.
    const std::size_t n = out.rooms.size();
    auto dist = [&](std::size_t a, std::size_t b) {
        double dx = out.rooms[a].cx() - out.rooms[b].cx(), dy = out.rooms[a].cy() - out.rooms[b].cy();
        return std::sqrt(dx * dx + dy * dy);
    };
    std::vector<bool> inTree(n, false);
    if (n > 0) inTree[0] = true;
    // Each pass adds the closest room still outside the tree, which makes n - 1 links and reaches
    // every room. All pairs are scanned per pass, so the work grows with the cube of the room
    // count.
    for (std::size_t added = 1; added < n; ++added) {
        double best = std::numeric_limits<double>::max();
        std::size_t ba = 0, bb = 0;
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = 0; b < n; ++b)
                if (inTree[a] && !inTree[b] && dist(a, b) < best) best = dist(a, b), ba = a, bb = b;
        inTree[bb] = true;
        out.links.emplace_back(static_cast<int>(ba), static_cast<int>(bb));
    }
    // Random pairs may be refused, so the tries are capped and fewer loops than asked for can
    // result.
    for (int k = 0, tries = 0; k < spec.loops && tries < 60 && n > 3; ++tries) {
        int a = rng.range(0, static_cast<int>(n) - 1), b = rng.range(0, static_cast<int>(n) - 1);
        // On a grid 44 columns wide, centres more than 26.4 cells apart are not joined by an extra
        // corridor.
        if (a == b || dist(a, b) > spec.cols * 0.6) continue;
        bool known = false;
        for (auto [p, q] : out.links) known = known || (p == a && q == b) || (p == b && q == a);
        if (known) continue;
        out.links.emplace_back(a, b);
        ++k;
    }
    for (auto [a, b] : out.links) {
        const Room& ra = out.rooms[static_cast<std::size_t>(a)];
        const Room& rb = out.rooms[static_cast<std::size_t>(b)];
        carveCorridor(level, {ra.cx(), ra.cy()}, {rb.cx(), rb.cy()}, spec.corridorWidth, rng.chance(0.5));
    }
    level.wallIn();
    return out;
}

}  // namespace mapgen
