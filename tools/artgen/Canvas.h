#pragma once
#include <cstdint>
#include <vector>

#include "tools/artgen/Color.h"
#include "tools/artgen/Mask.h"
#include "tools/artgen/Palette.h"

namespace artgen {

struct Box { int x = 0, y = 0, w = 0, h = 0; bool empty() const { return w <= 0 || h <= 0; } };

// How a mask is painted with a ramp.
struct Shade {
    int base = 2;            // ramp index of the unlit body colour
    bool bevel = true;       // lit edge toward the top-left, dark edge toward the bottom-right
    bool gradient = true;    // broad light-to-dark sweep across the shape's bounds
    float grain = 0;         // chance per pixel of a one-step noise change (texture)
    std::uint32_t seed = 0;
    bool radial = false;     // bright core fading to the ramp's dark end at the rim (glows, blasts)
};

// An RGBA picture with straight alpha; every generated image is one of these.
class Canvas {
public:
    Canvas() = default;
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h)) {}
    int width() const { return w_; }
    int height() const { return h_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    Rgba at(int x, int y) const { return inside(x, y) ? px_[static_cast<size_t>(y * w_ + x)] : Rgba{}; }
    void set(int x, int y, Rgba c) { if (inside(x, y)) px_[static_cast<size_t>(y * w_ + x)] = c; }
    void blend(int x, int y, Rgba c) { if (inside(x, y)) set(x, y, over(at(x, y), c)); }
    const std::vector<Rgba>& pixels() const { return px_; }

    void clear(Rgba c = {});
    void fill(const Mask& m, Rgba c);
    void fillRect(int x, int y, int w, int h, Rgba c);
    void line(int x0, int y0, int x1, int y1, Rgba c);
    // Paints a mask with a ramp, shaded for a light from the top-left.
    void paint(const Mask& m, const Ramp& r, const Shade& s = {});
    // Blends a colour over the opaque pixels of a mask only where the canvas already has paint.
    void glaze(const Mask& m, Rgba c);
    // Dark line around everything opaque, tinted toward the colour it wraps.
    void outline(Rgba ink = kInk, float tint = 0.3f);
    void blit(const Canvas& src, int dx, int dy, bool flipX = false, bool flipY = false);
    void blitScaled(const Canvas& src, int dx, int dy, int scale);
    Canvas crop(int x, int y, int w, int h) const;
    // The smallest box holding every pixel with alpha, empty when there is none.
    Box opaqueBounds() const;
    // Multiplies the alpha of every pixel.
    void fade(float k);

private:
    int w_ = 0, h_ = 0;
    std::vector<Rgba> px_;
};

}  // namespace artgen
