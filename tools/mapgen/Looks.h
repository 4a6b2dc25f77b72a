#pragma once
// The look of each family of floors, drawn from the tile sheet's families: which
// floors, walls and furniture it uses and which kinds of rooms it has.
#include <string>
#include <vector>

#include "tools/mapgen/Rng.h"

namespace mapgen {

struct Pick {
    int tile = 0;
    int weight = 1;
};
using Picks = std::vector<Pick>;
int draw(const Picks& picks, Rng& rng);

enum class WallStyle {
    Bricks,  // wall faces where the floor lies below, capstones elsewhere
    Hedge,   // bushes all round
    Water,   // deep water all round: rafts and bridges
};

// What a room may become besides its floor.
enum class RoomKind { Plain, Storage, Pillars, Garden, Pond, Shrine, Ossuary, Pit, Maze };

// A room's floor: its tiles, and patches of another tile laid in soft blobs.
struct FloorStyle {
    Picks tiles;
    int patch = 0;
    double patchShare = 0;  // about this share of the room lies under the patch tile
    int weight = 1;
};

struct Look {
    std::string name;
    std::vector<FloorStyle> roomFloors;  // each room takes one, by weight
    Picks corridorFloor;
    Picks bridgeAcross, bridgeAlong;  // corridors of water worlds
    bool grassEdges = false;  // grass next to dirt takes the edge tiles
    WallStyle walls = WallStyle::Bricks;
    int wallTop = 9, cornerLeft = 12, cornerRight = 13;
    Picks wallFace;
    int hedge = 22;
    Picks solidDecor;   // props that stand in the way (decor layer over a wall marker)
    Picks floorDetail;  // bones, rubble and the like (detail layer, walked over)
    int torch = 36;     // on wall faces over rooms; 0 for none
    int torchEvery = 4;
    int pillar = 14;
    int rug = 35;
    Picks roomKinds;    // RoomKind by weight
    Picks bigRoomKinds; // for halls of 70 cells and more
    int chestsMin = 3, chestsMax = 6;
    double grassRooms = 0.2;   // share of rooms with a few tufts besides gardens
    double detailShare = 0.04; // floor cells with a detail
};

Look genesisLook();    // tower 1: grass rooms, earth paths, hedges
Look reticentLook();   // tower 2: grey stone halls
Look nightfallLook();  // tower 3: dark stone, runes and carpets
Look bountyLook();     // bounties: ruins over earth and sand
Look itemWorldLook();  // item worlds: wooden rafts over deep water, bridges between
Look darkLook();       // the Dark: cobbled caves, bones and pits

inline RoomKind roomKindOf(int weightTile) { return static_cast<RoomKind>(weightTile); }

}  // namespace mapgen
