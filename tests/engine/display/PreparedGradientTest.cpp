// Opaque gradient rectangles drawn offscreen (the fishing pond's far bank) come
// out pixel for pixel as SDL's software renderer draws them through
// SDL_RenderGeometry, on the frame they are first seen, on the frame they are
// prepared and on every frame after, over whatever was there: at fractional
// corners, past the window's edges, in a clip, turned; and one that moves is
// still drawn right on each frame.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SdlRenderContext.h"
#include "tests/support/NoiseSurface.h"
#include "tests/support/Pixels.h"

namespace {

using engine::Affine;
using engine::Bounds;
using engine::Color;

constexpr int kW = 320, kH = 200;

struct Gradient {
    const char* what;
    Affine m;
    Bounds local;
    Color top, bottom;
    SDL_Rect clip;  // w == 0: the whole surface
};

// The rectangle as two triangles straight through SDL, over the noise of `seed`.
std::vector<std::uint32_t> bySdl(const Gradient& g, unsigned seed) {
    dctest::NoiseSurface out(kW, kH, seed);
    if (g.clip.w > 0) SDL_RenderSetClipRect(out.r, &g.clip);
    auto at = [&](float x, float y, const Color& c) {
        engine::Point p = g.m.apply({x, y});
        return SDL_Vertex{{p.x, p.y}, dctest::sdlBytes(c), {0, 0}};
    };
    const Bounds& b = g.local;
    SDL_Vertex v[4] = {at(b.xMin, b.yMin, g.top), at(b.xMax, b.yMin, g.top), at(b.xMax, b.yMax, g.bottom),
                       at(b.xMin, b.yMax, g.bottom)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(out.r, nullptr, v, 4, idx, 6);
    SDL_RenderFlush(out.r);
    return out.pixels();
}

// One context drawing frame after frame, each over new noise.
struct Frames {
    dctest::NoiseSurface out{kW, kH, 0};
    engine::SdlRenderContext rc{out.r, 1, out.s};
    std::vector<std::uint32_t> draw(const Gradient& g, unsigned seed) {
        out.paint(seed);
        rc.begin(Affine{}, SDL_Rect{0, 0, kW, kH});
        if (g.clip.w > 0)
            rc.pushClip({static_cast<float>(g.clip.x), static_cast<float>(g.clip.y),
                         static_cast<float>(g.clip.x + g.clip.w), static_cast<float>(g.clip.y + g.clip.h)});
        rc.fillRect(g.m, g.local, g.top, g.bottom);
        if (g.clip.w > 0) rc.popClip();
        rc.end();
        SDL_RenderFlush(out.r);
        return out.pixels();
    }
};

TEST(PreparedGradient, AStillOpaqueGradientMatchesSdlsSoftwareRendererOnEveryFrame) {
    const Color dusk = Color::bytes(52, 30, 74), night = Color::bytes(30, 18, 48);
    const Gradient gradients[] = {
        {"the far bank under the letterbox", Affine{0.6666f, 0, 0, 0.6666f, 0, 6.67f}, {-120, 90, 600, 230}, dusk,
         night, {}},
        {"fractional corners", Affine{1.37f, 0, 0, 1.21f, 3.3f, 7.8f}, {10.2f, 5.9f, 120.6f, 80.1f},
         Color::bytes(255, 0, 0), Color::bytes(0, 0, 255), {}},
        {"past every edge", Affine{1, 0, 0, 1, -40.5f, -20.25f}, {0, 0, 400, 260}, Color::bytes(0, 0, 0),
         Color::bytes(255, 255, 255), {}},
        {"in a clip", Affine{2, 0, 0, 2, 0, 0}, {5, 5, 150, 90}, dusk, Color::bytes(250, 250, 10), {30, 20, 100, 60}},
        {"turned", Affine{0.9f, 0.4f, -0.4f, 0.9f, 120, 10}, {0, 0, 140, 90}, dusk, Color::bytes(10, 200, 90), {}},
    };
    for (const Gradient& g : gradients) {
        Frames frames;
        for (unsigned frame = 1; frame <= 4; ++frame)
            EXPECT_EQ(dctest::firstDifference(frames.draw(g, frame), bySdl(g, frame)), -1) << g.what << ", frame " << frame;
    }
}

TEST(PreparedGradient, AMovingOrSeeThroughGradientIsDrawnRightOnEveryFrame) {
    Frames frames;
    for (unsigned frame = 1; frame <= 4; ++frame) {
        const float dx = 0.37f * static_cast<float>(frame);
        const Gradient moving{"moving", Affine{1, 0, 0, 1, 10 + dx, 12}, {0, 0, 200, 100}, Color::bytes(52, 30, 74),
                              Color::bytes(200, 180, 48), {}};
        const Gradient seeThrough{"see-through", Affine{}, {20, 20, 220, 150}, Color::bytes(52, 30, 74, 200),
                                  Color::bytes(30, 18, 48), {}};
        // The editor's tool bar band: black at the top, clear at its foot.
        const Gradient band{"a band fading out", Affine{0.6666f, 0, 0, 0.6666f, 0, 6.67f}, {-60, 0, 540, 75},
                            Color::bytes(0, 0, 0), Color::bytes(0, 0, 0, 0), {}};
        const Gradient clipped{"see-through in a clip", Affine{1.37f, 0, 0, 1.21f, 3.3f, 7.8f},
                               {10.2f, 5.9f, 120.6f, 80.1f}, Color::bytes(250, 40, 90, 30),
                               Color::bytes(20, 200, 90, 220), {30, 20, 100, 60}};
        for (const Gradient& g : {moving, seeThrough, band, clipped})
            EXPECT_EQ(dctest::firstDifference(frames.draw(g, frame), bySdl(g, frame)), -1) << g.what << ", frame " << frame;
    }
}

}  // namespace
