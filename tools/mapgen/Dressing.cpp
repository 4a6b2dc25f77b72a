/*
 * Turns a planned level into tiles and furnishes it. paintFloors gives each room a floor style and
 * lets edgeGrass draw the banks where grass meets earth; dressWalls and hangTorches handle the
 * walls. The placing functions put things on free cells and refuse a spot that would cut the level
 * apart. Random choices come from the caller's Rng in scan order, so changing the order of calls
 * or draws changes the map.
 */
#include "tools/mapgen/Dressing.h"

#include <cmath>
#include <cstdint>

namespace mapgen {

namespace {
// Tile numbers as they stand in a cell's floor frame. The two edge tiles are half grass and half
// earth.
constexpr int kDirt = 5, kGrass = 17, kGrassLong = 18, kGrassFlowers = 19, kEdgeNorth = 20, kEdgeSouth = 21;
constexpr int kWater = 23;

bool isGrassTile(int t) { return t == kGrass || t == kGrassLong || t == kGrassFlowers; }

// Counts the four straight neighbours that aren't floor, from 0 to 4; diagonals don't count.
int wallNeighbours(const Level& level, int c, int r) {
    int n = 0;
    for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        if (!level.isFloor(c + dc, r + dr)) ++n;
    return n;
}
}  // namespace

namespace {
// Smooth noise over cells (features about three cells across), for patches.
double cellNoise(int c, int r, std::uint64_t seed) {
    auto h = [&](int x, int y) {
        // Going through 32 unsigned bits gives negative coordinates a defined value as well.
        std::uint64_t v = seed ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) * 0x9e3779b97f4a7c15ULL) ^
                          (static_cast<std::uint64_t>(static_cast<std::uint32_t>(y)) * 0xc2b2ae3d27d4eb4fULL);
        v ^= v >> 31;
        v *= 0xbf58476d1ce4e5b9ULL;
        v ^= v >> 29;
        // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd,
        // so the result is at least 0 and below 1.
        return static_cast<double>(v >> 11) / 9007199254740992.0;
    };
    const double s = 3.0;
    double fx = c / s, fy = r / s;
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    double tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    double a = h(ix, iy), b = h(ix + 1, iy), cc = h(ix, iy + 1), d = h(ix + 1, iy + 1);
    return (a + (b - a) * tx) * (1 - ty) + (cc + (d - cc) * tx) * ty;
}
}  // namespace

void paintFloors(Level& level, const Look& look, const std::vector<Room>& rooms, Rng& rng) {
    // One style is drawn for each room before any cell is painted, so a room's floor is of one
    // kind throughout.
    Picks styles;
    for (std::size_t i = 0; i < look.roomFloors.size(); ++i) styles.push_back({static_cast<int>(i), look.roomFloors[i].weight});
    std::vector<const FloorStyle*> styleOf(rooms.size(), nullptr);
    for (std::size_t i = 0; i < rooms.size(); ++i)
        styleOf[i] = &look.roomFloors[static_cast<std::size_t>(draw(styles, rng))];
    const std::uint64_t seed = rng.next();
    for (int r = 0; r < level.rows(); ++r)
        for (int c = 0; c < level.cols(); ++c) {
            Cell& k = level.at(c, r);
            if (k.ground != Ground::Floor) continue;
            if (k.area >= 0 && k.area < static_cast<int>(rooms.size())) {
                // Adding the area to the seed gives each room its own pattern of patches. A
                // patchShare of 0.3 sets the threshold at 0.62, and 0.5 sets it at 0.5. A patch of
                // 0 means the style has none.
                const FloorStyle& st = *styleOf[static_cast<std::size_t>(k.area)];
                // The noise is spread thin at both ends, so a share of s lies above 1 - s roughly.
                bool patch = st.patch && cellNoise(c, r, seed + static_cast<std::uint64_t>(k.area)) > 0.5 + (0.5 - st.patchShare) * 0.6;
                k.floor.frame = patch ? st.patch : draw(st.tiles, rng);
            } else if (look.walls == WallStyle::Water && !look.bridgeAcross.empty()) {
                // Over water, a cell's runs value picks the planks: 1 takes the across tiles, 2
                // the along tiles, and other values the plain corridor floor.
                const Picks& p = k.runs == 1 ? look.bridgeAcross : k.runs == 2 ? look.bridgeAlong : look.corridorFloor;
                k.floor.frame = draw(p, rng);
            } else {
                k.floor.frame = draw(look.corridorFloor, rng);
            }
        }
    // Has to come after the whole grid is painted, since it looks at the cells above and below.
    if (look.grassEdges) edgeGrass(level);
}

