#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/display/Transform.h"
#include "engine/render/Texture.h"

namespace engine {

// Traces the outer edge of an image's opaque area into one simple polygon, in
// points relative to the image's centre (where an image object's x, y is), so it
// can be handed straight to FixtureDef::outline.
//
// coarseness is the pixel step: the image is looked at in squares of that many
// pixels, a square counting as solid when at least half its pixels have alpha
// >= minAlpha (or, for an image with no such square, any of them).
// The largest connected solid area is traced; holes in it are filled. Every
// vertex lies within the image's bounds. Empty when nothing is opaque.
std::vector<Point> traceOutline(const Pixels& px, int coarseness, std::uint8_t minAlpha = 128);

// The same for an image by resource path (e.g. "GFX/boss.png"), read through the
// texture cache; empty (with a log line) when the image cannot be read.
std::vector<Point> traceImageOutline(const std::string& resourcePath, int coarseness,
                                     std::uint8_t minAlpha = 128);

}  // namespace engine
