#include <algorithm>
#include <cmath>

#include "game/data/FrameRoles.h"
#include "tools/artgen/FrameJob.h"
#include "tools/artgen/Noise.h"

namespace artgen {
namespace {

constexpr int T = 32;

// Value noise that wraps every 32 pixels, so tiles repeat without seams.
float wrapNoise(int x, int y, int cells, std::uint32_t seed) {
    float fx = static_cast<float>(x) * cells / T, fy = static_cast<float>(y) * cells / T;
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx); ty = ty * ty * (3 - 2 * ty);
    auto n = [&](int a, int b) { return noise01(((a % cells) + cells) % cells, ((b % cells) + cells) % cells, seed); };
    float a = n(ix, iy), b = n(ix + 1, iy), c = n(ix, iy + 1), d = n(ix + 1, iy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

void textured(Canvas& c, Hue h, std::uint32_t seed, int cells = 8, float contrast = 1.f) {
    const Ramp& r = ramp(h);
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            float n = wrapNoise(x, y, cells, seed) * 0.7f + noise01(x, y, seed + 1) * 0.3f;
            n = 0.5f + (n - 0.5f) * contrast;
            c.set(x, y, r[n < 0.3f ? 1 : (n > 0.72f ? 3 : 2)]);
        }
}

void flagstones(Canvas& c, Hue h, std::uint32_t seed, int size) {
    textured(c, h, seed, 8, 0.8f);
    const Ramp& r = ramp(h);
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            int ox = (y / size) % 2 ? size / 2 : 0;
            int lx = (x + ox) % size, ly = y % size;
            if (lx == 0 || ly == 0) c.set(x, y, r[0]);
            else if (lx == 1 || ly == 1) c.set(x, y, r[3]);
        }
}

void bricks(Canvas& c, Hue h, std::uint32_t seed) {
    textured(c, h, seed, 4, 0.7f);
    const Ramp& r = ramp(h);
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            int row = y / 8, ox = row % 2 ? 8 : 0;
            int lx = (x + ox) % 16, ly = y % 8;
            if (ly == 7 || lx == 15) c.set(x, y, r[0]);
            else if (ly == 0 || lx == 0) c.set(x, y, r[3]);
        }
}

void crack(Canvas& c, Hue h, std::uint32_t seed) {
    Dice d(seed);
    int x = d.range(8, 24), y = 0;
    while (y < T) { c.set(x, y, ramp(h)[0]); c.set(x + 1, y, ramp(h)[1]); y += 1; if (d.chance(0.4f)) x += d.range(-1, 1); }
}

// Every grass tile shares one ground texture so that grass joins grass without a seam;
// only the blades and flowers on top differ.
constexpr std::uint32_t kGrassSeed = 17 * 7919u, kWaterSeed = 23 * 7919u, kDirtSeed = 5 * 7919u;

void grass(Canvas& c, std::uint32_t seed, int density) {
    textured(c, Hue::Grass, kGrassSeed, 8, 1.f);
    Dice d(seed);
    for (int i = 0; i < density; ++i) {
        int x = d.range(0, T - 1), y = d.range(1, T - 1);
        c.set(x, y, ramp(Hue::Leaf)[4]);
        c.set(x, (y + 1) % T, ramp(Hue::Grass)[1]);
    }
}

// Open water: slow swells and thin crests, one pattern for every water tile, wrapping
// every tile so that a pond of any size shows no joins.
Rgba waterAt(int x, int y, Hue h) {
    const Ramp& r = ramp(h);
    float n = wrapNoise(x, y, 4, kWaterSeed) * 0.75f + wrapNoise(x + 5, y * 2, 8, kWaterSeed + 3) * 0.25f;
    float crest = wrapNoise(x, y * 2, 4, kWaterSeed + 7);
    if (crest > 0.5f && crest < 0.54f && n > 0.45f) return ramp(Hue::Ice)[3];
    return r[n > 0.62f ? 3 : (n < 0.36f ? 1 : 2)];
}

void water(Canvas& c, Hue h, std::uint32_t) {
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) c.set(x, y, waterAt(x, y, h));
}

