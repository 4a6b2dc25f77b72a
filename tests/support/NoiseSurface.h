#pragma once
// An ARGB surface of noise with SDL's software renderer on it: what a drawing
// that must come out as SDL's own is drawn over, by SDL and by the engine.
//
//   dctest::NoiseSurface out(320, 200, 3);
//   SDL_RenderGeometry(out.r, ...);
//   EXPECT_EQ(dctest::firstDifference(out.pixels(), other.pixels()), -1);
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/display/Color.h"

namespace dctest {

struct NoiseSurface {
    NoiseSurface(int width, int height, unsigned seed)
        : s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          r(SDL_CreateSoftwareRenderer(s)) {
        paint(seed);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
    ~NoiseSurface() {
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(s);
    }
    NoiseSurface(const NoiseSurface&) = delete;
    NoiseSurface& operator=(const NoiseSurface&) = delete;

    // New noise, the same for the same seed.
    void paint(unsigned seed) {
        std::mt19937 rng(seed);
        auto* px = static_cast<std::uint32_t*>(s->pixels);
        for (int i = 0; i < s->w * s->h; ++i) px[i] = rng();
    }
    std::vector<std::uint32_t> pixels() const {
        const auto* px = static_cast<const std::uint32_t*>(s->pixels);
        return {px, px + s->w * s->h};
    }

    SDL_Surface* s;
    SDL_Renderer* r;
};

// A colour as the engine hands it to SDL.
inline SDL_Color sdlBytes(const engine::Color& c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace dctest
