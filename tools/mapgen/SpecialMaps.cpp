// The maps whose level scripts lay out props and bosses around the start: the camp,
// the three boss floors and the item-world exit. Every offset here is measured in
// cells of 31 px from the start tile, y downward, as the scripts measure theirs.
#include <cmath>
#include <tuple>
#include <stdexcept>

#include "tools/mapgen/Catalogue.h"
#include "tools/mapgen/Dressing.h"
#include "tools/mapgen/Rooms.h"

namespace mapgen {

namespace {

constexpr int kDirt = 5, kGrass = 17, kGrassLong = 18, kFlowers = 19, kBush = 22, kFence = 34, kRug = 35,
              kCrate = 33, kBarrel = 37, kRuneStone = 42, kCobbles = 7;

// A level with the start tile at cell (0, 0) and room for `west`..`east`,
// `north`..`south` around it (walls included), plus a margin of rock.
struct Around {
    Level level;
    int oc, orow;
    Around(int west, int east, int north, int south)
        : level(east - west + 3, south - north + 3), oc(1 - west), orow(1 - north) {}
    Cell& at(int i, int j) { return level.at(oc + i, orow + j); }
    bool inside(int i, int j) const { return level.inside(oc + i, orow + j); }
    Spot spot(int i, int j) const { return {oc + i, orow + j}; }
    void floorRect(int i0, int i1, int j0, int j1, int area) {
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                Cell& k = at(i, j);
                k.ground = Ground::Floor;
                k.area = area;
            }
    }
    void paintRect(int i0, int i1, int j0, int j1, int tile) {
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i)
                if (level.isFloor(oc + i, orow + j)) at(i, j).floor.frame = tile;
    }
};

TileDraw tileOf(int frame, bool mirror = false) {
    TileDraw d;
    d.frame = frame;
    d.mirror = mirror;
    return d;
}

}  // namespace

// The camp: a clearing ringed by hedges. The scripts put the arch 150 px north of
// the start, the inhabitants from 381 px west to 330 px east and the pond, 616 x 288
// px, around (-381, +300); the map gives them grass, paths between them and the
// pond's bank.
game::MapFile makeCamp() {
    Rng rng(seedOf("map_camp"));
    const int west = -23, east = 14, north = -6, south = 15;
    Around a(west, east, north, south);
    a.floorRect(west + 1, east - 1, north + 1, south - 1, 0);
    // The pond's water: every cell whose centre lies under the pond's picture.
    for (int j = north + 1; j < south; ++j)
        for (int i = west + 1; i < east; ++i) {
            double x = 31.0 * i, y = 31.0 * j;
            if (x >= -381 - 308 && x <= -381 + 308 && y >= 300 - 144 && y <= 300 + 144) {
                a.at(i, j).ground = Ground::Water;
                a.at(i, j).area = -1;
            }
        }
    a.level.wallIn();
    a.at(0, 0).start = true;

    // Grass, long near the hedges, with flowers here and there.
    for (int j = north + 1; j < south; ++j)
        for (int i = west + 1; i < east; ++i) {
            if (!a.level.isFloor(a.oc + i, a.orow + j)) continue;
            bool nearHedge = i <= west + 2 || i >= east - 2 || j <= north + 2 || j >= south - 2;
            int t = kGrass;
            if (nearHedge && rng.chance(0.45)) t = kGrassLong;
            else if (rng.chance(0.07)) t = kFlowers;
            a.at(i, j).floor.frame = t;
        }
    // Earth paths: a yard round the fire, out to the arch, to the stairs down to the
    // Dark in the west, past the merchant to the sign in the east, and down to Vero
    // at the pond and to Rerir I.
    a.paintRect(-2, 2, -1, 2, kDirt);
    for (auto [i, j] : {std::pair{-2, -1}, {2, -1}, {-2, 2}, {2, 2}}) a.at(i, j).floor.frame = kGrass;  // a round yard
    a.paintRect(-1, 1, north + 1, -1, kDirt);
    a.paintRect(-13, -2, 0, 1, kDirt);
    a.paintRect(2, 11, 0, 1, kDirt);
    a.paintRect(-5, -3, 2, 4, kDirt);
    a.paintRect(5, 6, 2, 4, kDirt);
    a.paintRect(2, 3, -3, -2, kDirt);
    a.paintRect(-3, -2, -3, -2, kDirt);
    edgeGrass(a.level);

    Look look = genesisLook();
    dressWaterAndPits(a.level);
    dressWalls(a.level, look, rng);
    // The arch stands in the hedge; the path goes on beneath it.
    for (int i = -1; i <= 1; ++i) a.at(i, north).detail = tileOf(kDirt);

    // A fence along the pond, open where Vero fishes; crates and barrels by the
    // merchant's corner; bushes and a standing stone by the way down to the Dark.
    for (int i = -21; i <= -9; ++i) placeBlocker(a.level, a.spot(i, 5), wallMarker(), tileOf(kFence));
    for (auto [i, j, t] : {std::tuple{11, -4, kCrate}, {12, -4, kBarrel}, {12, -3, kCrate}, {-21, -4, kBarrel},
                           {-20, -4, kCrate}, {12, 9, kBarrel}, {12, 10, kCrate}})
        placeProp(a.level, a.spot(i, j), t, rng);
    placeProp(a.level, a.spot(-14, -1), kRuneStone, rng);
    for (auto [i, j] : {std::pair{-22, -5}, {-22, 1}, {13, -5}, {13, 13}, {12, 13}, {-2, 13}, {8, -5}, {-9, -5}})
        placeBlocker(a.level, a.spot(i, j), wallMarker(), {}, tileOf(kBush, (i + j) % 2 != 0));
    if (!a.level.connected()) throw std::runtime_error("mapgen: the camp is cut in two");
    return a.level.write("map_camp");
}

