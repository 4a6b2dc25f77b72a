/*
 * Furnishes the rooms of a carved level with props, plants, water, pits, chests, a hidden room and
 * floor litter. Furnisher's methods share one level, look and generator, so the order of their
 * calls decides both what still finds room and which numbers are drawn. Typically a list of spots
 * is shuffled and offered to placeProp or placeBlocker, and a false answer moves on to the next
 * spot. hiddenRoom records its gate for dressIllusions, and dressWaterAndPits has to follow the
 * sinking of ponds and pits, since it dresses cells by their neighbours.
 */
#include "tools/mapgen/Rooms.h"

#include <algorithm>
#include <cstdlib>

namespace mapgen {

namespace {
// Tile sheet frames. The ones Looks.cpp also names must keep the same numbers there, as garden and
// pillars compare them with frames a Look supplied.
constexpr int kWater = 23, kBankNorth = 25, kBankSouth = 26, kBankWest = 27, kBankEast = 28;
constexpr int kFlowers = 19, kGrass = 17, kGrassLong = 18, kBush = 22, kRuneStone = 42, kPillar = 14;
constexpr int kCobbles = 7, kDarkFloor = 8;

// Looks at the cell itself and its eight neighbours. For a cell on the border this asks isFloor
// about coordinates outside the grid.
bool nearFloor(const Level& level, int c, int r) {
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if (level.isFloor(c + dc, r + dr)) return true;
    return false;
}

TileDraw tile(int frame) {
    TileDraw d;
    d.frame = frame;
    return d;
}
}  // namespace

// Reads the ground and leaves it unchanged, so it can dress cells in one pass. Water or pits laid
// afterwards would get neither banks nor markers.
void dressWaterAndPits(Level& level) {
    for (int r = 0; r < level.rows(); ++r)
        for (int c = 0; c < level.cols(); ++c) {
            Cell& k = level.at(c, r);
            if (k.ground == Ground::Water) {
                int t = kWater;
                // The first match wins, so a water cell with floor both north and west of it shows
                // the north bank.
                if (level.isFloor(c, r - 1)) t = kBankNorth;
                else if (level.isFloor(c, r + 1)) t = kBankSouth;
                else if (level.isFloor(c - 1, r)) t = kBankWest;
                else if (level.isFloor(c + 1, r)) t = kBankEast;
                k.detail = tile(t);
                // The shore alone needs the marker, as open water lies behind it. Diagonal
                // neighbours count, which closes the corners too.
                if (nearFloor(level, c, r)) k.marker = wallMarker();
            } else if (k.ground == Ground::Pit) {
                if (nearFloor(level, c, r)) k.marker = deathMarker();
            }
        }
}

// Gives room indices from nearest to farthest by a breadth-first walk, or an empty list without a
// start. A room is measured at its centre cell; one the walk does not reach keeps -1 and sorts
// first, so ask before ponds or pits can swallow centres.
std::vector<int> Furnisher::roomsByDistance() const {
    // Walking distance over the floor, counted from the start.
    std::vector<int> dist(static_cast<std::size_t>(level_.cols() * level_.rows()), -1);
    auto s = level_.start();
    std::vector<int> order;
    if (!s) return order;
    std::vector<Spot> queue{*s};
    dist[static_cast<std::size_t>(s->r * level_.cols() + s->c)] = 0;
    // The queue grows inside the loop, hence the index instead of iterators and the copy of the
    // spot: push_back may move the storage.
    for (std::size_t q = 0; q < queue.size(); ++q) {
        Spot p = queue[q];
        int d = dist[static_cast<std::size_t>(p.r * level_.cols() + p.c)];
        for (Spot n : {Spot{p.c + 1, p.r}, Spot{p.c - 1, p.r}, Spot{p.c, p.r + 1}, Spot{p.c, p.r - 1}}) {
            if (!level_.isFloor(n.c, n.r)) continue;
            int& dn = dist[static_cast<std::size_t>(n.r * level_.cols() + n.c)];
            if (dn >= 0) continue;
            dn = d + 1;
            queue.push_back(n);
        }
    }
    std::vector<std::pair<int, int>> byDist;
    for (std::size_t i = 0; i < layout_.rooms.size(); ++i) {
        const Room& rm = layout_.rooms[i];
        byDist.emplace_back(dist[static_cast<std::size_t>(rm.cy() * level_.cols() + rm.cx())], static_cast<int>(i));
    }
    // Pairs compare by distance, then by room index, so equal distances still give one fixed
    // order.
    std::sort(byDist.begin(), byDist.end());
    for (auto [d, i] : byDist) order.push_back(i);
    return order;
}

// A pond that does not fit becomes a garden. The answers of maze and pit are dropped, so a room
// whose pit cannot be sunk keeps its bare floor.
void Furnisher::furnish(int i, RoomKind kind) {
    switch (kind) {
    case RoomKind::Storage: storage(i); break;
    case RoomKind::Pillars: pillars(i); break;
    case RoomKind::Garden: garden(i); break;
    case RoomKind::Pond:
        if (!pond(i)) garden(i);
        break;
    case RoomKind::Shrine: shrine(i); break;
    case RoomKind::Ossuary: ossuary(i); break;
    case RoomKind::Maze: maze(i); break;
    case RoomKind::Pit: pit(i); break;
    case RoomKind::Plain: break;
    }
}

// Puts up to two solid props in the corners. The tile is drawn before placeProp answers, so a
// refused corner also uses up draws.
void Furnisher::arrival(int i) {
    std::vector<Spot> corners = cornerCells(level_, i);
    rng_.shuffle(corners);
    int placed = 0;
    for (Spot s : corners)
        if (placed < 2 && placeProp(level_, s, draw(look_.solidDecor, rng_), rng_)) ++placed;
}

void Furnisher::storage(int i) {
    std::vector<Spot> edges = edgeCells(level_, i);
    rng_.shuffle(edges);
    // A quarter of the edge cells, but at least two: 20 cells ask for 5 props, 6 cells for 2.
    // Fewer stand if the edges run out.
    std::size_t want = std::max<std::size_t>(2, edges.size() / 4);
    std::size_t placed = 0;
    for (Spot s : edges) {
        if (placed >= want) break;
        if (placeProp(level_, s, draw(look_.solidDecor, rng_), rng_)) ++placed;
    }
}

// Sets pillars on a grid of every third cell, starting two cells in from the walls; rooms under 7
// by 7 become storage. With x 10 and w 11 the columns are 12, 15 and 18.
void Furnisher::pillars(int i) {
    const Room& rm = room(i);
    if (rm.w < 7 || rm.h < 7) return storage(i);
    for (int r = rm.y + 2; r < rm.y + rm.h - 2; r += 3)
        for (int c = rm.x + 2; c < rm.x + rm.w - 2; c += 3) {
            // Keeps the room's middle column and row open.
            if (c == rm.cx() || r == rm.cy()) continue;
            // A room need not fill its rectangle, so grid points off its own floor are passed
            // over.
            if (!level_.isFloor(c, r) || level_.at(c, r).area != i) continue;
            // These two frames are placed as decor over a wall marker; other frames go through
            // placeProp like furniture.
            if (look_.pillar == kPillar || look_.pillar == kBush) {
                TileDraw d = tile(look_.pillar);
                d.mirror = look_.pillar == kBush && rng_.chance(0.5);
                placeBlocker(level_, {c, r}, wallMarker(), {}, d);
            } else {
                placeProp(level_, {c, r}, look_.pillar, rng_);
            }
        }
}

void Furnisher::clump(Spot around, int count) {
    // Tries are capped at six per tuft, so a crowded spot ends the loop: 5 tufts get at most 30
    // tries.
    for (int k = 0, tries = 0; k < count && tries < count * 6; ++tries) {
        // Braces evaluate from left to right, so the column is drawn before the row with every
        // compiler. The tufts fall in a box 5 wide and 3 high.
        Spot s{around.c + rng_.range(-2, 2), around.r + rng_.range(-1, 1)};
        if (placeBlocker(level_, s, grassTuft())) ++k;
    }
}

// Turns about 12 in 100 free grass cells to flowers, then plants clumps of tufts and, among
// hedges, up to two bushes along the edge.
void Furnisher::garden(int i) {
    std::vector<Spot> cells = roomCells(level_, i);
    if (cells.empty()) return;
    for (Spot s : cells) {
        Cell& k = level_.at(s);
        if (level_.isFree(s.c, s.r) && (k.floor.frame == kGrass || k.floor.frame == kGrassLong) && rng_.chance(0.12))
            k.floor.frame = kFlowers;
    }
    // One clump per 25 cells and at least one: 60 cells get 2.
    int clumps = std::max(1, static_cast<int>(cells.size()) / 25);
    for (int n = 0; n < clumps; ++n) clump(rng_.pick(cells), rng_.range(3, 6));
    if (look_.walls == WallStyle::Hedge) {
        std::vector<Spot> edges = edgeCells(level_, i);
        rng_.shuffle(edges);
        int bushes = 0;
        for (Spot s : edges) {
            if (bushes >= 2) break;
            TileDraw b = tile(kBush);
            b.mirror = rng_.chance(0.5);
            if (placeBlocker(level_, s, wallMarker(), {}, b)) ++bushes;
        }
    }
}

// Sinks a block of the room's floor into water or a pit, two cells in from its
// walls, unless that would cut the floor in two.
bool Furnisher::sink(int i, int w, int h, Ground ground) {
    const Room& rm = room(i);
    // pond and pit derive the size from the room, so a small room can ask for less than 2. This
    // returns before a position is drawn.
    if (w < 2 || h < 2) return false;
    // Leaves two cells free on both sides: in a room 12 wide, a block of 6 may shift by 0 to 2.
    const int px = rm.x + 2 + rng_.range(0, rm.w - 4 - w), py = rm.y + 2 + rng_.range(0, rm.h - 4 - h);
    std::vector<Spot> cells;
    for (int r = py; r < py + h; ++r)
        for (int c = px; c < px + w; ++c) {
            // The whole block must be free floor of this room; the refusal comes before a cell has
            // changed.
            if (!canFurnish(level_, c, r) || level_.at(c, r).area != i) return false;
            cells.push_back({c, r});
        }
    // connected() can judge the level only once the block is sunk, so whole cells are kept to put
    // back if the floor falls apart.
    std::vector<Cell> before;
    for (Spot s : cells) {
        before.push_back(level_.at(s));
        level_.at(s).ground = ground;
        level_.at(s).floor = {};
    }
    if (level_.connected()) return true;
    for (std::size_t n = 0; n < cells.size(); ++n) level_.at(cells[n]) = before[n];
    return false;
}

bool Furnisher::pond(int i) {
    const Room& rm = room(i);
    // The smallest room taken, 8 by 7, gets water of 4 by 3; larger ones stop at 6 by 4.
    if (rm.w < 8 || rm.h < 7 || rm.shape == RoomShape::Cross || rm.shape == RoomShape::Oval) return false;
    return sink(i, std::min(6, rm.w - 4), std::min(4, rm.h - 4), Ground::Water);
}

void Furnisher::shrine(int i) {
    const Room& rm = room(i);
    // The stone stands against the north wall on the room's middle line, a carpet leads to it.
    Spot stone{rm.cx(), rm.y + 1};
    // Where the room's outline leaves no floor at the first choice, walks down from the top row to
    // the first floor cell above the middle.
    for (int r = rm.y; r < rm.cy() && !level_.isFloor(stone.c, stone.r); ++r) stone.r = r;
    // Without a place for the stone the room becomes storage, and no carpet is laid.
    if (!placeProp(level_, stone, kRuneStone, rng_)) return storage(i);
    // The carpet ends one row past the middle and skips cells that cannot be furnished; a rug of 0
    // means none.
    for (int r = stone.r + 1; r <= rm.cy() + 1; ++r)
        if (canFurnish(level_, stone.c, r) && look_.rug) level_.at(stone.c, r).detail = tile(look_.rug);
}

// Litters about 15 in 100 furnishable cells, turned by random quarters, then offers props to two
// corners. A refused corner is not replaced by another.
void Furnisher::ossuary(int i) {
    for (Spot s : roomCells(level_, i)) {
        if (!canFurnish(level_, s.c, s.r) || !rng_.chance(0.15) || look_.floorDetail.empty()) continue;
        TileDraw d = tile(draw(look_.floorDetail, rng_));
        d.turns = rng_.range(0, 3);
        level_.at(s).detail = d;
    }
    std::vector<Spot> corners = cornerCells(level_, i);
    rng_.shuffle(corners);
    for (std::size_t k = 0; k < corners.size() && k < 2; ++k) placeProp(level_, corners[k], draw(look_.solidDecor, rng_), rng_);
}

bool Furnisher::pit(int i) {
    const Room& rm = room(i);
    // At most 4 by 3, and sink needs at least 2 by 2, so rooms narrower or lower than 6 get no
    // pit.
    return sink(i, std::min(4, rm.w - 4), std::min(3, rm.h - 4), Ground::Pit);
}

bool Furnisher::maze(int i) {
    std::vector<Spot> cells = roomCells(level_, i);
    rng_.shuffle(cells);
    int deadly = 0;
    // Half of the cells are offered; those that placeBlocker refuses stay harmless and do not
    // count.
    for (Spot s : cells)
        if (rng_.chance(0.5) && placeBlocker(level_, s, deathMarker())) ++deadly;
    if (deadly < 6) return false;
    // The deadly cells are laid in the dark floor, the safe path in cobbles: the
    // pattern the companion warns of.
    for (Spot s : roomCells(level_, i)) {
        // The colour follows the marker actually standing on the cell, not the draw above, so
        // refused cells are shown as cobbles.
        Cell& k = level_.at(s);
        if (!k.floor) continue;
        bool death = k.marker && k.marker->kind == game::MarkerKind::Death;
        k.floor.frame = death ? kDarkFloor : kCobbles;
    }
    // One hint is enough: the first edge cell that accepts the event marker ends the search.
    MarkerDraw hint;
    hint.event = game::MarkerEvent::VioletDarkMaze;
    for (Spot s : edgeCells(level_, i))
        if (placeBlocker(level_, s, hint)) return true;
    return true;
}

// Cuts one 3 by 3 room with a chest into the rock behind a wall, trying wall cells in random order
// and four directions at each. It needs the level's walls in place, and changes nothing if no site
// is clear.
void Furnisher::hiddenRoom() {
    const int side = 3;
    std::vector<Spot> walls;
    for (int r = 1; r < level_.rows() - 1; ++r)
        for (int c = 1; c < level_.cols() - 1; ++c)
            if (level_.ground(c, r) == Ground::Wall) walls.push_back({c, r});
    rng_.shuffle(walls);
    for (Spot w : walls) {
        // The pair points from the known room through the wall into the rock.
        for (auto [dc, dr] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}}) {
            Spot from{w.c - dc, w.r - dr};  // the room side
            // A negative area belongs to no room, and the start room gets no secret.
            if (!level_.isFloor(from.c, from.r) || level_.at(from).area < 0 || level_.at(from).area == startRoom_) continue;
            if (!canFurnish(level_, from.c, from.r)) continue;
            // The hidden room lies beyond the wall, centred on its line, with rock all round.
            Spot centre{w.c + dc * 2, w.r + dr * 2};
            // For a gate at (10, 5) facing up, the centre is (10, 3) and the room covers columns 9
            // to 11 and rows 2 to 4, right against the gate.
            int x0 = centre.c - side / 2, y0 = centre.r - side / 2;
            // The wall goes on to both sides of the gate, so the hidden room meets no other floor.
            bool clear = level_.ground(w.c + dr, w.r + dc) == Ground::Wall && level_.ground(w.c - dr, w.r - dc) == Ground::Wall;
            for (int r = y0 - 1; r <= y0 + side && clear; ++r)
                for (int c = x0 - 1; c <= x0 + side && clear; ++c) {
                    // The scan includes a ring one cell wide for the walls, which must stay off
                    // the grid's border.
                    if (c <= 0 || r <= 0 || c >= level_.cols() - 1 || r >= level_.rows() - 1) clear = false;
                    bool inside = c >= x0 && c < x0 + side && r >= y0 && r < y0 + side;
                    Ground g = level_.ground(c, r);
                    if (inside) clear = clear && g == Ground::Void && !nearFloor(level_, c, r);
                    else clear = clear && (g == Ground::Void || g == Ground::Wall || (c == w.c && r == w.r));
                }
            if (!clear) continue;
            for (int r = y0; r < y0 + side; ++r)
                for (int c = x0; c < x0 + side; ++c) {
                    Cell& k = level_.at(c, r);
                    k.ground = Ground::Floor;
                    // Negative like no room index, so details() passes over the hidden floor.
                    k.area = -2;
                    k.floor = tile(draw(look_.roomFloors.front().tiles, rng_));
                }
            // The gate is real floor from here on; its event marker and the wall tile from
            // dressIllusions make it pass for wall.
            Cell& gate = level_.at(w);
            gate.ground = Ground::Floor;
            MarkerDraw m;
            m.event = game::MarkerEvent::VioletWall;
            gate.marker = m;
            illusions_.push_back(w);
            // Comes after the cut, because the ring round the new room may still hold Void cells.
            level_.wallIn();
            placeBlocker(level_, centre, randomChest());
            return;
        }
    }
}

