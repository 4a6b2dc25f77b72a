#pragma once
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/artgen/Canvas.h"

// What the monster painters share: the figure's place and motion in one frame, and the
// small strokes (eyes, glows, leaning) that every creature is built from.
namespace artgen::monster {

constexpr float kTau = 6.2831853f;

struct Fig {
    Canvas& c;
    float x0, y0, w, h;   // the figure at rest: its left, top, width and height
    float breath = 0;     // 0 at rest .. 1 drawn in: the idle loops swell and rise with it
    float sway = 0;       // -1 .. 1, a second beat of the loop for things that swing
    float act = 0;        // 0 .. 1 .. 0 over an attack or a cast
    float t = 0;          // progress through the group, 0 .. 1
    bool right = false;   // moving right: faces and leans that way
    float room = 0;       // spare columns on each side that the frame's box allows
    float rise = 0;       // spare rows above the figure that the frame's box allows
    std::string group;
    int step = 1;
    float cx() const { return x0 + w / 2; }
    float bottom() const { return y0 + h; }
    Mask mask() const { return Mask(c.width(), c.height()); }
    // How far the figure rises and widens at the present breath.
    float lift() const { return breath * std::min(2.f, rise); }
    float swell() const { return breath * std::min(2.f, room); }
};

inline int ix(float v) { return static_cast<int>(std::floor(v)); }

// Two eyes of `size` pixels, `gap` apart about x, each with a catch-light.
inline void eyes(Canvas& c, float x, float y, float gap, Rgba col, bool shine = true, int size = 1) {
    for (int k = -1; k <= 1; k += 2) {
        int ex = ix(x + k * gap / 2 - (size - 1) / 2.f), ey = ix(y);
        c.fillRect(ex, ey, size, size + (size > 1 ? 0 : 1), col);
        if (shine) c.set(ex, ey, ramp(Hue::White)[4]);
    }
}

// Paints a soft light behind what is already drawn (after the outline, so the glow
// gets no ink rim): strongest at the centre, fading out at the radii.
inline void glowBehind(Canvas& c, float cx, float cy, float rx, float ry, Rgba col, int alpha) {
    for (int y = ix(cy - ry) - 1; y <= ix(cy + ry) + 1; ++y)
        for (int x = ix(cx - rx) - 1; x <= ix(cx + rx) + 1; ++x) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry, d = dx * dx + dy * dy;
            if (d >= 1 || !c.inside(x, y)) continue;
            // Banded rather than smooth, to stay in the pixel style.
            int a = alpha * (d < 0.3f ? 3 : d < 0.65f ? 2 : 1) / 3;
            Rgba under = withAlpha(col, a), top = c.at(x, y);
            c.set(x, y, over(under, top));
        }
}

// Bends what is drawn inside `box` toward the right: each row moves by up to `amount`
// columns, most at the top, none at the bottom row, as a body leans into its stride.
inline void leanRight(Canvas& c, Box box, float amount) {
    for (int y = box.y; y < box.y + box.h; ++y) {
        int d = static_cast<int>(std::lround(amount * (box.y + box.h - 1 - y) / std::max(1, box.h - 1)));
        if (d <= 0) continue;
        for (int x = box.x + box.w - 1; x >= box.x; --x) c.set(x, y, x - d >= box.x ? c.at(x - d, y) : Rgba{});
    }
}

// A few bright pixels that twinkle with the frame.
inline void sparkles(Canvas& c, float cx, float cy, float rx, float ry, int n, unsigned seed, Rgba col) {
    for (int k = 0; k < n; ++k) {
        float a = (seed % 97) * 0.37f + k * 2.39996f, r = 0.55f + 0.45f * std::sin(a * 3.1f + seed);
        int x = ix(cx + std::cos(a) * rx * r), y = ix(cy + std::sin(a) * ry * r);
        c.set(x, y, col);
        if (k % 2 == 0) { c.blend(x - 1, y, withAlpha(col, 120)); c.blend(x + 1, y, withAlpha(col, 120)); c.blend(x, y - 1, withAlpha(col, 120)); c.blend(x, y + 1, withAlpha(col, 120)); }
    }
}

// Creature painters, by family of body.
void slime(Fig& f, const std::string& kind);
void bat(Fig& f);
void spider(Fig& f, bool widow);
void floatingEye(Fig& f);
void skullFlyer(Fig& f);
void frostElemental(Fig& f);
void golem(Fig& f);
void ghost(Fig& f);
void muncher(Fig& f);
void imp(Fig& f, bool mage);
void orc(Fig& f, const std::string& kind);
void skeleton(Fig& f, const std::string& kind);
void zuro(Fig& f);
void dovuz(Fig& f);
void krystal(Fig& f);
void rasteslime(Fig& f);
// Lights laid behind a boss once its outline is drawn.
void aura(Fig& f, const std::string& sheet);

}  // namespace artgen::monster
