#include "tools/artgen/RaceBackdrops.h"

#include <cmath>

#include "tools/artgen/Mask.h"
#include "tools/artgen/Noise.h"

// What stands behind each of Rerir I's five courses. The game lays these over its own sky
// gradient, so everything here is scenery on a transparent sky: the far shapes are drawn
// in few flat steps of colour, the way the tiles are, and each course has a land of its
// own — meadow clouds, crystal spires, volcanoes, a storm over ruins, a moonlit range.
namespace artgen {
namespace {

// A ridge line across the picture: its height at each column from a few octaves of noise.
void ridge(Canvas& c, float base, float height, float scale, std::uint32_t seed, Rgba body, Rgba lip) {
    const int W = c.width(), H = c.height();
    for (int x = 0; x < W; ++x) {
        float n = valueNoise(static_cast<float>(x), 0, scale, seed) * 0.7f +
                  valueNoise(static_cast<float>(x), 7, scale / 3, seed + 1) * 0.3f;
        int top = static_cast<int>(base - n * height);
        for (int y = std::max(0, top); y < H; ++y) c.set(x, y, y == top ? lip : body);
    }
}

// A cloud of a few overlapping puffs, lit from above, with a flat underside.
void cloud(Canvas& c, float cx, float cy, float w, Rgba lit, Rgba shade, std::uint32_t seed) {
    Mask m(c.width(), c.height());
    Dice d(seed);
    const int puffs = 3 + d.range(0, 2);
    for (int k = 0; k < puffs; ++k) {
        float px = cx - w / 2 + w * (k + 0.5f) / puffs, r = w / puffs * (0.7f + d.unit() * 0.5f);
        m.ellipse(px, cy - r * 0.4f, r, r * 0.8f);
    }
    // Flat underneath, as clouds on a calm day are.
    for (int y = 0; y < static_cast<int>(cy) + 2; ++y)
        for (int x = 0; x < c.width(); ++x)
            if (m.get(x, y)) c.set(x, y, m.get(x, y - 3) ? lit : shade);
}

void stars(Canvas& c, int count, float maxY, std::uint32_t seed, Rgba col) {
    Dice d(seed);
    for (int k = 0; k < count; ++k) {
        int x = d.range(0, c.width() - 1), y = d.range(0, static_cast<int>(maxY));
        c.set(x, y, withAlpha(col, d.chance(0.3f) ? 255 : 150));
        if (d.chance(0.12f)) { c.set(x - 1, y, withAlpha(col, 110)); c.set(x + 1, y, withAlpha(col, 110)); c.set(x, y - 1, withAlpha(col, 110)); c.set(x, y + 1, withAlpha(col, 110)); }
    }
}

void meadow(Canvas& c) {  // 1: light sky blue to white
    Dice d(seedOf("race1"));
    for (int k = 0; k < 7; ++k)
        cloud(c, d.range(20, c.width() - 20), d.range(30, 150), d.range(50, 110), hex(0xffffff), hex(0xd4e6f4), d.next());
    ridge(c, 250, 50, 90, 11, hex(0x9cc7a4), hex(0xb8dcbc));
    ridge(c, 290, 40, 60, 12, hex(0x6fa86f), hex(0x8cc48a));
}

void spires(Canvas& c) {  // 2: violet to black
    const int W = c.width(), H = c.height();
    stars(c, 80, 160, seedOf("race2"), hex(0xffe8ff));
    Dice d(seedOf("race2 spires"));
    for (int k = 0; k < 14; ++k) {
        float x = d.range(0, W), h = d.range(60, 190), w = d.range(10, 26);
        Mask m(W, H);
        m.polygon({{x - w / 2, static_cast<float>(H)}, {x, H - h}, {x + w / 2, static_cast<float>(H)}});
        for (int y = 0; y < H; ++y)
            for (int xx = 0; xx < W; ++xx)
                if (m.get(xx, y)) c.set(xx, y, xx < x ? hex(0x6a3a8c) : hex(0x3e2058));
        for (int y = static_cast<int>(H - h) + 2; y < H; y += 9) c.set(static_cast<int>(x), y, hex(0xe8b8ff));
    }
    ridge(c, 300, 25, 50, 21, hex(0x1c0c28), hex(0x3a1c50));
}

void volcanoes(Canvas& c) {  // 3: crimson to black
    const int W = c.width(), H = c.height();
    for (int k = 0; k < 2; ++k) {
        float cx = k ? W * 0.72f : W * 0.25f, top = k ? 140.f : 110.f, half = k ? 150.f : 190.f;
        Mask m(W, H);
        m.polygon({{cx - half, static_cast<float>(H)}, {cx - 18, top}, {cx + 18, top}, {cx + half, static_cast<float>(H)}});
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (m.get(x, y)) c.set(x, y, (x < cx) ? hex(0x3a0c14) : hex(0x240810));
        // Lava running down from the crater, and its glow.
        Dice d(static_cast<std::uint32_t>(31 + k));
        for (int r = 0; r < 3; ++r) {
            float x = cx + d.range(-12, 12);
            for (int y = static_cast<int>(top); y < H; ++y) {
                x += (d.unit() - 0.5f) * 2.2f;
                c.set(static_cast<int>(x), y, y % 3 ? hex(0xff7a20) : hex(0xffc040));
                if (y - top > 40 + r * 30) break;
            }
        }
        for (int x = static_cast<int>(cx - 16); x <= cx + 16; ++x) c.set(x, static_cast<int>(top), hex(0xffb040));
    }
    Dice e(seedOf("race3 embers"));
    for (int k = 0; k < 60; ++k) c.set(e.range(0, W - 1), e.range(0, 200), e.chance(0.5f) ? hex(0xffa040) : hex(0xff6020, 180));
    ridge(c, 305, 20, 40, 32, hex(0x120408), hex(0x5a1010));
}

void storm(Canvas& c) {  // 4: slate grey to dark navy
    const int W = c.width(), H = c.height();
    Dice d(seedOf("race4"));
    for (int k = 0; k < 9; ++k)
        cloud(c, d.range(0, W), d.range(10, 90), d.range(80, 150), hex(0x5a6474), hex(0x3c4458), d.next());
    // A bolt from the clouds.
    float x = W * 0.62f;
    for (int y = 70; y < 230; ++y) {
        if (y % 12 == 0) x += d.range(-6, 6);
        c.set(static_cast<int>(x), y, hex(0xf4f8ff));
        c.set(static_cast<int>(x) + 1, y, hex(0xa8c0ff, 160));
    }
    // Ruined towers on the horizon, gaps in their battlements.
    for (int k = 0; k < 5; ++k) {
        int tx = 30 + k * 95 + d.range(-10, 10), tw = d.range(18, 30), th = d.range(50, 110);
        c.fillRect(tx, H - 40 - th, tw, th + 40, hex(0x1e2438));
        for (int b = 0; b < tw; b += 6) if (d.chance(0.6f)) c.fillRect(tx + b, H - 44 - th, 3, 4, hex(0x1e2438));
        c.fillRect(tx + tw / 2 - 1, H - 20 - th, 3, 5, hex(0xffd870));  // one lit window
    }
    ridge(c, 300, 18, 45, 41, hex(0x10142a), hex(0x283050));
}

void moonlit(Canvas& c) {  // 5: navy to black
    const int W = c.width(), H = c.height();
    stars(c, 160, 220, seedOf("race5"), hex(0xf0f4ff));
    Mask moon(W, H), bite(W, H);
    moon.ellipse(W * 0.78f, 60, 22, 22);
    bite.ellipse(W * 0.78f + 9, 54, 19, 19);
    moon.subtract(bite);
    c.paint(moon, ramp(Hue::Holy), {3, true, false});
    ridge(c, 250, 90, 70, 51, hex(0x2c3670), hex(0x5a64a0));
    // Snow on the far peaks' tops.
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y)
            if (c.at(x, y) == hex(0x5a64a0)) { c.set(x, y + 1, hex(0xc8d0f0)); c.set(x, y + 2, hex(0x8890c0)); break; }
    ridge(c, 300, 30, 40, 52, hex(0x080a1c), hex(0x20284c));
}

}  // namespace

void paintRaceBackdrop(Canvas& c, int course) {
    switch (course) {
        case 2: spires(c); break;
        case 3: volcanoes(c); break;
        case 4: storm(c); break;
        case 5: moonlit(c); break;
        default: meadow(c); break;
    }
}

}  // namespace artgen
