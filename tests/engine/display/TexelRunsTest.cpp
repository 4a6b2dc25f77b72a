// A draw by runs of texels gives exactly the pixels of the texel-by-texel blit:
// by runs of equal texels (the vision shadow's way) and by runs of equal opacity
// (floor tiles, the editor's grid cells); scaled, mirrored, moved by fractions of a
// pixel, cut by the window's edges and a clip, faded or tinted, from part of the image.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/render/SoftwareBlit.h"
#include "engine/render/TexelRuns.h"
#include "tests/support/Pixels.h"

namespace {

using engine::Affine;
using engine::BlitSource;
using engine::BlitTarget;
using engine::Bounds;
using engine::TexelRuns;

constexpr int kW = 160, kH = 120;

// One dark colour in rings of alpha around a clear hole, as the vision shadow is.
std::vector<std::uint32_t> shadowLike() {
    std::vector<std::uint32_t> px(kW * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const double d = std::hypot(x - kW / 2.0, y - kH / 2.0);
            const int ring = std::min(6, static_cast<int>(d / 8));
            const std::uint32_t alpha = ring == 0 ? 0 : std::min(250, 41 * ring);
            // Clear texels of another colour too: they must draw nothing either way.
            const std::uint32_t colour = ring == 0 && x % 3 == 0 ? 0xFFFFFFu : 0x0C0814u;
            px[y * kW + x] = (alpha << 24) | colour;
        }
    return px;
}

// Bands of several colours, opaque and half clear, for runs that are not one colour.
std::vector<std::uint32_t> banded() {
    std::vector<std::uint32_t> px(kW * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int band = (x / 20 + y / 30) % 4;
            const std::uint32_t look[] = {0xFF3366CCu, 0x80FF8800u, 0x00000000u, 0xFF00FF00u};
            px[y * kW + x] = look[band];
        }
    return px;
}

// Detailed art, as a floor tile or a sprite is: every texel its own colour, with
// a clear margin, clear holes, a see-through band and a soft edge.
std::vector<std::uint32_t> detailed() {
    std::vector<std::uint32_t> px(kW * kH);
    std::mt19937 rng(3);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            std::uint32_t alpha = 255;
            if (x < 7 || y < 5 || x >= kW - 3) alpha = 0;
            else if (y >= 40 && y < 48) alpha = 96 + x % 5;
            else if (x % 37 < 3 && y % 11 < 6) alpha = 0;
            else if (x == 7 || x == kW - 4) alpha = 128;
            px[y * kW + x] = (alpha << 24) | (rng() & 0xFFFFFFu);
        }
    return px;
}

struct Draw {
    const char* what;
    Affine m;
    Bounds dst;
    float sx, sy, sw, sh;
    std::uint8_t r, g, b, a;
    int clipX0, clipY0, clipX1, clipY1;
};

std::vector<std::uint32_t> drawn(const std::vector<std::uint32_t>& image, const TexelRuns* runs, const Draw& d,
                                 const TexelRuns* opacity = nullptr) {
    constexpr int tw = 300, th = 200;
    std::vector<std::uint32_t> px(tw * th);
    std::mt19937 rng(11);
    for (auto& p : px) p = rng();
    BlitTarget t{px.data(), tw, tw, th, d.clipX0, d.clipY0, d.clipX1, d.clipY1};
    BlitSource s{image.data(), kW, kH, runs, opacity};
    engine::blitAffine(t, s, d.sx, d.sy, d.sw, d.sh, d.m, d.dst, d.r, d.g, d.b, d.a);
    return px;
}