// Lays a wall tile as detail over the gates while the ground below stays floor. Gates recorded
// after this call would remain visible.
void Furnisher::dressIllusions() {
    for (Spot w : illusions_) level_.at(w).detail = wallTile(level_, look_, w.c, w.r, rng_);
}

// Gives a share of the rooms one clump of 2 to 4 tufts. The start room is skipped before the
// chance is drawn.
void Furnisher::tufts(double share) {
    for (std::size_t i = 0; i < layout_.rooms.size(); ++i) {
        if (static_cast<int>(i) == startRoom_ || !rng_.chance(share)) continue;
        std::vector<Spot> cells = roomCells(level_, static_cast<int>(i));
        if (!cells.empty()) clump(rng_.pick(cells), rng_.range(2, 4));
    }
}

void Furnisher::chests(int count) {
    std::vector<Spot> spots;
    for (std::size_t i = 0; i < layout_.rooms.size(); ++i)
        if (static_cast<int>(i) != startRoom_)
            for (Spot s : cornerCells(level_, static_cast<int>(i))) spots.push_back(s);
    rng_.shuffle(spots);
    // At most one chest to a room corner group: spread them over the floor.
    std::vector<int> roomsUsed;
    int placed = 0;
    // The first pass allows one chest to a room, the second lifts that limit: 7 chests over 5
    // usable rooms give 5, then 2 more. Fewer are placed if the corners run out.
    for (int pass = 0; pass < 2 && placed < count; ++pass)
        for (Spot s : spots) {
            if (placed >= count) break;
            int area = level_.at(s).area;
            if (pass == 0 && std::count(roomsUsed.begin(), roomsUsed.end(), area)) continue;
            if (!placeBlocker(level_, s, randomChest())) continue;
            roomsUsed.push_back(area);
            ++placed;
        }
}

