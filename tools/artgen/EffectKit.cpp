/*
 * Light is gathered as floating-point brightness in a grid, cut by thresholds into a few palette
 * colours and blended onto a canvas. The grid's shape methods add to what is already there, so
 * overlapping lights sum to a hotter band. Order matters: noise, scaling and clipping change only
 * the brightness present when they run, so they follow the shapes and precede rendering. Shards,
 * pebbles and twinkles skip the grid and draw straight on the canvas.
 */
#include "tools/artgen/EffectKit.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Noise.h"

namespace artgen::fx {
namespace {

Palette make(std::uint32_t halo, std::uint32_t rim, std::uint32_t deep, std::uint32_t body, std::uint32_t light,
             std::uint32_t bright, std::uint32_t core) {
    return {{hex(halo), hex(rim), hex(deep), hex(body), hex(light), hex(bright), hex(core)}};
}

[[maybe_unused]] float smooth01(float v) {
    v = std::clamp(v, 0.f, 1.f);
    return v * v * (3 - 2 * v);
}

// Loops over the pixels of a rectangle that lie inside the field.
template <class Fn>
void span(const Field& f, float x0, float y0, float x1, float y1, Fn fn) {
    // Rounding outward and then clamping gives inclusive bounds: in a field 64 wide, x from -3.2
    // to 4.1 visits columns 0 to 5. A shape wholly off the field leaves the first bound past the
    // last, so nothing is visited.
    int a = std::max(0, static_cast<int>(std::floor(x0))), b = std::min(f.width() - 1, static_cast<int>(std::ceil(x1)));
    int c = std::max(0, static_cast<int>(std::floor(y0))), d = std::min(f.height() - 1, static_cast<int>(std::ceil(y1)));
    for (int y = c; y <= d; ++y)
        for (int x = a; x <= b; ++x) fn(x, y, x + 0.5f, y + 0.5f);
}

}  // namespace

// The tone is used directly as a row index, so the rows must stay in the enum's order. The table
// is built on the first call and lives until the program ends, so the reference may be kept.
const Palette& palette(Tone t) {
    static const std::array<Palette, 15> table = {
        make(0xff8a2a, 0x5a1410, 0xa8281c, 0xe2582a, 0xf5a030, 0xfbe05a, 0xfffbe0),  // fire
        make(0x5e5250, 0x2a1c1c, 0x4e3a34, 0x7a5a48, 0xa8845e, 0xe0b46a, 0xfff0c0),  // ember
        make(0x8cd8f8, 0x1a3470, 0x3470b8, 0x64a8e4, 0xa4dcf8, 0xd8f6ff, 0xffffff),  // ice
        make(0xffe890, 0x7a4a0c, 0xc08a1c, 0xecbc3c, 0xf8de76, 0xfff4b8, 0xffffff),  // holy
        make(0x9af070, 0x184e22, 0x348e38, 0x5ec44e, 0x9ce66c, 0xdcffb0, 0xffffff),  // heal
        make(0xc890ff, 0x34185e, 0x6432a8, 0x9858dc, 0xc896f6, 0xeed8ff, 0xffffff),  // arcane
        make(0x8a5aa8, 0x120a1c, 0x2a1840, 0x4a2c6a, 0x76489c, 0xb48ed6, 0xf0e0ff),  // shadow
        make(0xb8e860, 0x24340e, 0x46661a, 0x749c2a, 0xa6ce40, 0xdaf080, 0xf8ffd0),  // poison
        make(0x90f070, 0x124818, 0x28862c, 0x4abe40, 0x84de5e, 0xc6f8a0, 0xf4fff0),  // slime
        make(0x7ac8ff, 0x162c78, 0x365cc8, 0x6ca4f4, 0xa6d6ff, 0xe0f4ff, 0xffffff),  // storm
        make(0xc8dcf0, 0x283248, 0x56667e, 0x8ea0bc, 0xc2d2e6, 0xe8f0fa, 0xffffff),  // steel
        make(0xff6050, 0x34060e, 0x74121e, 0xac2828, 0xde4e3e, 0xff9a70, 0xffe8d0),  // blood
        make(0xa8f0e8, 0x284654, 0x467684, 0x76aeb6, 0xa6dad6, 0xd8f8f0, 0xffffff),  // ghost
        make(0xc8b090, 0x46362a, 0x745c46, 0xa28664, 0xc4a884, 0xe2ceae, 0xf4ecd8),  // dust
        make(0xff80e0, 0x520e44, 0x942884, 0xcc46b4, 0xee7ed6, 0xffc0f0, 0xffffff),  // magenta
    };
    return table[static_cast<size_t>(t)];
}

Field& Field::blob(float cx, float cy, float rx, float ry, float peak) {
    if (rx <= 0 || ry <= 0) return *this;
    span(*this, cx - rx, cy - ry, cx + rx, cy + ry, [&](int x, int y, float px, float py) {
        float dx = (px - cx) / rx, dy = (py - cy) / ry, d = dx * dx + dy * dy;
        // d is the squared distance in radii, so halfway out it is 0.25 and the light is 0.75 *
        // 0.75 = 0.56 of the peak.
        if (d < 1) add(x, y, peak * (1 - d) * (1 - d));
    });
    return *this;
}

Field& Field::ring(float cx, float cy, float rx, float ry, float width, float peak) {
    if (rx <= 0 || ry <= 0 || width <= 0) return *this;
    float pad = width;
    span(*this, cx - rx - pad, cy - ry - pad, cx + rx + pad, cy + ry + pad, [&](int x, int y, float px, float py) {
        float dx = (px - cx) / rx, dy = (py - cy) / ry;
        float rho = std::sqrt(dx * dx + dy * dy);
        // Distance in pixels across the rim, measured along the local radius.
        float r = rho > 1e-4f ? std::sqrt((dx * rx) * (dx * rx) + (dy * ry) * (dy * ry)) / rho : rx;
        // A gap in radii times the ellipse's pixel radius in this direction gives pixels. With
        // both radii 30 and width 3, a pixel 1 outside the rim has d = 1 / 1.5 = 0.67 and gets 1 -
        // 0.44 = 0.56 of the peak.
        float d = std::fabs(rho - 1) * r / (width / 2);
        if (d < 1) add(x, y, peak * (1 - d * d));
    });
    return *this;
}

Field& Field::crescent(float cx, float cy, float rx, float ry, float a0, float a1, float width, float peak, float headBias) {
    if (rx <= 0 || ry <= 0 || width <= 0 || a1 == a0) return *this;
    if (a1 < a0) std::swap(a0, a1);
    // A bias of 0 or 1 would make the logarithm below infinite or zero, hence the clamp.
    headBias = std::clamp(headBias, 0.05f, 0.95f);
    // Chosen so that headBias to this power is 0.5, where the sine profile peaks: 0.78 gives about
    // 2.79 and puts the thickest point 78% of the way from a0 to a1.
    float gamma = std::log(0.5f) / std::log(headBias);
    float pad = width;
    span(*this, cx - rx - pad, cy - ry - pad, cx + rx + pad, cy + ry + pad, [&](int x, int y, float px, float py) {
        float dx = (px - cx) / rx, dy = (py - cy) / ry;
        float rho = std::sqrt(dx * dx + dy * dy);
        if (rho < 1e-4f) return;
        // atan2 answers within -pi to pi, while the arc may start anywhere, so whole turns are
        // added or removed until the angle lies in the turn that begins at a0. Only then can it be
        // compared with a1.
        float th = std::atan2(dy, dx);
        while (th < a0) th += 2 * kPi;
        while (th > a0 + 2 * kPi) th -= 2 * kPi;
        if (th > a1) return;
        float u = (th - a0) / (a1 - a0);
        float prof = std::sin(kPi * std::pow(u, gamma));
        float w = width * std::max(0.f, prof);
        if (w < 0.3f) return;
        float r = std::sqrt((dx * rx) * (dx * rx) + (dy * ry) * (dy * ry)) / rho;
        float d = std::fabs(rho - 1) * r / (w / 2);
        if (d < 1) add(x, y, peak * (1 - d * d) * (0.35f + 0.65f * prof));
    });
    return *this;
}

Field& Field::stroke(float x0, float y0, float x1, float y1, float w0, float w1, float p0, float p1) {
    float r = std::max(w0, w1) / 2 + 1;
    float ddx = x1 - x0, ddy = y1 - y0, len2 = ddx * ddx + ddy * ddy;
    span(*this, std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r,
         [&](int x, int y, float px, float py) {
             // Clamping t to 0..1 rounds the ends off, and a stroke of no length becomes a dot
             // with the width and peak of its start.
             float t = len2 > 0 ? std::clamp(((px - x0) * ddx + (py - y0) * ddy) / len2, 0.f, 1.f) : 0.f;
             float ex = x0 + t * ddx - px, ey = y0 + t * ddy - py;
             float w = (w0 + (w1 - w0) * t) / 2;
             if (w <= 0.05f) return;
             float d2 = (ex * ex + ey * ey) / (w * w);
             if (d2 < 1) add(x, y, (p0 + (p1 - p0) * t) * (1 - d2));
         });
    return *this;
}

Field& Field::rays(float cx, float cy, int n, float r0, float r1, float width, float peak, float rot, float ryScale) {
    for (int i = 0; i < n; ++i) {
        float a = rot + i * 2 * kPi / static_cast<float>(n);
        float ca = std::cos(a), sa = std::sin(a) * ryScale;
        stroke(cx + ca * r0, cy + sa * r0, cx + ca * r1, cy + sa * r1, width, 0.f, peak, peak * 0.3f);
    }
    return *this;
}

Field& Field::flare(float cx, float cy, float arm, float width, float peak) {
    for (int k = 0; k < 4; ++k) {
        float a = k * kPi / 2;
        stroke(cx, cy, cx + std::cos(a) * arm, cy + std::sin(a) * arm, width, 0.f, peak, peak * 0.2f);
    }
    // The four arms all start at full peak on the centre, so their light adds up there: with the
    // blob's 0.6, a pixel centred on it gets 4.6 times the peak.
    return blob(cx, cy, width * 1.2f, width * 1.2f, peak * 0.6f);
}

Field& Field::grain(float scale, float amount, std::uint32_t seed, float ox, float oy) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float& v = v_[static_cast<size_t>(y * w_ + x)];
            if (v <= 0) continue;
            float n = valueNoise(x + ox, y + oy, scale, seed);
            // Noise of 0.5 leaves the value as it was; with amount 0.3, noise 0 multiplies by 0.7
            // and noise 1 by 1.3.
            v *= (1 - amount) + amount * 2 * n;
        }
    return *this;
}