TEST(TexelRuns, ALargeDrawByRunsGivesThePixelsOfTheTexelByTexelBlit) {
    const Draw draws[] = {
        {"as it is", Affine{}, {0, 0, kW, kH}, 0, 0, kW, kH, 255, 255, 255, 255, 0, 0, 300, 200},
        {"the shadow's pulse: wider, moved by fractions",
         Affine{1.43f, 0, 0, 1.f, 17.3f, 9.7f}, {-80, -60, 80, 60}, 0, 0, kW, kH, 255, 255, 255, 242, 0, 0, 300, 200},
        {"scaled past the window's edges", Affine{2.6f, 0, 0, 2.1f, 150.5f, 100.25f}, {-80, -60, 80, 60}, 0, 0, kW,
         kH, 255, 255, 255, 242, 0, 0, 300, 200},
        {"shrunk, tinted", Affine{0.7f, 0, 0, 0.55f, 3, 4}, {0, 0, kW, kH}, 0, 0, kW, kH, 200, 90, 255, 180, 0, 0,
         300, 200},
        {"part of the image, in a clip", Affine{1.6875f, 0, 0, 1.6875f, 20, 0}, {0, 0, 100, 70}, 30, 25, 100, 70,
         255, 255, 255, 255, 40, 30, 250, 160},
        {"mirrored across, moved by fractions", Affine{-1.6875f, 0, 0, 1.6875f, 280.4f, 3.6f}, {0, 0, kW, kH}, 0, 0,
         kW, kH, 255, 255, 255, 255, 0, 0, 300, 200},
        {"mirrored up and down, faded", Affine{1.5f, 0, 0, -1.5f, 10.75f, 190.2f}, {0, 0, kW, kH}, 0, 0, kW, kH, 255,
         255, 255, 64, 0, 0, 300, 200},
        {"mirrored both ways, tinted, past the left and top edges", Affine{-2.f, 0, 0, -2.f, 150.3f, 90.9f},
         {0, 0, kW, kH}, 0, 0, kW, kH, 120, 255, 30, 200, 0, 0, 300, 200},
        {"a small frame at a fractional place, as a floor tile", Affine{1.6875f, 0, 0, 1.6875f, 101.37f, 57.81f},
         {0, 0, 32, 32}, 64, 32, 32, 32, 255, 255, 255, 255, 0, 0, 300, 200},
        {"a small frame mirrored, cut by a clip at both ends", Affine{-1.6875f, 0, 0, 1.6875f, 140.2f, 50.5f},
         {0, 0, 32, 32}, 0, 30, 32, 32, 255, 255, 255, 191, 100, 60, 125, 100},
        {"a frame rectangle past the image", Affine{1, 0, 0, 1, -20.5f, 150.5f}, {0, 0, 60, 60}, 130, 90, 60, 60,
         255, 255, 255, 255, 0, 0, 300, 200},
    };
    for (const auto& image : {shadowLike(), banded()}) {
        const TexelRuns runs = TexelRuns::of(image.data(), kW, kH);
        ASSERT_FALSE(runs.empty());
        for (const Draw& d : draws) EXPECT_EQ(dctest::firstDifference(drawn(image, &runs, d), drawn(image, nullptr, d)), -1) << d.what;
    }
    // Art drawn by its runs of opacity: opaque runs copied, clear ones skipped.
    for (const auto& image : {detailed(), banded(), shadowLike()}) {
        const TexelRuns opacity = TexelRuns::byOpacity(image.data(), kW, kH);
        ASSERT_FALSE(opacity.empty());
        for (const Draw& d : draws)
            EXPECT_EQ(dctest::firstDifference(drawn(image, nullptr, d, &opacity), drawn(image, nullptr, d)), -1)
                << "by opacity: " << d.what;
    }
}

TEST(TexelRuns, DetailedArtHasNoPreparedForm) {
    std::vector<std::uint32_t> noise(kW * kH);
    std::mt19937 rng(5);
    for (auto& p : noise) p = rng() | 0xFF000000u;
    EXPECT_TRUE(TexelRuns::of(noise.data(), kW, kH).empty());
    EXPECT_TRUE(TexelRuns::of(nullptr, kW, kH).empty());
    // Opaque noise is one run of opacity a row; art with holes every few texels has none.
    EXPECT_FALSE(TexelRuns::byOpacity(noise.data(), kW, kH).empty());
    for (std::size_t i = 0; i < noise.size(); ++i)
        if (i % 3 == 0) noise[i] &= 0x00FFFFFFu;
    EXPECT_TRUE(TexelRuns::byOpacity(noise.data(), kW, kH).empty());
}

}  // namespace
