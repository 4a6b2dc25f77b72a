#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "game/data/FrameRoles.h"
#include "game/data/PatchTiles.h"

using game::PatchKind;
using game::TilePlacement;

namespace {

// Placements by cell, bottom first: Layer 1, then 3, then 2 (decor, drawn over the others).
std::map<std::pair<int, int>, std::vector<TilePlacement>> byCell(const std::vector<TilePlacement>& all) {
    std::map<std::pair<int, int>, std::vector<TilePlacement>> out;
    for (const TilePlacement& p : all) out[{p.col, p.row}].push_back(p);
    for (auto& [cell, list] : out)
        std::stable_sort(list.begin(), list.end(), [](const TilePlacement& a, const TilePlacement& b) {
            auto order = [](int layer) { return layer == 2 ? 4 : layer; };
            return order(a.layer) < order(b.layer);
        });
    return out;
}

auto key(const TilePlacement& p) { return std::make_tuple(p.layer, p.tile, p.rotation); }

}  // namespace

TEST(PatchTiles, APondGetsEdgesRoundCornersAndDeepWaterOffTheSpawnCells) {
    auto cells = byCell(game::roundedPatch(PatchKind::Water, 10, 20, 4, 3));
    ASSERT_EQ(cells.size(), 12u);
    using T = std::tuple<int, int, int>;
    // Corners: the edge tile of one side under the corner tile turned to the corner.
    const std::tuple<int, int, T, T> corners[] = {
        {10, 20, T{3, 25, 0}, T{2, 24, 90}},   // north-west
        {13, 20, T{3, 28, 0}, T{2, 24, 180}},  // north-east
        {13, 22, T{3, 26, 0}, T{2, 24, 270}},  // south-east
        {10, 22, T{3, 27, 0}, T{2, 24, 0}},    // south-west
    };
    for (const auto& [c, r, under, over] : corners) {
        const auto& list = cells.at({c, r});
        ASSERT_EQ(list.size(), 2u) << c << "," << r;
        EXPECT_EQ(key(list[0]), under) << c << "," << r;
        EXPECT_EQ(key(list[1]), over) << c << "," << r;
    }
    EXPECT_EQ(key(cells.at({11, 20})[0]), (T{3, 25, 0}));  // north edge
    EXPECT_EQ(key(cells.at({12, 22})[0]), (T{3, 26, 0}));  // south edge
    EXPECT_EQ(key(cells.at({10, 21})[0]), (T{3, 27, 0}));  // west edge
    EXPECT_EQ(key(cells.at({13, 21})[0]), (T{3, 28, 0}));  // east edge
    EXPECT_EQ(key(cells.at({11, 21})[0]), (T{3, 23, 0}));  // the middle
    EXPECT_EQ(key(cells.at({12, 21})[0]), (T{3, 23, 0}));
    // Water is never laid on Layer 1: no monster spawns in a pond.
    for (const auto& [cell, list] : cells)
        for (const TilePlacement& p : list) EXPECT_NE(p.layer, 1);
}

TEST(PatchTiles, EarthTurnsItsTwoEdgeTilesForTheSides) {
    auto cells = byCell(game::roundedPatch(PatchKind::Earth, 0, 0, 3, 3));
    using T = std::tuple<int, int, int>;
    EXPECT_EQ(key(cells.at({1, 0})[0]), (T{1, 21, 0}));    // bank above the earth
    EXPECT_EQ(key(cells.at({1, 2})[0]), (T{1, 20, 0}));    // bank below it
    EXPECT_EQ(key(cells.at({0, 1})[0]), (T{1, 20, 90}));   // bank on the left: the lower bank turned
    EXPECT_EQ(key(cells.at({2, 1})[0]), (T{1, 20, 270}));  // and on the right
    EXPECT_EQ(key(cells.at({1, 1})[0]), (T{1, 5, 0}));
    EXPECT_EQ(key(cells.at({0, 0})[0]), (T{1, 21, 0}));
    EXPECT_EQ(key(cells.at({0, 0})[1]), (T{3, 24, 90}));
    EXPECT_EQ(key(cells.at({2, 2})[0]), (T{1, 20, 0}));
    EXPECT_EQ(key(cells.at({2, 2})[1]), (T{3, 24, 270}));
    // The smallest patch is all corners; a strip one cell wide has no shape the tiles draw.
    EXPECT_EQ(game::roundedPatch(PatchKind::Earth, 0, 0, 2, 2).size(), 8u);
    EXPECT_TRUE(game::roundedPatch(PatchKind::Water, 0, 0, 1, 5).empty());
    EXPECT_TRUE(game::roundedPatch(PatchKind::Water, 0, 0, 5, 0).empty());
}

TEST(PatchTiles, TheCornerTileIsNoGroundOfItsOwn) {
    // A generator choosing water or decor by kind never picks the corner tile.
    const auto& roles = game::tileRoles();
    EXPECT_EQ(roles[23].kind, game::TileKind::Corner);
    for (const auto& r : roles) {
        if (r.tile != 24) {
            EXPECT_NE(r.kind, game::TileKind::Corner) << r.tile;
        }
    }
    EXPECT_STREQ(game::tileKindName(game::TileKind::Corner), "corner");
}
