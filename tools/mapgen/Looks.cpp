/*
 * Describes six families of floors as plain Look values and supplies the weighted draw that turns
 * their lists into single tiles. A look function starts from the defaults in Look and overrides
 * the fields in which its family differs, so a field it leaves out keeps the default. Room kinds
 * travel through the same Picks lists as tiles: kind packs them, draw picks one and roomKindOf
 * turns the number back. The functions hold no state; chance comes from the Rng handed to draw.
 */
#include "tools/mapgen/Looks.h"

namespace mapgen {

// Tile numbers of the tile sheet (the frame order is a stored format).
namespace t {
// Some of these numbers are repeated elsewhere and have to change together: the defaults in Look
// (9, 12, 13, 14, 22, 35, 36) and the constants at the top of Rooms.cpp.
constexpr int Stone = 1, StoneWorn = 2, StoneCracked = 3, StoneMossy = 4, Dirt = 5, Sand = 6, Cobbles = 7,
              DarkFloor = 8, WallTop = 9, WallFace = 10, WallFaceCracked = 11, CornerLeft = 12,
              CornerRight = 13, Pillar = 14, DarkWall = 16, Grass = 17, GrassLong = 18,
              GrassFlowers = 19, Bush = 22, Planks = 29, PlanksDark = 30, BridgeAcross = 31, BridgeAlong = 32,
              Crate = 33, Fence = 34, Rug = 35, Torch = 36, Barrel = 37, Bones = 38, Rubble = 39,
              RuneStone = 42;
}

// Picks a tile with a chance of its weight over the total. With weights 88, 8 and 4 the total is
// 100; a drawn 90 leaves 2 after the first entry and -6 after the second, so the second wins.
int draw(const Picks& picks, Rng& rng) {
    int total = 0;
    for (const Pick& p : picks) total += p.weight;
    // An empty list gives 0 and takes nothing from the generator, so later draws do not shift.
    if (total <= 0) return 0;
    // Counting from 1 gives an entry of weight w exactly w winning numbers, and one of weight 0
    // none.
    int n = rng.range(1, total);
    for (const Pick& p : picks)
        if ((n -= p.weight) <= 0) return p.tile;
    return picks.back().tile;
}

namespace {
// Plain is 0, the number draw returns for an empty list, so a look without kinds reads as plain
// rooms.
Pick kind(RoomKind k, int w) { return {static_cast<int>(k), w}; }
}  // namespace

Look genesisLook() {
    Look l;
    l.name = "genesis";
    // The styles weigh 3, 2 and 1, so grass with dirt patches takes half of the draws. The weights
    // inside a style are a separate scale.
    l.roomFloors = {{{{t::Grass, 84}, {t::GrassLong, 12}, {t::GrassFlowers, 4}}, t::Dirt, 0.12, 3},
                    {{{t::Grass, 60}, {t::GrassLong, 40}}, t::GrassFlowers, 0.15, 2},
                    {{{t::Dirt, 1}}, t::Grass, 0.3, 1}};
    l.corridorFloor = {{t::Dirt, 1}};
    l.grassEdges = true;
    l.walls = WallStyle::Hedge;
    l.solidDecor = {{t::Crate, 3}, {t::Barrel, 3}, {t::RuneStone, 1}};
    l.floorDetail = {{t::Rubble, 2}, {t::Bones, 1}};
    l.torch = 0;
    // A bush frame makes Furnisher::pillars plant bushes, mirrored at random, with wall markers
    // instead of standing props.
    l.pillar = t::Bush;
    l.roomKinds = {kind(RoomKind::Plain, 3), kind(RoomKind::Garden, 4), kind(RoomKind::Pond, 3),
                   kind(RoomKind::Storage, 2), kind(RoomKind::Shrine, 1), kind(RoomKind::Pillars, 1)};
    l.bigRoomKinds = {kind(RoomKind::Pond, 3), kind(RoomKind::Garden, 2), kind(RoomKind::Pillars, 1)};
    l.grassRooms = 0.5;
    l.detailShare = 0.02;
    l.chestsMin = 3;
    l.chestsMax = 5;
    return l;
}

// Sets no wall style, pillar, torch or chest numbers, so it keeps brick walls, pillar frame 14, a
// torch spacing of 4 and 3 to 6 chests.
Look reticentLook() {
    Look l;
    l.name = "reticent";
    l.roomFloors = {{{{t::Stone, 88}, {t::StoneCracked, 8}, {t::StoneMossy, 4}}, t::StoneWorn, 0.2, 3},
                    {{{t::StoneWorn, 80}, {t::StoneCracked, 20}}, t::StoneMossy, 0.12, 1},
                    {{{t::Cobbles, 1}}, t::StoneWorn, 0.15, 1}};
    l.corridorFloor = {{t::StoneWorn, 60}, {t::Stone, 30}, {t::StoneCracked, 10}};
    l.wallFace = {{t::WallFace, 85}, {t::WallFaceCracked, 15}};
    l.solidDecor = {{t::Barrel, 4}, {t::Crate, 4}, {t::RuneStone, 1}};
    l.floorDetail = {{t::Rubble, 3}, {t::Bones, 1}};
    l.roomKinds = {kind(RoomKind::Plain, 3), kind(RoomKind::Storage, 3), kind(RoomKind::Pillars, 2),
                   kind(RoomKind::Shrine, 1), kind(RoomKind::Ossuary, 1), kind(RoomKind::Garden, 1)};
    l.bigRoomKinds = {kind(RoomKind::Pillars, 3), kind(RoomKind::Shrine, 1), kind(RoomKind::Storage, 1)};
    l.grassRooms = 0.15;
    return l;
}

Look nightfallLook() {
    Look l;
    l.name = "nightfall";
    l.roomFloors = {{{{t::DarkFloor, 1}}, t::Cobbles, 0.1, 4}, {{{t::Cobbles, 1}}, t::DarkFloor, 0.25, 1}};
    l.corridorFloor = {{t::DarkFloor, 70}, {t::Cobbles, 30}};
    l.wallFace = {{t::DarkWall, 1}};
    l.cornerLeft = l.cornerRight = 0;
    l.solidDecor = {{t::RuneStone, 3}, {t::Barrel, 1}, {t::Crate, 1}};
    l.floorDetail = {{t::Bones, 3}, {t::Rubble, 2}};
    l.torchEvery = 5;
    l.roomKinds = {kind(RoomKind::Plain, 2), kind(RoomKind::Pillars, 2), kind(RoomKind::Shrine, 3),
                   kind(RoomKind::Ossuary, 2), kind(RoomKind::Storage, 1)};
    l.bigRoomKinds = {kind(RoomKind::Pillars, 2), kind(RoomKind::Shrine, 2)};
    l.grassRooms = 0.05;
    l.chestsMin = 4;
    l.chestsMax = 7;
    return l;
}

Look bountyLook() {
    Look l;
    l.name = "bounty";
    l.roomFloors = {{{{t::Dirt, 1}}, t::Grass, 0.35, 3}, {{{t::Grass, 80}, {t::GrassLong, 20}}, t::Dirt, 0.25, 2},
                    {{{t::Sand, 1}}, t::Dirt, 0.2, 1}};
    l.corridorFloor = {{t::Cobbles, 70}, {t::StoneWorn, 30}};
    l.grassEdges = true;
    l.wallFace = {{t::WallFace, 60}, {t::WallFaceCracked, 40}};
    l.solidDecor = {{t::Crate, 3}, {t::Barrel, 3}, {t::Fence, 3}};
    l.floorDetail = {{t::Bones, 2}, {t::Rubble, 3}};
    l.torchEvery = 6;
    l.pillar = t::Bush;
    l.roomKinds = {kind(RoomKind::Plain, 3), kind(RoomKind::Garden, 2), kind(RoomKind::Pond, 2),
                   kind(RoomKind::Storage, 3), kind(RoomKind::Ossuary, 1)};
    l.bigRoomKinds = {kind(RoomKind::Pond, 2), kind(RoomKind::Storage, 1), kind(RoomKind::Garden, 1)};
    l.grassRooms = 0.35;
    return l;
}

Look itemWorldLook() {
    Look l;
    l.name = "itemworld";
    l.roomFloors = {{{{t::Planks, 1}}, t::PlanksDark, 0.25, 3}, {{{t::Sand, 1}}, t::Planks, 0.15, 1},
                    {{{t::PlanksDark, 1}}, t::Planks, 0.2, 1}};
    l.corridorFloor = {{t::Planks, 1}};
    l.bridgeAcross = {{t::BridgeAcross, 1}};
    l.bridgeAlong = {{t::BridgeAlong, 1}};
    l.walls = WallStyle::Water;
    l.solidDecor = {{t::Crate, 3}, {t::Barrel, 3}, {t::RuneStone, 2}};
    l.floorDetail = {{t::Rubble, 2}, {t::Bones, 1}};
    l.torchEvery = 0;
    l.torch = 0;
    l.pillar = t::RuneStone;
    // None of this look's room floors is grass, so a garden here gets tufts but no flowers.
    l.roomKinds = {kind(RoomKind::Plain, 3), kind(RoomKind::Storage, 3), kind(RoomKind::Shrine, 2),
                   kind(RoomKind::Pillars, 2), kind(RoomKind::Garden, 1)};
    l.bigRoomKinds = {kind(RoomKind::Pillars, 2), kind(RoomKind::Shrine, 2), kind(RoomKind::Storage, 1)};
    l.grassRooms = 0.15;
    return l;
}

// Pit and Maze appear in none of the looks' lists, this one included, so a draw from them never
// yields those kinds; a caller has to name them to Furnisher::furnish.
Look darkLook() {
    Look l;
    l.name = "dark";
    l.roomFloors = {{{{t::Cobbles, 1}}, t::DarkFloor, 0.3, 3}, {{{t::DarkFloor, 1}}, t::Cobbles, 0.2, 1}};
    l.corridorFloor = {{t::DarkFloor, 80}, {t::Cobbles, 20}};
    l.wallFace = {{t::DarkWall, 1}};
    l.cornerLeft = l.cornerRight = 0;
    l.solidDecor = {{t::RuneStone, 2}, {t::Barrel, 1}};
    l.floorDetail = {{t::Bones, 4}, {t::Rubble, 4}};
    l.torchEvery = 9;
    l.pillar = t::Pillar;
    l.roomKinds = {kind(RoomKind::Plain, 3), kind(RoomKind::Ossuary, 3), kind(RoomKind::Pillars, 2),
                   kind(RoomKind::Shrine, 1)};
    l.bigRoomKinds = {kind(RoomKind::Pillars, 2), kind(RoomKind::Ossuary, 1)};
    l.grassRooms = 0.05;
    l.detailShare = 0.07;
    l.chestsMin = 5;
    l.chestsMax = 8;
    return l;
}

}  // namespace mapgen