// May be run again after the ground has changed, because edge tiles are judged afresh along with
// the grass. Working in place is sound: a cell is turned to earth only when the cells above and
// below are earth already, so the change gives neither of them a new bank.
void edgeGrass(Level& level) {
    auto isDirt = [&](int c, int r) { return level.isFloor(c, r) && level.at(c, r).floor.frame == kDirt; };
    for (int r = 0; r < level.rows(); ++r)
        for (int c = 0; c < level.cols(); ++c) {
            Cell& k = level.at(c, r);
            const bool edge = k.floor.frame == kEdgeNorth || k.floor.frame == kEdgeSouth;
            if (k.ground != Ground::Floor || !(isGrassTile(k.floor.frame) || edge)) continue;
            const bool north = isDirt(c, r - 1), south = isDirt(c, r + 1);
            // An edge tile is half earth and shows the bank on one side only: a
            // row of grass one cell high between earth would draw a bank lip
            // across the middle of the earth, so it is earth too.
            if (north && south) k.floor.frame = kDirt;
            else if (north) k.floor.frame = kEdgeNorth;
            else if (south) k.floor.frame = kEdgeSouth;
            else if (edge) k.floor.frame = kGrass;  // its earth has gone since (sunk into a pond, a maze)
        }
}

TileDraw wallTile(const Level& level, const Look& look, int c, int r, Rng& rng) {
    TileDraw d;
    switch (look.walls) {
    case WallStyle::Hedge:
        d.frame = look.hedge;
        d.mirror = rng.chance(0.5);
        return d;
    case WallStyle::Water:
        d.frame = kWater;
        return d;
    case WallStyle::Bricks: break;
    }
    // A floor cell marked VioletWall counts as wall here, so the brickwork beside it continues as
    // if it were solid.
    auto isWall = [&](int cc, int rr) {
        Ground g = level.ground(cc, rr);
        return g == Ground::Wall || (level.isFloor(cc, rr) && level.at(cc, rr).marker &&
                                     level.at(cc, rr).marker->event == game::MarkerEvent::VioletWall);
    };
    // Only a wall with floor right below it shows its face; the others show their top.
    bool face = level.isFloor(c, r + 1);
    if (!face) {
        d.frame = look.wallTop;
        return d;
    }
    // A face that ends against a wall turning down takes the corner tile of its side.
    bool leftTurns = isWall(c - 1, r) && !level.isFloor(c - 1, r + 1) && isWall(c - 1, r + 1);
    bool rightTurns = isWall(c + 1, r) && !level.isFloor(c + 1, r + 1) && isWall(c + 1, r + 1);
    // A corner tile is used when just one side turns and the look has such a tile. With both sides
    // turning, or a corner number of 0, the cell takes an ordinary face.
    if (leftTurns && !rightTurns && look.cornerLeft) d.frame = look.cornerLeft;
    else if (rightTurns && !leftTurns && look.cornerRight) d.frame = look.cornerRight;
    else d.frame = draw(look.wallFace, rng);
    return d;
}

