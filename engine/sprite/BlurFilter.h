#pragma once
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

class Image;

enum class BlurDirection { Horizontal, Vertical };

// A one-axis Gaussian blur (sigma = radius / 2) over premultiplied colour, so
// transparent surroundings do not darken the edges. Pixels beyond the image count
// as transparent. grow widens the result by that many pixels on both sides of the
// blurred axis, so a picture's smear is not cut at its own edge.
Pixels blurPixels(const Pixels& src, BlurDirection dir, int radius, int grow = 0);

// Gives the image a blurred copy of its pixels as its new texture (the same size,
// so the image keeps its place and size). False when it has no pixels to blur.
bool applyBlur(Image& image, BlurDirection dir, int radius);

// Pixels of a rectangle of src (cut to src; what lies outside is transparent).
Pixels cropPixels(const Pixels& src, int x, int y, int w, int h);

}  // namespace engine
