// One-colour rectangles drawn offscreen (a sky, a weather's shade over the whole
// window) come out pixel for pixel as SDL's software renderer draws them through
// SDL_RenderGeometry: opaque and see-through, at fractional corners, past the
// window's edges, in a clip, and rectangles too thin for a whole pixel.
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

struct Fill {
    const char* what;
    Affine m;
    Bounds local;
    Color colour;
    SDL_Rect clip;  // w == 0: none
};

// The rectangle as two triangles straight through SDL.
std::vector<std::uint32_t> bySdl(const Fill& f) {
    dctest::NoiseSurface out(kW, kH, 3);
    if (f.clip.w > 0) SDL_RenderSetClipRect(out.r, &f.clip);
    const SDL_Color c = dctest::sdlBytes(f.colour);
    auto at = [&](float x, float y) {
        engine::Point p = f.m.apply({x, y});
        return SDL_Vertex{{p.x, p.y}, c, {0, 0}};
    };
    const Bounds& b = f.local;
    SDL_Vertex v[4] = {at(b.xMin, b.yMin), at(b.xMax, b.yMin), at(b.xMax, b.yMax), at(b.xMin, b.yMax)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(out.r, nullptr, v, 4, idx, 6);
    SDL_RenderFlush(out.r);
    return out.pixels();
}

std::vector<std::uint32_t> byContext(const Fill& f) {
    dctest::NoiseSurface out(kW, kH, 3);
    engine::SdlRenderContext rc(out.r, 1, out.s);
    rc.begin(Affine{}, SDL_Rect{0, 0, kW, kH});  // the whole surface is the screen
    if (f.clip.w > 0)
        rc.pushClip({static_cast<float>(f.clip.x), static_cast<float>(f.clip.y),
                     static_cast<float>(f.clip.x + f.clip.w), static_cast<float>(f.clip.y + f.clip.h)});
    rc.fillRect(f.m, f.local, f.colour, f.colour);
    rc.end();
    SDL_RenderFlush(out.r);
    return out.pixels();
}

TEST(FlatFill, OneColourRectanglesMatchSdlsSoftwareRendererPixelForPixel) {
    const Affine letterbox{0.6666f, 0, 0, 0.6666f, 0, 6.67f};
    const Fill fills[] = {
        {"an opaque sky over everything", letterbox, {-360, -240, 840, 560}, Color::bytes(70, 130, 205), {}},
        {"a shade at three quarters", letterbox, {-60, -140, 540, 460}, Color::rgb(0, 0, 0, 0.75f), {}},
        {"fractional corners", Affine{1.37f, 0, 0, 1.21f, 3.3f, 7.8f}, {10.2f, 5.9f, 120.6f, 80.1f},
         Color::bytes(200, 40, 90, 128), {}},
        {"past the left and top", Affine{1, 0, 0, 1, -40.5f, -20.25f}, {0, 0, 100, 60}, Color::bytes(1, 2, 3, 77),
         {}},
        {"in a clip", Affine{2, 0, 0, 2, 0, 0}, {5, 5, 150, 90}, Color::bytes(250, 250, 10, 200),
         {30, 20, 100, 60}},
        {"thinner than a pixel", Affine{}, {50.2f, 30.1f, 50.6f, 30.3f}, Color::bytes(9, 99, 199, 255), {}},
        {"nearly clear", Affine{}, {0, 0, kW, kH}, Color::bytes(255, 255, 255, 1), {}},
    };
    for (const Fill& f : fills) EXPECT_EQ(dctest::firstDifference(byContext(f), bySdl(f)), -1) << f.what;
}

}  // namespace