// Grass meeting the dirt floor along its north or south side: the dirt is the dirt
// floor's own, the grass line wavers with a one-tile period and hangs a dark fringe.
void grassEdge(Canvas& c, std::uint32_t seed, bool north) {
    grass(c, seed, 20);
    Canvas dirt(T, T);
    textured(dirt, Hue::Dirt, kDirtSeed, 8, 1.2f);
    for (int x = 0; x < T; ++x) {
        int depth = 6 + static_cast<int>(wrapNoise(x, 0, 4, north ? 31 : 32) * 5);
        for (int k = 0; k < depth; ++k) {
            int y = north ? k : T - 1 - k;
            c.set(x, y, dirt.at(x, y));
        }
        int lip = north ? depth : T - 1 - depth;
        c.set(x, lip, ramp(Hue::Forest)[north ? 1 : 3]);
        if (north && x % 3 == 0) c.set(x, lip - 1, ramp(Hue::Grass)[2]);  // blades over the edge
    }
}

void planks(Canvas& c, Hue h, std::uint32_t seed, bool vertical) {
    const Ramp& r = ramp(h);
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            int u = vertical ? x : y, v = vertical ? y : x;
            float grain = noise01(u / 2, v / 6, seed);
            Rgba col = r[grain > 0.7f ? 3 : (grain < 0.25f ? 1 : 2)];
            if (u % 8 == 7) col = r[0];
            if (u % 8 == 0) col = r[3];
            int joint = ((u / 8) * 11) % 32;
            if (v == joint) col = r[0];
            c.set(x, y, col);
        }
}

// A shore along one side (0 north, 1 south, 2 west, 3 east): the grass of the grass
// tiles, a lip of wet sand, a band of shallows, then the open deep water the pond's
// middle tiles show. The shore line wavers with a period of one tile, so banks in a row
// continue into one another.
void bank(Canvas& c, int side) {
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            int d = side == 0 ? y : side == 1 ? T - 1 - y : side == 2 ? x : T - 1 - x;
            int along = side < 2 ? x : y;
            int wob = static_cast<int>(wrapNoise(along, 0, 4, 77) * 4);
            Rgba grassPx = c.at(x, y);  // painted as grass before
            if (d < 6 + wob) c.set(x, y, grassPx);
            else if (d == 6 + wob) c.set(x, y, ramp(Hue::Forest)[1]);
            else if (d < 9 + wob) c.set(x, y, ramp(Hue::Sand)[d == 7 + wob ? 3 : 2]);
            else if (d == 9 + wob) c.set(x, y, ramp(Hue::Ice)[4]);
            else if (d < 14 + wob) c.set(x, y, waterAt(x, y, Hue::Water));
            else c.set(x, y, waterAt(x, y, Hue::DeepWater));
        }
}

void object(Canvas& c, int kind) {
    Mask m(T, T);
    switch (kind) {
    case 33: {  // crate
        m.rect(5, 7, 22, 22);
        c.paint(m, ramp(Hue::Wood), {2, true, true});
        Mask x(T, T); x.line(7, 9, 24, 26, 2).line(24, 9, 7, 26, 2); x.rect(5, 7, 22, 2).rect(5, 27, 22, 2);
        c.paint(x, ramp(Hue::DarkWood), {2, true, false});
        break;
    }
    case 34: {  // fence
        for (int px : {3, 15, 27}) m.rect(px, 8, 3, 22);
        m.rect(0, 12, T, 3).rect(0, 21, T, 3);
        c.paint(m, ramp(Hue::Wood), {2, true, false});
        break;
    }
    case 36: {  // torch on a bracket
        Mask s(T, T); s.rect(14, 14, 4, 12);
        c.paint(s, ramp(Hue::DarkWood));
        Mask f(T, T); f.ellipse(16, 11, 4, 6);
        c.paint(f, ramp(Hue::Orange), {3, true, false});
        Mask f2(T, T); f2.ellipse(16, 12, 2, 3.5f);
        c.paint(f2, ramp(Hue::Yellow), {4, false, false});
        break;
    }
    case 37: {  // barrel
        m.ellipse(16, 18, 10, 12);
        m.rect(0, 0, T, 7, false).rect(0, 29, T, 3, false);
        c.paint(m, ramp(Hue::Wood), {2, true, true});
        for (int y : {10, 24}) for (int x = 6; x < 27; ++x) if (m.get(x, y)) c.set(x, y, ramp(Hue::Iron)[2]);
        Mask top(T, T); top.ellipse(16, 8, 8, 2.5f);
        c.paint(top, ramp(Hue::DarkWood), {3, false, false});
        break;
    }
    case 38: {  // bones
        m.line(6, 22, 20, 14, 2.2f).ellipse(6, 22, 2, 2).ellipse(20, 14, 2, 2);
        m.line(12, 26, 26, 24, 2).ellipse(26, 24, 2, 2).ellipse(12, 26, 2, 2);
        m.ellipse(22, 8, 4.5f, 4);
        c.paint(m, ramp(Hue::Bone), {3, true, false});
        c.set(21, 8, kInk); c.set(24, 8, kInk);
        break;
    }
    case 39: {  // rubble
        Dice d(39);
        for (int i = 0; i < 7; ++i) m.ellipse(static_cast<float>(d.range(6, 26)), static_cast<float>(d.range(10, 26)), static_cast<float>(d.range(2, 5)), static_cast<float>(d.range(2, 4)));
        c.paint(m, ramp(Hue::Stone), {2, true, true, 0.2f, 39});
        break;
    }
    case 42: {  // rune stone
        m.polygon({{9, 29}, {10, 6}, {16, 2}, {22, 6}, {23, 29}});
        c.paint(m, ramp(Hue::DarkStone), {2, true, true, 0.2f, 42});
        Mask r(T, T); r.line(16, 8, 16, 22, 1.2f).line(12, 12, 20, 18, 1.2f).line(20, 12, 12, 18, 1.2f);
        c.fill(r, ramp(Hue::Teal)[4]);
        break;
    }
    }
    c.outline();
}

