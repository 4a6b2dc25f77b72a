/*
 * Builds a dungeon floor by trial: an attempt carves a layout into a fresh Level, marks the start,
 * paints and furnishes the rooms, then measures the result and either writes it out as a map or
 * drops it. The stages hand on their work through that one Level and draw from one Rng, so moving
 * a stage changes both what later stages find and the numbers they draw. floorFigures supplies the
 * counts that the final checks compare with their limits.
 */
#include "tools/mapgen/DungeonFloor.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/mapgen/Dressing.h"
#include "tools/mapgen/Rooms.h"

namespace mapgen {

namespace {

// The start lies in the room nearest one corner of the floor, so the rest of the
// floor spreads away from it on both axes.
int startRoomOf(const Layout& lay, Rng& rng) {
    int minX = 1 << 20, minY = 1 << 20, maxX = 0, maxY = 0;
    for (const Room& r : lay.rooms) {
        minX = std::min(minX, r.cx()), minY = std::min(minY, r.cy());
        maxX = std::max(maxX, r.cx()), maxY = std::max(maxY, r.cy());
    }
    // The low bit picks the side on x and the next one the side on y: corner 2 gives minX and
    // maxY.
    int corner = rng.range(0, 3);
    int tx = corner % 2 ? maxX : minX, ty = corner / 2 ? maxY : minY;
    int best = 0;
    double bestD = 1e18;
    for (std::size_t i = 0; i < lay.rooms.size(); ++i) {
        double dx = lay.rooms[i].cx() - tx, dy = lay.rooms[i].cy() - ty;
        double d = dx * dx + dy * dy;
        if (d < bestD) bestD = d, best = static_cast<int>(i);
    }
    return best;
}

bool roomFits(const Room& r, int w, int h) { return r.w >= w && r.h >= h && r.shape != RoomShape::Cross; }

}  // namespace

FloorFigures floorFigures(const Level& level) {
    FloorFigures f;
    auto s = level.start();
    for (int r = 0; r < level.rows(); ++r)
        for (int c = 0; c < level.cols(); ++c) {
            // A floor cell without a painted tile counts for nothing, so painting must come before
            // measuring.
            if (!level.isFloor(c, r) || !level.at(c, r).floor) continue;
            ++f.floorCells;
            if (!level.isFree(c, r)) continue;
            ++f.freeCells;
            // Both axes must differ by more than 160; a cell far off along only one of them does
            // not count. Without a start, farCells stays 0.
            if (s && std::fabs(level.x(c) - level.x(s->c)) > 160 && std::fabs(level.y(r) - level.y(s->r)) > 160)
                ++f.farCells;
        }
    return f;
}

game::MapFile makeDungeonFloor(const FloorSpec& spec) {
    for (int attempt = 0; attempt < 60; ++attempt) {
        // The seed depends only on the spec and the attempt number, so a rejected plan is followed
        // by a different but repeatable one.
        Rng rng(spec.seed + static_cast<std::uint64_t>(attempt) * 104729u);
        Level level(spec.layout.cols, spec.layout.rows);
        Layout lay = carveLayout(level, spec.layout, rng);
        // With 9 rooms asked for, 6 are enough; below 4 the plan is always dropped, which also
        // keeps the room lookup below valid.
        if (static_cast<int>(lay.rooms.size()) < std::max(4, spec.layout.rooms - 3)) continue;
        const int startRoom = startRoomOf(lay, rng);
        const Room& sr = lay.rooms[static_cast<std::size_t>(startRoom)];
        level.at(sr.cx(), sr.cy()).start = true;
        paintFloors(level, spec.look, lay.rooms, rng);

        Furnisher f(level, spec.look, lay, startRoom, rng);
        // The kinds of rooms that change the ground come first, then the walls.
        std::vector<int> order = f.roomsByDistance();
        int pits = spec.pits;
        bool maze = spec.maze;
        // The last room in the order is held back from mazes, pits and ordinary furnishing, even
        // when the spec names no treasure.
        const int treasureRoom = order.empty() ? -1 : order.back();
        for (int i : order) {
            const Room& rm = lay.rooms[static_cast<std::size_t>(i)];
            if (i == startRoom) f.arrival(i);
            if (i == startRoom || i == treasureRoom) continue;
            if (maze && roomFits(rm, 7, 6)) {
                // The flag is cleared only on success. A room that refuses the maze stays without
                // a kind, and the next one that fits is tried.
                if (f.maze(i)) maze = false;
                continue;
            }
            if (pits > 0 && roomFits(rm, 7, 7)) {
                if (f.pit(i)) --pits;
                continue;
            }
            const bool hall = rm.area() >= 70 && !spec.look.bigRoomKinds.empty();
            RoomKind kind = roomKindOf(draw(hall ? spec.look.bigRoomKinds : spec.look.roomKinds, rng));
            f.furnish(i, kind);
        }
        if (spec.illusion) f.hiddenRoom();
        dressWaterAndPits(level);
        if (spec.look.grassEdges) edgeGrass(level);  // ponds, pits and mazes took some earth
        dressWalls(level, spec.look, rng);
        f.dressIllusions();
        hangTorches(level, spec.look, rng);
        f.tufts(spec.look.grassRooms);
        f.chests(rng.range(spec.look.chestsMin, spec.look.chestsMax));
        if (!spec.treasure.empty() && treasureRoom >= 0) f.oneTimeChest(treasureRoom, rng.pick(spec.treasure));
        f.details(spec.look.detailShare);
        f.guarantee(2, 1);

        FloorFigures fig = floorFigures(level);
        // The share is compared in whole numbers: 400 floor cells need at least 220 free ones.
        if (!level.connected() || fig.freeCells < 150 || fig.freeCells * 100 < fig.floorCells * 55 ||
            fig.farCells < 12)
            continue;
        if (!spec.treasure.empty() && !f.placedOneTime()) continue;
        // A maze flag still set or pits left over mean that no room took them, so the plan lacks
        // something the spec demands.
        if ((spec.maze && maze) || pits > 0 || (spec.illusion && !f.placedIllusion())) continue;
        return level.write(spec.name);
    }
    throw std::runtime_error("mapgen: no floor plan of " + spec.name + " passes its checks");
}

}  // namespace mapgen
