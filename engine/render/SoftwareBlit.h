#pragma once
#include <cstdint>

#include "engine/display/Transform.h"

namespace engine {

class FrameClear;
class TexelRuns;

// 32-bit ARGB pixels to draw into, with the clip (x0, y0 inclusive, x1, y1 exclusive);
// with the frame's clear when its black is only put where it is needed
// (FrameClear.h), which every draw then tells what it covers or blends over.
struct BlitTarget {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    int width = 0, height = 0;
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
    FrameClear* clear = nullptr;
};

// A source image as 32-bit ARGB texels, row-major; with its runs of equal texels
// or, failing those, of equal opacity when it has such a prepared form
// (TexelRuns.h), which unrotated draws then use.
struct BlitSource {
    const std::uint32_t* argb = nullptr;
    int width = 0, height = 0;
    const TexelRuns* runs = nullptr;
    const TexelRuns* opacity = nullptr;
};

// Draws the source rectangle (sx, sy, sw, sh) of src onto the local rectangle dst
// mapped by m into the target: any affine map (scale, mirror, rotation, shear),
// nearest-neighbour sampling at pixel centres, colour times mod, alpha blended.
// Neighbouring tiles that share an edge cover each pixel exactly once.
void blitAffine(const BlitTarget& target, const BlitSource& src, float sx, float sy, float sw, float sh,
                const Affine& m, const Bounds& dst, std::uint8_t modR, std::uint8_t modG, std::uint8_t modB,
                std::uint8_t modA);

// Fills the window rectangle (x, y, w, h), within the target's clip, with one
// colour blended over what is there, with the arithmetic of SDL's software
// renderer for a filled rectangle (SDL_BlendFillRect): pixel for pixel what it
// would draw, without its per-pixel dispatch.
void fillBlend(const BlitTarget& target, int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
               std::uint8_t a);

}  // namespace engine