Field& Field::scale(float k) {
    for (float& v : v_) v *= k;
    return *this;
}

Field& Field::clip(Box b) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (x < b.x || y < b.y || x >= b.x + b.w || y >= b.y + b.h) v_[static_cast<size_t>(y * w_ + x)] = 0;
    return *this;
}

void render(Canvas& c, const Field& f, const Palette& p, Edge edge, float cut) {
    // Edge::Both spends two bands on the outside, a translucent halo and then the dark rim, so its
    // inner colours move one band inward: 0.4 gives p.c[2] there but p.c[3] for the other two
    // edges, and the core colour needs 1.05 rather than 0.86.
    const float t1 = 0.18f, t2 = 0.32f, t3 = 0.5f, t4 = 0.68f, t5 = 0.86f;
    for (int y = 0; y < std::min(c.height(), f.height()); ++y)
        for (int x = 0; x < std::min(c.width(), f.width()); ++x) {
            float v = f.at(x, y);
            if (v < cut) continue;
            Rgba col;
            if (v < t1) {
                if (edge == Edge::Rim) col = p.c[1];
                else col = withAlpha(p.c[0], 96);
            } else if (v < t2) {
                col = edge == Edge::Halo ? withAlpha(p.c[3], 200) : (edge == Edge::Both ? p.c[1] : p.c[2]);
            } else if (v < t3) {
                col = edge == Edge::Both ? p.c[2] : p.c[3];
            } else if (v < t4) {
                col = edge == Edge::Both ? p.c[3] : p.c[4];
            } else if (v < t5) {
                col = edge == Edge::Both ? p.c[4] : p.c[5];
            } else {
                col = v < 1.05f && edge == Edge::Both ? p.c[5] : p.c[6];
            }
            c.blend(x, y, col);
        }
}

