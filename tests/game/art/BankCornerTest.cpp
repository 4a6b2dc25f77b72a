// The corner tile laid over an edge tile rounds a pond's corner, and its banks run on
// into the neighbouring edge tiles without a step.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>

#include "engine/render/Texture.h"
#include "game/data/PatchTiles.h"
#include "game/data/SheetDescriptor.h"

namespace {

const std::string kResources = DC_DEFAULT_RESOURCE_DIR;

using Px = std::uint32_t;

struct Tile {
    Px px[32][32] = {};  // [y][x], 0 = clear
};

class BankCorner : public ::testing::Test {
protected:
    void SetUp() override {
        const game::SheetDescriptor* d = game::DATA::load("tess_1");
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(engine::TextureCache::loadPixels(kResources + "/" + d->imagePath(), sheet_));
        desc_ = d;
    }
    // Tile n as the game draws it: its cell, turned clockwise.
    Tile tile(int n, int rotation = 0) const {
        const game::SheetFrame& f = desc_->sheet.frames[static_cast<size_t>(n - 1)];
        Tile plain;
        int ox = f.sourceX.value_or(0), oy = f.sourceY.value_or(0);
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                size_t i = (static_cast<size_t>(f.y + y) * sheet_.width + f.x + x) * 4;
                const auto* p = &sheet_.rgba[i];
                plain.px[oy + y][ox + x] = p[3] ? (Px(p[0]) << 24 | Px(p[1]) << 16 | Px(p[2]) << 8 | p[3]) : 0;
            }
        Tile out = plain;
        for (int q = 0; q < rotation / 90; ++q) {
            Tile t;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) t.px[y][x] = out.px[31 - x][y];
            out = t;
        }
        return out;
    }
    // A tile record drawn over another (the tile under it is opaque everywhere).
    static Tile over(Tile under, const Tile& top) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                Px t = top.px[y][x], u = under.px[y][x];
                float a = (t & 0xff) / 255.f;
                if (a == 0) continue;
                Px out = 0xff;
                for (int shift : {24, 16, 8}) {
                    float c = ((t >> shift) & 0xff) * a + ((u >> shift) & 0xff) * (1 - a);
                    out |= static_cast<Px>(c + 0.5f) << shift;
                }
                under.px[y][x] = out;
            }
        return under;
    }
    // Equal colours, give or take the rounding of a blend.
    static bool alike(Px a, Px b) {
        for (int shift : {24, 16, 8, 0})
            if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > 2) return false;
        return true;
    }
    static std::set<Px> coloursOf(const Tile& t) {
        std::set<Px> s;
        for (auto& row : t.px)
            for (Px p : row) s.insert(p);
        return s;
    }

    engine::Pixels sheet_;
    const game::SheetDescriptor* desc_ = nullptr;
};

}  // namespace

TEST_F(BankCorner, ThePondsCornerIsRoundAndItsBanksMeetTheEdgesBesideIt) {
    const std::set<Px> grass = coloursOf(tile(17)), water = coloursOf(tile(23));
    // The north-west corner of a pond, as the patch recipe lays it.
    std::vector<game::TilePlacement> laid;
    for (const auto& p : game::roundedPatch(game::PatchKind::Water, 0, 0, 3, 3))
        if (p.col == 0 && p.row == 0) laid.push_back(p);
    ASSERT_EQ(laid.size(), 2u);
    // The edge tile under the corner tile (their layers draw them in this order).
    if (laid[0].tile == game::patchTiles::kCorner) std::swap(laid[0], laid[1]);
    Tile corner = over(tile(laid[0].tile, laid[0].rotation), tile(laid[1].tile, laid[1].rotation));

    // Grass in the corner itself and, unlike a square corner, just inside the two banks;
    // water toward the pond.
    auto isGrassy = [&](Px p) { return grass.count(p) || !water.count(p); };
    EXPECT_TRUE(grass.count(corner.px[2][2]));
    EXPECT_TRUE(isGrassy(corner.px[13][13])) << "the corner is square";
    EXPECT_TRUE(water.count(corner.px[26][26]));

    // Along the corner cell's east column the bank is the north edge tile's (25), the
    // tile beside it; along its south row, the west edge tile's (27) below it.
    Tile north = tile(25), west = tile(27);
    for (int y = 0; y < 32; ++y) {
        if (!grass.count(north.px[y][31])) {
            EXPECT_TRUE(alike(corner.px[y][31], north.px[y][31])) << "row " << y;
        }
    }
    for (int x = 0; x < 32; ++x) {
        if (!grass.count(west.px[31][x])) {
            EXPECT_TRUE(alike(corner.px[31][x], west.px[31][x])) << "column " << x;
        }
    }
}
