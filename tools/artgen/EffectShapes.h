#pragma once
#include <cstdint>

#include "tools/artgen/EffectKit.h"
#include "tools/artgen/FrameJob.h"

// Shapes that several effects share: a frame's geometry, flames, sword trails,
// explosions, ground impacts. The effect painters compose them per sheet.
namespace artgen::fx {

// One frame of an effect: its stored box, the centre and half sizes inside it (a pixel
// of room kept for the rim), and where it is in its run.
struct Shot {
    Canvas& c;
    Box box;
    float cx, cy, rx, ry;
    float t;        // 0 at the run's first frame, 1 at its last
    int step, steps;
    std::uint32_t seed;
    Field field() const { return Field(c.width(), c.height()); }
    float top() const { return static_cast<float>(box.y) + 1; }
    float bottom() const { return static_cast<float>(box.y + box.h) - 1; }
    float left() const { return static_cast<float>(box.x) + 1; }
    float right() const { return static_cast<float>(box.x + box.w) - 1; }
};

Shot shotOf(Canvas& c, const FrameJob& job);

// A rounded flame tongue rising from (x, base): blobs that shrink and lean as they
// climb, so the top is a soft point rather than a spike.
void tongue(Field& f, float x, float base, float w, float h, float sway, float peak);

// A sword trail on a circle about (cx, cy) of radius r, swept from angle `from` to `to`
// (radians, y down); at progress s in 0..1 the blade's head is s of the way and the
// trail behind it is `trail` of the sweep long.
void sweep(Field& f, float cx, float cy, float r, float ry, float from, float to, float s, float trail, float width, float peak);

// A fireball going off at progress s: white flash, rolling fire, then smoke and embers.
void explosion(Shot& s, float k, std::uint32_t seed);

// Cracks running out from a point over the ground, drawn in dark earth.
void cracks(Canvas& c, float cx, float cy, float rx, float ry, int n, float reach, std::uint32_t seed, Box clip);

// Shards and rocks paint onto their own layer, get their ink outline, and land on top.
void inked(Canvas& c, const Canvas& layer, Rgba ink, float tint = 0.3f);

// The painters of each family of effect sheets; false when the sheet is not theirs.
bool paintSkillEffect(Canvas& c, const FrameJob& job);
bool paintWorldEffect(Canvas& c, const FrameJob& job);

}  // namespace artgen::fx
