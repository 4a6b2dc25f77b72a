/*
 * Describes the 42 map tiles and plans the one sheet that holds them. tileRoles says what each
 * tile number is; tilePlan gives each number a fixed cell, then walks the tiles in order to write
 * a stored frame and a planned frame for each. The role table and both frame lists line up by
 * position, with tile t at index t - 1, so they must keep the same order.
 */
#include "game/data/SheetPlan.h"

namespace game {

// The third number counts within a kind, so water goes from 1 at tile 23 to 2 at tile 25, past the
// corner tile between them.
const std::vector<TileRole>& tileRoles() {
    static const std::vector<TileRole> roles = {
        {1, TileKind::Floor, 1, "stone floor"},
        {2, TileKind::Floor, 2, "stone floor, worn"},
        {3, TileKind::Floor, 3, "stone floor, cracked"},
        {4, TileKind::Floor, 4, "stone floor, mossy"},
        {5, TileKind::Floor, 5, "dirt floor"},
        {6, TileKind::Floor, 6, "sand floor"},
        {7, TileKind::Floor, 7, "cobblestones"},
        {8, TileKind::Floor, 8, "dark floor"},
        {9, TileKind::Wall, 1, "wall top"},
        {10, TileKind::Wall, 2, "wall face"},
        {11, TileKind::Wall, 3, "wall face, cracked"},
        {12, TileKind::Wall, 4, "wall corner, left"},
        {13, TileKind::Wall, 5, "wall corner, right"},
        {14, TileKind::Wall, 6, "pillar"},
        {15, TileKind::Wall, 7, "arch"},
        {16, TileKind::Wall, 8, "dark wall"},
        {17, TileKind::Grass, 1, "grass"},
        {18, TileKind::Grass, 2, "grass, long"},
        {19, TileKind::Grass, 3, "grass with flowers"},
        {20, TileKind::Grass, 4, "grass edge north: earth above, the grass bank below"},
        {21, TileKind::Grass, 5, "grass edge south: the grass bank above, earth below"},
        {22, TileKind::Grass, 6, "bush"},
        {23, TileKind::Water, 1, "deep water"},
        {24, TileKind::Corner, 1, "bank corner, open above: over an edge tile, rounds its bank into the next"},
        {25, TileKind::Water, 2, "water edge north"},
        {26, TileKind::Water, 3, "water edge south"},
        {27, TileKind::Water, 4, "water edge west"},
        {28, TileKind::Water, 5, "water edge east"},
        {29, TileKind::Wood, 1, "wood planks"},
        {30, TileKind::Wood, 2, "wood planks, dark"},
        {31, TileKind::Wood, 3, "bridge, across"},
        {32, TileKind::Wood, 4, "bridge, along"},
        {33, TileKind::Wood, 5, "crate"},
        {34, TileKind::Wood, 6, "fence"},
        {35, TileKind::Decor, 1, "red rug"},
        {36, TileKind::Decor, 2, "torch"},
        {37, TileKind::Decor, 3, "barrel"},
        {38, TileKind::Decor, 4, "bones"},
        {39, TileKind::Decor, 5, "rubble"},
        {40, TileKind::Decor, 6, "stairs down"},
        {41, TileKind::Decor, 7, "stairs up"},
        {42, TileKind::Decor, 8, "rune stone"},
    };
    return roles;
}

// With no default case, a compiler can warn when a new kind lacks a name; a value outside the enum
// gives "?".
const char* tileKindName(TileKind k) {
    switch (k) {
        case TileKind::Floor: return "floor";
        case TileKind::Wall: return "wall";
        case TileKind::Grass: return "grass";
        case TileKind::Water: return "water";
        case TileKind::Wood: return "wood";
        case TileKind::Decor: return "decor";
        case TileKind::Corner: return "corner";
    }
    return "?";
}

namespace sheets {
namespace {

// The tile numbers are a stored format (maps keep them), so the grid is fixed:
// 7 x 7 cells of 32 px at a 34 px pitch, filled in shells from the corner.
SheetPlan tilePlan() {
    constexpr int kTiles = 42, kPitch = 34, kOrigin = 2, kSize = 32;
    std::vector<std::pair<int, int>> cellOf(kTiles + 1);  // tile -> (column, row)
    int next = kTiles;
    auto take = [&]() {
        // Numbers are handed out downwards from 42, and 24 is passed over because it gets its own
        // cell below.
        if (next == 24) --next;
        return next--;
    };
    // Shell k fills column k from row k down, then row k to the right of it. Shell 0 takes tiles
    // 42 to 30 and shell 3 ends with tile 2, so the loop stops with tile 1 left over.
    for (int k = 0; next >= 2; ++k) {
        for (int r = k; r <= 6 && next >= 2; ++r) cellOf[take()] = {k, r};
        for (int c = k + 1; c <= 6 && next >= 2; ++c) cellOf[take()] = {c, k};
    }
    // The four shells use up columns and rows 0 to 3, so these two cells are still free.
    cellOf[1] = {4, 4};
    cellOf[24] = {5, 4};

    SheetPlan plan;
    plan.family = SheetFamily::Tile;
    plan.fixedWidth = plan.fixedHeight = 256;
    for (int t = 1; t <= kTiles; ++t) {
        SheetFrame f;
        // Column 0 starts at x 2; column 6 starts at 206 and ends at 238, inside the 256 px image.
        f.x = kOrigin + kPitch * cellOf[t].first;
        f.y = kOrigin + kPitch * cellOf[t].second;
        f.width = f.height = kSize;
        if (t == 24) {  // its top rows are open, so only the lower 28 are stored
            f.height = 28;
            // The 28 stored rows sit 4 px down in a 32 x 32 source, and 4 + 28 reaches its bottom.
            f.sourceX = 0;
            f.sourceY = 4;
            f.sourceWidth = f.sourceHeight = kSize;
        }
        plan.fixedFrames.push_back(f);

        PlannedFrame pf;
        pf.name = twoDigits(t);
        pf.picture = t - 1;
        pf.cellW = pf.cellH = kSize;
        const TileRole& role = tileRoles()[t - 1];
        pf.role.group = "tile";
        pf.role.step = t;
        pf.role.picture = t - 1;
        pf.role.whole = t != 24;
        pf.role.label = "tile " + std::to_string(t) + ": " + role.label;
        plan.frames.push_back(pf);
    }
    return plan;
}

}  // namespace

void addTilePlans(PlanTable& t) { t.emplace_back("tess_1", tilePlan); }

}  // namespace sheets
}  // namespace game