void Furnisher::oneTimeChest(int i, const std::string& item) {
    const Room& rm = room(i);
    std::vector<Spot> edges = edgeCells(level_, i);
    // Nearest the middle of the north wall first; ties go by row, then column, so
    // every standard library sorts alike.
    auto score = [&](Spot s) { return std::abs(s.c - rm.cx()) + (s.r - rm.y) * 2; };
    std::sort(edges.begin(), edges.end(), [&](Spot a, Spot b) {
        if (score(a) != score(b)) return score(a) < score(b);
        return a.r != b.r ? a.r < b.r : a.c < b.c;
    });
    // The prefix is needed because the member of the same name hides the free function.
    // placedOneTime_ is set only when a spot took the chest.
    for (Spot s : edges)
        if (placeBlocker(level_, s, mapgen::oneTimeChest(item))) {
            placedOneTime_ = true;
            return;
        }
}

// Tops up what the earlier steps left short: props with a Back marker in the cell above, and
// tufts. The tries are limited to 200 and 50, so a crowded level can still end below the numbers
// asked for.
void Furnisher::guarantee(int propsBehind, int clumps) {
    auto count = [&](auto pred) {
        int n = 0;
        for (int r = 0; r < level_.rows(); ++r)
            for (int c = 0; c < level_.cols(); ++c) n += pred(c, r);
        return n;
    };
    auto behind = [&](int c, int r) {
        const Cell& k = level_.at(c, r);
        return k.marker && k.marker->kind == game::MarkerKind::Back && level_.inside(c, r + 1) &&
               static_cast<bool>(level_.at(c, r + 1).decor);
    };
    auto tuft = [&](int c, int r) {
        const Cell& k = level_.at(c, r);
        return k.marker && k.marker->loot == game::LootKind::Grass;
    };
    const int rooms = static_cast<int>(layout_.rooms.size());
    for (int tries = 0, have = count(behind); have < propsBehind && tries < 200; ++tries) {
        int i = rng_.range(0, rooms - 1);
        if (i == startRoom_) continue;
        std::vector<Spot> edges = edgeCells(level_, i);
        if (edges.empty()) continue;
        Spot s = rng_.pick(edges);
        // The cell above must be free, or the prop could not get its marker there; behind() then
        // confirms it before the prop counts.
        if (!canFurnish(level_, s.c, s.r - 1)) continue;
        if (placeProp(level_, s, draw(look_.solidDecor, rng_), rng_) && behind(s.c, s.r - 1)) ++have;
    }
    // The target counts tufted cells, not calls to clump, and a clump may fall short of 3, so the
    // level is counted again before each try.
    for (int tries = 0; count(tuft) < clumps && tries < 50; ++tries) {
        int i = rng_.range(0, rooms - 1);
        std::vector<Spot> cells = roomCells(level_, i);
        if (i != startRoom_ && !cells.empty()) clump(rng_.pick(cells), 3);
    }
}

void Furnisher::details(double share) {
    if (look_.floorDetail.empty()) return;
    for (int r = 0; r < level_.rows(); ++r)
        for (int c = 0; c < level_.cols(); ++c) {
            // The chance is drawn last, so only cells that can take litter use up a number.
            if (!canFurnish(level_, c, r) || level_.at(c, r).area < 0 || !rng_.chance(share)) continue;
            TileDraw d = tile(draw(look_.floorDetail, rng_));
            d.turns = rng_.range(0, 3);
            d.mirror = rng_.chance(0.5);
            level_.at(c, r).detail = d;
        }
}

}  // namespace mapgen
