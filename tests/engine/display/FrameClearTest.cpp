// An offscreen frame started black is cleared only where it needs it (the floor's
// tiles cover it): drawn over the last frame's pixels, it must come out exactly as
// the same drawing over a frame cleared first. The drawing mixes every kind of
// draw: opaque tiles out of order with gaps between them, mirrored and see-through
// art, a faded image, a shade, SDL's own polygons and lines, a clip and the bars.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/FrameClear.h"
#include "engine/render/SdlRenderContext.h"
#include "engine/render/Texture.h"
#include "tests/support/NoiseSurface.h"
#include "tests/support/Pixels.h"

namespace {

using engine::Affine;
using engine::Bounds;
using engine::Color;
using Backdrop = engine::SdlRenderContext::Backdrop;

constexpr int kW = 320, kH = 200;
const SDL_Rect kScreen{20, 0, 280, 200};  // bars of 20 pixels on both sides

// Art of 16 x 16: opaque, or with a clear margin and a see-through corner.
std::shared_ptr<engine::Texture> art(bool holes, unsigned seed) {
    engine::Pixels px;
    px.width = px.height = 16;
    px.rgba.resize(16 * 16 * 4);
    std::mt19937 rng(seed);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = &px.rgba[(y * 16 + x) * 4];
            p[0] = static_cast<std::uint8_t>(rng()), p[1] = static_cast<std::uint8_t>(rng()), p[2] = static_cast<std::uint8_t>(rng());
            p[3] = !holes ? 255 : (x < 2 || y > 13) ? 0 : (x > 11 && y < 4) ? 120 : 255;
        }
    return engine::Texture::fromPixels(std::move(px));
}

struct Scene {
    std::shared_ptr<engine::Texture> tile = art(false, 1), sprite = art(true, 2);

    void draw(engine::SdlRenderContext& rc) const {
        const Color white = Color::bytes(255, 255, 255);
        // Tiles of 27 pixels at a fractional place, in a shuffled order, some
        // missing, below a band that no tile covers.
        std::vector<int> cells(11 * 6);
        for (int i = 0; i < static_cast<int>(cells.size()); ++i) cells[i] = i;
        std::shuffle(cells.begin(), cells.end(), std::mt19937(4));
        for (int i : cells) {
            if (i % 7 == 3) continue;
            const float x = 8.3f + static_cast<float>(i % 11) * 27, y = 40.4f + static_cast<float>(i / 11) * 27;
            rc.drawTexture(*tile, 0, 0, 16, 16, Affine{1.6875f, 0, 0, 1.6875f, x, y}, {0, 0, 16, 16}, white);
        }
        // Sprites with holes, one mirrored, one faded, one tinted past the screen's edge.
        rc.drawTexture(*sprite, 0, 0, 16, 16, Affine{2, 0, 0, 2, 60.5f, 20}, {0, 0, 16, 16}, white);
        rc.drawTexture(*sprite, 0, 0, 16, 16, Affine{-2, 0, 0, 2, 140, 60.25f}, {0, 0, 16, 16}, white);
        rc.drawTexture(*tile, 0, 0, 16, 16, Affine{3, 0, 0, 3, 150, 120}, {0, 0, 16, 16}, Color::rgb(1, 1, 1, 0.5f));
        rc.drawTexture(*sprite, 0, 0, 16, 16, Affine{4, 0, 0, 4, 270, 150}, {0, 0, 16, 16}, Color::bytes(255, 90, 40));
        // In the band above the tiles: a turned sprite, and SDL's own drawing (a
        // polygon, a line, a see-through gradient).
        rc.drawTexture(*sprite, 0, 0, 16, 16, Affine{0.9f, 0.5f, -0.5f, 0.9f, 262, 5}, {0, 0, 16, 16}, white);
        rc.fillPolygon(Affine{}, {{146, 3}, {168, 7}, {150, 30}}, Color::bytes(30, 200, 60, 180),
                       Color::bytes(30, 200, 60, 180));
        rc.strokePolyline(Affine{}, {{172, 4}, {195, 36}}, false, 2, Color::bytes(250, 250, 0, 200));
        rc.fillRect(Affine{}, {37, 4, 60, 30}, Color::bytes(200, 0, 0, 150), Color::bytes(0, 0, 200, 150));
        // A shade over the lower rows.
        rc.fillRect(Affine{}, {0, 170, kW, kH}, Color::rgb(0, 0, 0, 0.4f), Color::rgb(0, 0, 0, 0.4f));
        // A list clipped to a box: a see-through fill and a sprite cut by it.
        rc.pushClip({100, 100, 180, 140});
        rc.fillRect(Affine{}, {90, 90, 190, 150}, Color::rgb(0.2f, 0.3f, 0.9f, 0.6f), Color::rgb(0.2f, 0.3f, 0.9f, 0.6f));
        rc.drawTexture(*sprite, 0, 0, 16, 16, Affine{3, 0, 0, 3, 95, 95}, {0, 0, 16, 16}, white);
        rc.popClip();
    }

    std::vector<std::uint32_t> frame(Backdrop backdrop, unsigned stale) const {
        dctest::NoiseSurface out(kW, kH, stale);
        if (backdrop == Backdrop::Kept) SDL_FillRect(out.s, nullptr, engine::FrameClear::kBlack);
        engine::SdlRenderContext rc(out.r, 1, out.s);
        rc.begin(Affine{}, kScreen, backdrop);
        draw(rc);
        rc.end();
        SDL_RenderFlush(out.r);
        return out.pixels();
    }
};

TEST(FrameClear, AFrameClearedAsItIsDrawnIsTheFrameDrawnOverBlack) {
    const Scene scene;
    const std::vector<std::uint32_t> overBlack = scene.frame(Backdrop::Kept, 1);
    for (unsigned stale : {2u, 3u}) EXPECT_EQ(dctest::firstDifference(scene.frame(Backdrop::Black, stale), overBlack), -1);
}

TEST(FrameClear, WhatNothingDrewComesOutBlackAndWhatWasCoveredIsNeverCleared) {
    std::vector<std::uint32_t> px(10 * 3, 0x12345678u);
    engine::FrameClear clear;
    clear.begin(px.data(), 10, 10, 3);
    // Row 0: two opaque spans with a gap, drawn right to left; row 1: a blend
    // inside an opaque span and one reaching past it; row 2: nothing.
    clear.cover(0, 6, 9);
    for (int x = 6; x < 9; ++x) px[x] = 0xFFAA0000u;
    clear.cover(0, 1, 3);
    for (int x = 1; x < 3; ++x) px[x] = 0xFFBB0000u;
    clear.cover(1, 2, 5);
    for (int x = 2; x < 5; ++x) px[10 + x] = 0xFFCC0000u;
    clear.prepare(1, 3, 4);
    EXPECT_EQ(px[13], 0xFFCC0000u) << "a blend over drawn pixels keeps them";
    clear.prepare(1, 4, 7);
    EXPECT_EQ(px[14], 0xFFCC0000u);
    EXPECT_EQ(px[15], engine::FrameClear::kBlack) << "a blend past them is over black";
    clear.finish();
    const std::uint32_t K = engine::FrameClear::kBlack, A = 0xFFAA0000u, B = 0xFFBB0000u, C = 0xFFCC0000u;
    const std::vector<std::uint32_t> want = {K, B, B, K, K, K, A, A, A, K,  //
                                             K, K, C, C, C, K, K, K, K, K,  //
                                             K, K, K, K, K, K, K, K, K, K};
    EXPECT_EQ(px, want);
}

}  // namespace