void twinkles(Canvas& c, const Palette& p, float cx, float cy, float rx, float ry, int n, std::uint32_t seed, Box clip) {
    Dice d(seed);
    auto inBox = [&](int x, int y) { return x >= clip.x && y >= clip.y && x < clip.x + clip.w && y < clip.y + clip.h; };
    for (int i = 0; i < n; ++i) {
        // The square root spreads the points evenly over the ellipse; a plain random radius would
        // crowd them at the centre. Both draws happen before the box test, so changing the clip
        // drops points without moving the others.
        float a = d.unit() * 2 * kPi, r = std::sqrt(d.unit());
        int x = static_cast<int>(cx + std::cos(a) * rx * r), y = static_cast<int>(cy + std::sin(a) * ry * r);
        bool big = i % 3 == 0;
        if (!inBox(x, y)) continue;
        c.set(x, y, p.c[6]);
        if (big) {
            const int ox[4] = {1, -1, 0, 0}, oy[4] = {0, 0, 1, -1};
            for (int k = 0; k < 4; ++k)
                if (inBox(x + ox[k], y + oy[k])) c.blend(x + ox[k], y + oy[k], withAlpha(p.c[5], 200));
        }
    }
}

void shard(Canvas& c, float bx, float by, float tx, float ty, float hw, Hue h, int base) {
    float dx = tx - bx, dy = ty - by, len = std::sqrt(dx * dx + dy * dy);
    if (len < 1) return;
    float nx = -dy / len, ny = dx / len;
    float mx = bx + dx * 0.35f, my = by + dy * 0.35f;
    Mask left(c.width(), c.height()), right(c.width(), c.height());
    left.polygon({{bx, by}, {mx + nx * hw, my + ny * hw}, {tx, ty}});
    right.polygon({{bx, by}, {tx, ty}, {mx - nx * hw, my - ny * hw}});
    const Ramp& r = ramp(h);
    // Light comes from the top-left: the face turned toward it is the bright one.
    bool leftLit = nx * -0.7f + ny * -0.7f > 0;
    c.fill(leftLit ? left : right, r[base + 1]);
    c.fill(leftLit ? right : left, r[base - 1]);
    Mask ridge(c.width(), c.height());
    ridge.line(bx + dx * 0.15f, by + dy * 0.15f, tx - dx * 0.1f, ty - dy * 0.1f, 1.f);
    c.fill(ridge, r[4]);
}

void pebble(Canvas& c, float cx, float cy, float r, Hue h, std::uint32_t seed) {
    Mask m(c.width(), c.height());
    Dice d(seed);
    m.ellipse(cx, cy, r, r * (0.7f + 0.3f * d.unit()));
    m.ellipse(cx + (d.unit() - 0.5f) * r, cy - r * 0.3f, r * 0.7f, r * 0.6f);
    c.paint(m, ramp(h), {2, true, false, 0.15f, seed});
}

void keepInside(Canvas& c, Box b) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (x < b.x || y < b.y || x >= b.x + b.w || y >= b.y + b.h) c.set(x, y, Rgba{});
}

// Sizes stop at 1, so a box smaller than its two margins does not turn negative: 5 wide with a
// margin of 3 gives 1, not -1.
Box inset(Box b, int m) { return {b.x + m, b.y + m, std::max(1, b.w - 2 * m), std::max(1, b.h - 2 * m)}; }

}  // namespace artgen::fx
