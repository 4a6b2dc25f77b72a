#pragma once
#include <string>
#include <vector>

// What each frame of a sheet is for, so the art tool can draw it and tests can
// reason about it without reading frame names (which carry no meaning).

namespace game {

enum class SheetFamily {
    Armor,      // hero body: walks (+ story poses / cast on two sheets)
    Shield,     // carried shield: "ready" loop
    Weapon,     // carried weapon: "ready" loop, then "swing"
    Monster,    // dungeon monsters and boss figures
    Character,  // camp characters and the fishing outfit
    Skill,      // skill effects
    Effect,     // combat / world effects (fx_..., break, splode)
    Ambient,    // campfire, grass tuft
    Fish,       // one fish swimming
    Water,      // the pond surface
    Tile,       // the map tiles
};

const char* familyName(SheetFamily f);

// The kinds of map tile; the art tool paints a tile by its kind and variant, and
// map generators choose tiles by kind. A Corner tile is laid over an edge tile to round
// a bank (see PatchTiles.h), never on its own.
enum class TileKind { Floor, Wall, Grass, Water, Wood, Decor, Corner };

struct TileRole {
    int tile;           // 1..42, the stored tile number
    TileKind kind;
    int variant;        // 1-based within its kind
    const char* label;  // e.g. "water edge north"
};

// The 42 tile meanings, indexed by tile number - 1.
const std::vector<TileRole>& tileRoles();
const char* tileKindName(TileKind k);

struct FrameRole {
    // The animation (or pose family) the frame belongs to, lower case words:
    // "walk down", "walk right", "walk left", "walk up", "get up", "look up",
    // "look back", "cast", "ready", "swing", "idle", "move right", "attack",
    // "bone", "pulse", "suck", "yawn", "transform", "jump", "pull", "wind",
    // "flight", "burst", "tile", "swim", "ripple", "cut", "unused", ...
    std::string group;
    int step = 1;        // 1-based position within the group
    int picture = 0;     // frames with equal picture ids show one drawing (0-based per sheet)
    bool empty = false;  // 1 x 1 frame with nothing to draw
    bool whole = false;  // untrimmed: the stored rectangle is the whole cell
    std::string label;   // "walk down 2", "swing 1", "tile 17: water edge north"
    // Walk frames only: 1 standing (positions 1 and 3), 2 first stride, 4 second stride.
    int pose = 0;
};

struct SheetLayout {
    SheetFamily family = SheetFamily::Effect;
    std::vector<FrameRole> frames;  // one per frame, in frame order
};

namespace DATA {
// The frame roles of a descriptor (built with it); nullptr for an unknown name.
const SheetLayout* layout(const std::string& baseName);
}  // namespace DATA

}  // namespace game