namespace {

struct BossPlan {
    const char* name;
    Look look;
    int arenaTop, arenaBottom, arenaHalf;  // rows and half width of the arena, in cells
    int pillarEvery;
    int rug;  // a carpet up the corridor; 0 for none
};

// A hall far up a straight corridor: the hero starts in a small room, walks up
// while the boss's scene plays, and fights in the hall, whose floor stays free
// round him wherever he goes.
game::MapFile bossFloor(const BossPlan& p) {
    Rng rng(seedOf(p.name));
    const int half = p.arenaHalf;
    Around a(-half - 1, half + 1, p.arenaTop - 1, 4);
    a.floorRect(-3, 3, -1, 3, 1);                         // the hall of arrival
    a.floorRect(-2, 2, p.arenaBottom + 1, -2, -1);        // the corridor up
    for (int j = p.arenaBottom + 1; j <= -2; ++j)
        for (int i = -2; i <= 2; ++i) a.at(i, j).corridor = true;
    a.floorRect(-half, half, p.arenaTop, p.arenaBottom, 0);
    // Cut corners make the hall round off.
    for (int k = 0; k < 3; ++k)
        for (int m = 0; m < 3 - k; ++m)
            for (auto [si, sj] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
                int i = si < 0 ? -half + k : half - k, j = sj < 0 ? p.arenaTop + m : p.arenaBottom - m;
                a.at(i, j).ground = Ground::Void;
            }
    a.level.wallIn();
    a.at(0, 0).start = true;

    std::vector<Room> rooms = {Room{a.oc - half, a.orow + p.arenaTop, 2 * half + 1, p.arenaBottom - p.arenaTop + 1},
                               Room{a.oc - 3, a.orow - 1, 7, 5}};
    paintFloors(a.level, p.look, rooms, rng);
    dressWalls(a.level, p.look, rng);
    hangTorches(a.level, p.look, rng);
    // Pillars down both sides of the hall, well clear of the middle.
    for (int j = p.arenaTop + 3; j <= p.arenaBottom - 3; j += p.pillarEvery)
        for (int i : {-half + 2, half - 2}) {
            TileDraw d = tileOf(p.look.pillar, p.look.pillar == kBush && rng.chance(0.5));
            placeBlocker(a.level, a.spot(i, j), wallMarker(), {}, d);
        }
    if (p.rug)
        for (int j = p.arenaBottom + 2; j <= -2; ++j) a.at(0, j).detail = tileOf(p.rug);
    placeProp(a.level, a.spot(-3, 3), draw(p.look.solidDecor, rng), rng);
    placeProp(a.level, a.spot(3, 3), draw(p.look.solidDecor, rng), rng);
    if (!a.level.connected()) throw std::runtime_error(std::string("mapgen: ") + p.name + " is cut in two");
    return a.level.write(p.name);
}

}  // namespace

game::MapFile makeBossFloor(int tower) {
    // The bosses stand 840, 530 and 1000 px above the start; the hero walks up to
    // 780, 460 and 460 px above it, so each hall spans those rows with room all round.
    switch (tower) {
    case 1: return bossFloor({"map_floor1_5", genesisLook(), -34, -19, 11, 4, 0});
    case 2: return bossFloor({"map_tower2_boss", reticentLook(), -26, -8, 10, 4, 0});
    case 3: return bossFloor({"map_tower3_boss", nightfallLook(), -37, -9, 10, 5, kRug});
    }
    throw std::runtime_error("mapgen: no tower " + std::to_string(tower));
}

// The item-world exit: a raft with a carpet up to where the world's item floats,
// 300 px above the hero.
game::MapFile makeItemHub() {
    Rng rng(seedOf("map_itemhub"));
    Around a(-6, 6, -15, 3);
    a.floorRect(-5, 5, -14, 2, 0);
    a.level.wallIn();
    a.at(0, 0).start = true;
    Look look = itemWorldLook();
    std::vector<Room> rooms = {Room{a.oc - 5, a.orow - 14, 11, 17}};
    paintFloors(a.level, look, rooms, rng);
    dressWalls(a.level, look, rng);
    for (int j = -9; j <= -1; ++j) a.at(0, j).detail = tileOf(kRug);
    for (int i = -1; i <= 1; ++i) a.at(i, -11).floor = tileOf(kCobbles);
    for (auto [i, j] : {std::pair{-3, -12}, {3, -12}, {-3, -5}, {3, -5}}) placeProp(a.level, a.spot(i, j), kRuneStone, rng);
    for (auto [i, j] : {std::pair{-5, 2}, {5, 2}, {-5, -14}, {5, -14}}) placeProp(a.level, a.spot(i, j), i < 0 ? kCrate : kBarrel, rng);
    if (!a.level.connected()) throw std::runtime_error("mapgen: the item-world exit is cut in two");
    return a.level.write("map_itemhub");
}

}  // namespace mapgen