void stairs(Canvas& c, bool down) {
    flagstones(c, Hue::Stone, 40, 16);
    for (int k = 0; k < 5; ++k) {
        int y0 = 4 + k * 5;
        Hue h = down ? Hue::DarkStone : Hue::Stone;
        int lv = down ? 3 - k * 3 / 4 : 1 + k * 3 / 4;
        c.fillRect(4, y0, 24, 5, ramp(h)[std::max(0, std::min(4, lv))]);
        c.fillRect(4, y0 + 4, 24, 1, ramp(h)[0]);
    }
    c.fillRect(2, 2, 2, 28, ramp(Hue::Stone)[1]);
    c.fillRect(28, 2, 2, 28, ramp(Hue::Stone)[1]);
}

}  // namespace

void paintTileFrame(Canvas& c, const FrameJob& job) {
    int tile = job.role->step;
    std::uint32_t s = static_cast<std::uint32_t>(tile) * 7919u;
    switch (tile) {
    case 1: flagstones(c, Hue::Stone, s, 16); break;
    case 2: flagstones(c, Hue::Stone, s, 16); for (int y = 0; y < T; ++y) for (int x = 0; x < T; ++x) if (noise01(x, y, 3) > 0.6f) c.set(x, y, mix(c.at(x, y), ramp(Hue::Stone)[2], 0.7f)); break;
    case 3: flagstones(c, Hue::Stone, s, 16); crack(c, Hue::Stone, s); break;
    case 4: flagstones(c, Hue::Stone, s, 16);
        for (int y = 0; y < T; ++y) for (int x = 0; x < T; ++x) {
            // Moss grows in the middle of the stone and thins out before the edges, so a
            // mossy tile beside a clean one shows no cut-off patch.
            int edge = std::min(std::min(x, T - 1 - x), std::min(y, T - 1 - y));
            float need = 0.6f + (edge < 6 ? (6 - edge) * 0.06f : 0.f);
            if (wrapNoise(x, y, 4, 9) + noise01(x, y, 4) * 0.08f > need) c.set(x, y, ramp(Hue::Forest)[2 + (noise01(x, y, 2) > 0.6f)]);
        }
        break;
    case 5: textured(c, Hue::Dirt, s, 8, 1.2f); break;
    case 6: textured(c, Hue::Sand, s, 16, 0.8f); break;
    case 7: {
        textured(c, Hue::DarkStone, s, 4);
        Dice d(7);
        for (int gy = 0; gy < 4; ++gy) for (int gx = 0; gx < 4; ++gx) {
            Mask m(T, T); m.ellipse(gx * 8 + 4.f + (gy % 2) * 2 - 1, gy * 8 + 4.f, 3.6f, 3.3f);
            c.paint(m, ramp(Hue::Stone), {2, true, false, 0.1f, static_cast<std::uint32_t>(gx + gy * 4)});
        }
        break;
    }
    case 8: flagstones(c, Hue::DarkStone, s, 16); break;
    case 9: {
        // The top of the wall: capstones seen from above, a lit lip where it drops to the face.
        textured(c, Hue::DarkStone, s, 4, 0.6f);
        for (int y = 0; y < T - 4; ++y)
            for (int x = 0; x < T; ++x) {
                int ox = (y / 14) % 2 ? 8 : 0;
                if ((x + ox) % 16 == 0 || y % 14 == 0) c.set(x, y, ramp(Hue::DarkStone)[0]);
            }
        for (int x = 0; x < T; ++x) {
            c.set(x, T - 4, ramp(Hue::DarkStone)[0]);
            c.set(x, T - 3, ramp(Hue::Stone)[3]);
            c.set(x, T - 2, ramp(Hue::Stone)[2]);
            c.set(x, T - 1, ramp(Hue::DarkStone)[1]);
        }
        break;
    }
    case 10: bricks(c, Hue::Stone, s); break;
    case 11: bricks(c, Hue::Stone, s); crack(c, Hue::Stone, s); break;
    case 12: bricks(c, Hue::Stone, s); c.fillRect(0, 0, 6, T, ramp(Hue::DarkStone)[2]); c.fillRect(6, 0, 1, T, ramp(Hue::DarkStone)[0]); break;
    case 13: bricks(c, Hue::Stone, s); c.fillRect(26, 0, 6, T, ramp(Hue::DarkStone)[2]); c.fillRect(25, 0, 1, T, ramp(Hue::DarkStone)[0]); break;
    case 14: { flagstones(c, Hue::Stone, s, 16); Mask m(T, T); m.rect(9, 0, 14, T); c.paint(m, ramp(Hue::Silver), {2, true, true}); c.fillRect(7, 0, 18, 3, ramp(Hue::Stone)[3]); c.fillRect(7, 29, 18, 3, ramp(Hue::Stone)[1]); break; }
    case 15: { bricks(c, Hue::Stone, s); Mask m(T, T); m.ellipse(16, 18, 10, 12).rect(6, 18, 20, 14); c.fill(m, ramp(Hue::Shadow)[0]); break; }
    case 16: bricks(c, Hue::DarkStone, s); break;
    case 17: grass(c, s, 20); break;
    case 18: grass(c, s, 70); break;
    case 19: { grass(c, s, 20); Dice d(19); for (int i = 0; i < 6; ++i) { int x = d.range(2, 29), y = d.range(2, 29); Hue fl = i % 3 == 0 ? Hue::Yellow : (i % 3 == 1 ? Hue::Pink : Hue::White); c.set(x, y, ramp(fl)[4]); c.set(x - 1, y, ramp(fl)[2]); c.set(x + 1, y, ramp(fl)[2]); c.set(x, y - 1, ramp(fl)[2]); c.set(x, y + 1, ramp(fl)[2]); } break; }
    case 20: case 21: grassEdge(c, s, tile == 20); break;
    case 22: { grass(c, s, 10); Mask m(T, T); m.ellipse(11, 15, 9, 8).ellipse(21, 14, 9, 9).ellipse(16, 21, 12, 8); c.paint(m, ramp(Hue::Forest), {2, true, true, 0.2f, 22}); c.outline(); break; }
    case 23: water(c, Hue::DeepWater, s); break;
    case 24: water(c, Hue::Water, s); for (int y = 0; y < 4; ++y) for (int x = 0; x < T; ++x) c.set(x, y, Rgba{}); for (int x = 0; x < T; ++x) c.set(x, 4, ramp(Hue::Ice)[3]); break;
    case 25: case 26: case 27: case 28: grass(c, s, 12); bank(c, tile - 25); break;
    case 29: planks(c, Hue::Wood, s, false); break;
    case 30: planks(c, Hue::DarkWood, s, false); break;
    case 31: planks(c, Hue::Wood, s, true); c.fillRect(0, 0, T, 3, ramp(Hue::DarkWood)[1]); c.fillRect(0, 29, T, 3, ramp(Hue::DarkWood)[1]); break;
    case 32: planks(c, Hue::Wood, s, false); c.fillRect(0, 0, 3, T, ramp(Hue::DarkWood)[1]); c.fillRect(29, 0, 3, T, ramp(Hue::DarkWood)[1]); break;
    case 35: { textured(c, Hue::Red, s, 8, 0.5f); for (int k = 0; k < T; ++k) { c.set(k, 2, ramp(Hue::Gold)[3]); c.set(k, 29, ramp(Hue::Gold)[3]); } for (int k = 4; k < 28; k += 4) c.set(k, 16, ramp(Hue::Gold)[4]); break; }
    case 40: stairs(c, true); break;
    case 41: stairs(c, false); break;
    default: object(c, tile); break;
    }
}

}  // namespace artgen