void dressWalls(Level& level, const Look& look, Rng& rng) {
    for (int r = 0; r < level.rows(); ++r)
        for (int c = 0; c < level.cols(); ++c) {
            Cell& k = level.at(c, r);
            if (k.ground != Ground::Wall) continue;
            k.detail = wallTile(level, look, c, r, rng);
            k.marker = wallMarker();
        }
}

void hangTorches(Level& level, const Look& look, Rng& rng) {
    if (!look.torch || look.torchEvery <= 0) return;
    // A random shift of the columns. With torchEvery 4 and phase 1, torches may hang in columns 3,
    // 7 and 11, the same in every row.
    int phase = rng.range(0, look.torchEvery - 1);
    for (int r = 0; r < level.rows(); ++r)
        for (int c = 0; c < level.cols(); ++c) {
            Cell& k = level.at(c, r);
            if (k.ground != Ground::Wall || k.decor || !level.isFloor(c, r + 1)) continue;
            // The floor below must belong to a room, so no torch hangs over a corridor.
            if (level.at(c, r + 1).area < 0 || (c + phase) % look.torchEvery) continue;
            k.decor.frame = look.torch;
        }
}

// Looks at the cell itself and all eight around it, so things also keep clear of a doorway
// diagonally.
bool besideDoorway(const Level& level, int c, int r) {
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if (level.isFloor(c + dc, r + dr) && level.at(c + dc, r + dr).corridor) return true;
    return false;
}

bool canFurnish(const Level& level, int c, int r) {
    if (!level.isFree(c, r)) return false;
    const Cell& k = level.at(c, r);
    return !k.start && !k.corridor && !besideDoorway(level, c, r);
}

// Sets the marker first, because connected has to judge the level with the obstacle in it, and
// takes it away again if the level falls apart. Decor and detail are written only after success,
// so a refused spot gets no picture. Markers that don't block the hero skip the test.
bool placeBlocker(Level& level, Spot s, const MarkerDraw& marker, TileDraw decor, TileDraw detail) {
    if (!canFurnish(level, s.c, s.r)) return false;
    Cell& k = level.at(s);
    k.marker = marker;
    if (blocksHero(marker) && !level.connected()) {
        k.marker.reset();
        return false;
    }
    if (decor) k.decor = decor;
    if (detail) k.detail = detail;
    return true;
}

bool placeProp(Level& level, Spot s, int tile, Rng& rng, bool backBehind) {
    TileDraw decor;
    decor.frame = tile;
    // Drawn before the spot is tested, so a refused prop uses up one random draw as well.
    decor.mirror = rng.chance(0.5);
    if (!placeBlocker(level, s, wallMarker(), decor)) return false;
    // The sensor goes in the cell above only if that cell can be furnished; otherwise the prop
    // stands without one and the call still succeeds.
    Spot above{s.c, s.r - 1};
    if (backBehind && canFurnish(level, above.c, above.r)) level.at(above).marker = backSensor();
    return true;
}

// Lists cells row by row, occupied ones included; whether one can be used is for canFurnish to
// decide.
std::vector<Spot> roomCells(const Level& level, int area) {
    std::vector<Spot> out;
    for (int r = 0; r < level.rows(); ++r)
        for (int c = 0; c < level.cols(); ++c)
            if (level.isFloor(c, r) && level.at(c, r).area == area) out.push_back({c, r});
    return out;
}

std::vector<Spot> edgeCells(const Level& level, int area) {
    std::vector<Spot> out;
    for (Spot s : roomCells(level, area))
        if (wallNeighbours(level, s.c, s.r) >= 1) out.push_back(s);
    return out;
}

// Two walls on any sides are enough, so a cell between two opposite walls counts too. Each of
// these cells is also in edgeCells.
std::vector<Spot> cornerCells(const Level& level, int area) {
    std::vector<Spot> out;
    for (Spot s : roomCells(level, area))
        if (wallNeighbours(level, s.c, s.r) >= 2) out.push_back(s);
    return out;
}

}  // namespace mapgen
