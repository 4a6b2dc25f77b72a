#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "tools/artgen/Canvas.h"

// Light for the effect painters. An effect is built as a field of brightness (blobs,
// rings, tapered strokes and crescents, rays) and then cut into a few bands of one
// palette, dark rim outside, white core inside: the pixel look of the rest of the art,
// with its light and falloff. Things that are not light (shards, rocks, bottles) are
// painted with ramps and ink outlines like every other sprite.
//
//   fx::Field f(c.width(), c.height());
//   f.blob(cx, cy, 20, 14, 1.1f);          // a hot core
//   f.ring(cx, cy, 30, 20, 3, 0.7f);        // its shock front
//   f.grain(6, 0.25f, seed);                // break up the bands
//   fx::render(c, f, fx::palette(fx::Tone::Fire), fx::Edge::Rim);
namespace artgen::fx {

constexpr float kPi = 3.14159265f;

// Seven colours from the faint halo to the white-hot core.
struct Palette {
    std::array<Rgba, 7> c;  // halo, rim, deep, body, light, bright, core
};

enum class Tone { Fire, Ember, Ice, Holy, Heal, Arcane, Shadow, Poison, Slime, Storm, Steel, Blood, Ghost, Dust, Magenta };
const Palette& palette(Tone t);

// How the outermost band is drawn: a translucent halo (light that fades into the
// ground) or an opaque dark rim (a burst with an edge, like an outline).
enum class Edge { Halo, Rim, Both };

class Field {
public:
    Field(int w, int h) : w_(w), h_(h), v_(static_cast<size_t>(w * h), 0.f) {}
    int width() const { return w_; }
    int height() const { return h_; }
    float at(int x, int y) const { return (x >= 0 && y >= 0 && x < w_ && y < h_) ? v_[static_cast<size_t>(y * w_ + x)] : 0.f; }
    void add(int x, int y, float v) { if (x >= 0 && y >= 0 && x < w_ && y < h_) v_[static_cast<size_t>(y * w_ + x)] += v; }
    void put(int x, int y, float v) { if (x >= 0 && y >= 0 && x < w_ && y < h_) v_[static_cast<size_t>(y * w_ + x)] = v; }

    // A soft round light: `peak` at the centre, nothing at the radii.
    Field& blob(float cx, float cy, float rx, float ry, float peak);
    // The rim of an ellipse, `width` pixels across its middle.
    Field& ring(float cx, float cy, float rx, float ry, float width, float peak);
    // Part of an ellipse's rim from angle a0 to a1 (radians, y down), thickest in the
    // middle and tapering to points: a slash, a wave front, a wind trail.
    Field& crescent(float cx, float cy, float rx, float ry, float a0, float a1, float width, float peak, float headBias = 0.5f);
    // A straight stroke that tapers from w0 to w1 and fades from p0 to p1.
    Field& stroke(float x0, float y0, float x1, float y1, float w0, float w1, float p0, float p1);
    // `n` thin rays from r0 to r1 about the centre, starting at angle `rot`.
    Field& rays(float cx, float cy, int n, float r0, float r1, float width, float peak, float rot, float ryScale = 1.f);
    // A four-pointed flare, long arms along the axes.
    Field& flare(float cx, float cy, float arm, float width, float peak);
    // Multiplies by smooth noise: bands get ragged, clouds get lumps.
    Field& grain(float scale, float amount, std::uint32_t seed, float ox = 0, float oy = 0);
    Field& scale(float k);
    // Nothing outside the box, so the stored rectangle holds the whole picture.
    Field& clip(Box b);

private:
    int w_, h_;
    std::vector<float> v_;
};

// Bands the field into the palette over the canvas (source-over).
void render(Canvas& c, const Field& f, const Palette& p, Edge edge, float cut = 0.08f);

// Small four-point twinkles of the palette's bright colours, scattered over an ellipse.
void twinkles(Canvas& c, const Palette& p, float cx, float cy, float rx, float ry, int n, std::uint32_t seed, Box clip);

// A shard of ice, glass or stone: a sharp polygon from base toward the tip, lit on the
// left side, dark on the right, with an ink outline drawn by the caller.
void shard(Canvas& c, float bx, float by, float tx, float ty, float halfWidth, Hue h, int base = 3);

// A lump of rock or earth flying off an impact.
void pebble(Canvas& c, float cx, float cy, float r, Hue h, std::uint32_t seed);

// Everything the painter drew outside the box is dropped.
void keepInside(Canvas& c, Box b);

// The box minus a margin on every side (room for outlines and halos).
Box inset(Box b, int m);

}  // namespace artgen::fx
