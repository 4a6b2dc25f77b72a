#include <algorithm>
#include <cmath>
#include <functional>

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

// Like wrapNoise, but the lattice along the tile's edges reads the same along every
// edge and both ways: a tile turned by quarter turns or mirrored still meets its
// neighbours at its edges. The ground that turned tiles show (grass, earth) uses it.
float turnableNoise(int x, int y, int cells, std::uint32_t seed) {
    float fx = static_cast<float>(x) * cells / T, fy = static_cast<float>(y) * cells / T;
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx); ty = ty * ty * (3 - 2 * ty);
    auto n = [&](int a, int b) {
        a = ((a % cells) + cells) % cells;
        b = ((b % cells) + cells) % cells;
        if (a == 0 || b == 0) {
            int k = a == 0 ? b : a;
            return noise01(std::min(k, cells - k), 0, seed + 101);
        }
        return noise01(a, b, seed);
    };
    float a = n(ix, iy), b = n(ix + 1, iy), c = n(ix, iy + 1), d = n(ix + 1, iy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

Rgba textureAt(int x, int y, Hue h, std::uint32_t seed, int cells, float contrast, bool turnable) {
    const Ramp& r = ramp(h);
    float n = (turnable ? turnableNoise(x, y, cells, seed) : wrapNoise(x, y, cells, seed)) * 0.7f + noise01(x, y, seed + 1) * 0.3f;
    n = 0.5f + (n - 0.5f) * contrast;
    return r[n < 0.3f ? 1 : (n > 0.72f ? 3 : 2)];
}

void textured(Canvas& c, Hue h, std::uint32_t seed, int cells = 8, float contrast = 1.f, bool turnable = false) {
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) c.set(x, y, textureAt(x, y, h, seed, cells, contrast, turnable));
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

Rgba grassAt(int x, int y) { return textureAt(x, y, Hue::Grass, kGrassSeed, 8, 1.f, true); }
Rgba dirtAt(int x, int y) { return textureAt(x, y, Hue::Dirt, kDirtSeed, 8, 1.2f, true); }

void grass(Canvas& c, std::uint32_t seed, int density) {
    textured(c, Hue::Grass, kGrassSeed, 8, 1.f, true);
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

// Banks: where grass meets water or earth. Every bank has the same profile, measured
// from the grass side: grass, then two rows of the bank's darker edge, a dark lip, and
// three rows of shadow cast on the water or earth. The bank line wavers a little along
// the tile but starts and ends at the same depth, the same both ways, so banks meet
// whichever way their tiles are turned. The corner tile (24) rounds two banks into one.
constexpr float kPi = 3.14159265f;
constexpr float kBankDepth = 8, kFillet = 20;

float bankLine(float along) {
    float u = along / T;
    return kBankDepth + 1.5f * std::sin(kPi * u) * (0.5f + 0.5f * std::sin(3 * kPi * u));
}

enum class BankBand { Grass, Edge, Lip, Shade1, Shade2, Shade3, Ground };

// Which band a pixel lies in, by its distance past the bank line (negative: grass side).
BankBand bandOf(float past) {
    if (past < -2) return BankBand::Grass;
    if (past < 0) return BankBand::Edge;
    if (past < 1) return BankBand::Lip;
    if (past < 2) return BankBand::Shade1;
    if (past < 3) return BankBand::Shade2;
    if (past < 4) return BankBand::Shade3;
    return BankBand::Ground;
}

float shadeOf(BankBand b) { return b == BankBand::Shade1 ? 0.42f : b == BankBand::Shade2 ? 0.26f : b == BankBand::Shade3 ? 0.12f : 0.f; }
constexpr Rgba kBankShadow = hex(0x0c1020);

// The bank's edge in two rows, the same however the tile is turned.
Rgba edgeAt(float past) { return past < -1 ? mix(ramp(Hue::Grass)[1], ramp(Hue::Forest)[2], 0.5f) : ramp(Hue::Forest)[1]; }
Rgba lipColour() { return ramp(Hue::Forest)[0]; }

enum class Ground { Water, Earth };
Rgba groundAt(int x, int y, Ground g) { return g == Ground::Water ? waterAt(x, y, Hue::DeepWater) : dirtAt(x, y); }

// Blades of grass scattered over the grass band, none on the bank's edge.
void blades(Canvas& c, const std::function<bool(int, int)>& isGrass, std::uint32_t seed, int n) {
    Dice d(seed);
    for (int i = 0; i < n; ++i) {
        int x = d.range(0, T - 1), y = d.range(1, T - 2);
        if (!isGrass(x, y) || !isGrass(x, y + 1)) continue;
        c.set(x, y, ramp(Hue::Leaf)[4]);
        c.set(x, y + 1, ramp(Hue::Grass)[1]);
    }
}

// An edge tile: the grass on one side (0 north, 1 south, 2 west, 3 east), the ground beyond.
void bank(Canvas& c, int side, Ground g, std::uint32_t seed) {
    auto past = [&](int x, int y) {
        float px = x + 0.5f, py = y + 0.5f;
        float d = side == 0 ? py : side == 1 ? T - py : side == 2 ? px : T - px;
        float along = side < 2 ? px : py;
        return d - bankLine(along);
    };
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            BankBand b = bandOf(past(x, y));
            Rgba col;
            switch (b) {
            case BankBand::Grass: col = grassAt(x, y); break;
            case BankBand::Edge: col = edgeAt(past(x, y)); break;
            case BankBand::Lip: col = lipColour(); break;
            case BankBand::Ground: col = groundAt(x, y, g); break;
            default: col = mix(groundAt(x, y, g), kBankShadow, shadeOf(b)); break;
            }
            c.set(x, y, col);
        }
    blades(c, [&](int x, int y) { return bandOf(past(x, y)) == BankBand::Grass; }, seed, 14);
}

// The corner tile (24), drawn for the corner where a bank on the left (the edge tile
// under it) meets a bank along the bottom: it adds the bottom bank and rounds the inner
// corner between the two, and leaves clear what the edge tile under it already shows.
// Turned by quarter turns it serves the other three corners. Its top four rows stay
// clear (the frame stores only the lower 28), which the left bank there allows.
void cornerOverlay(Canvas& c, std::uint32_t seed) {
    auto dLeft = [](float px, float py) { return px - bankLine(py); };
    auto dBottom = [](float px, float py) { return (T - py) - bankLine(px); };
    auto rounded = [&](float px, float py) {
        float l = dLeft(px, py), b = dBottom(px, py);
        if (l < kFillet && b < kFillet) return kFillet - std::hypot(kFillet - l, kFillet - b);
        return std::min(l, b);
    };
    for (int y = 4; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float r = rounded(px, py);
            BankBand want = bandOf(r), under = bandOf(dLeft(px, py));
            // The grass is all drawn again, so the corner shows one piece of ground.
            if (want == under && want != BankBand::Grass) continue;
            switch (want) {
            case BankBand::Grass: c.set(x, y, grassAt(x, y)); break;
            case BankBand::Edge: c.set(x, y, edgeAt(r)); break;
            case BankBand::Lip: c.set(x, y, lipColour()); break;
            case BankBand::Ground: break;
            default: {
                // Shadow over what the tile below shows: only the darkness it lacks.
                float a = shadeOf(want), has = shadeOf(under);
                float add = 1 - (1 - a) / (1 - has);
                c.set(x, y, withAlpha(kBankShadow, static_cast<int>(add * 255 + 0.5f)));
                break;
            }
            }
        }
    blades(c, [&](int x, int y) { return y >= 4 && bandOf(rounded(x + 0.5f, y + 0.5f)) == BankBand::Grass; }, seed, 16);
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
    case 5: textured(c, Hue::Dirt, kDirtSeed, 8, 1.2f, true); break;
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
    case 20: bank(c, 1, Ground::Earth, s); break;  // earth to the north, the grass bank below it
    case 21: bank(c, 0, Ground::Earth, s); break;
    case 22: { grass(c, s, 10); Mask m(T, T); m.ellipse(11, 15, 9, 8).ellipse(21, 14, 9, 9).ellipse(16, 21, 12, 8); c.paint(m, ramp(Hue::Forest), {2, true, true, 0.2f, 22}); c.outline(); break; }
    case 23: water(c, Hue::DeepWater, s); break;
    case 24: cornerOverlay(c, s); break;
    case 25: case 26: case 27: case 28: bank(c, tile - 25, Ground::Water, s); break;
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
