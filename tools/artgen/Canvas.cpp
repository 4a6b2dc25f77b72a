/*
 * Rasterises shapes and pictures into one row-major pixel buffer and shades masks through a colour
 * ramp. Shapes and blits go through blend, so paint builds up source-over and pixels outside the
 * canvas are dropped, while clear, crop and glaze write replacement values. outline and fade work
 * on whatever is already painted, so they must follow the drawing they are meant to affect.
 */
#include "tools/artgen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/artgen/Noise.h"

namespace artgen {

void Canvas::clear(Rgba c) { std::fill(px_.begin(), px_.end(), c); }

void Canvas::fill(const Mask& m, Rgba c) {
    for (int y = 0; y < std::min(h_, m.height()); ++y)
        for (int x = 0; x < std::min(w_, m.width()); ++x)
            if (m.get(x, y)) blend(x, y, c);
}

void Canvas::fillRect(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) blend(i, j, c);
}

// Bresenham's walk with dy kept negative, so one error term serves every slope and both endpoints
// are drawn. From (0,0) to (3,1) err starts at 2 and the pixels are (0,0), (1,0), (2,1), (3,1).
void Canvas::line(int x0, int y0, int x1, int y1, Rgba c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1, dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        blend(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

void Canvas::paint(const Mask& m, const Ramp& r, const Shade& s) {
    int bx0 = m.width(), by0 = m.height(), bx1 = -1, by1 = -1;
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x)
            if (m.get(x, y)) { bx0 = std::min(bx0, x); bx1 = std::max(bx1, x); by0 = std::min(by0, y); by1 = std::max(by1, y); }
    if (bx1 < 0) return;
    // The spans are at least 1, so a mask one pixel wide or high does not divide by zero in the
    // gradient.
    float bw = static_cast<float>(std::max(1, bx1 - bx0)), bh = static_cast<float>(std::max(1, by1 - by0));
    for (int y = by0; y <= by1; ++y)
        for (int x = bx0; x <= bx1; ++x) {
            if (!m.get(x, y)) continue;
            int lv = s.base;
            if (s.radial) {
                float dx = (x - (bx0 + bx1) / 2.f) / (bw / 2 + 0.5f), dy = (y - (by0 + by1) / 2.f) / (bh / 2 + 0.5f);
                float d = std::sqrt(dx * dx + dy * dy) + (noise01(x, y, s.seed + 11) - 0.5f) * 0.18f;
                // The level starts at base + 2 in the centre and drops as d grows: with base 2, d
                // = 0 gives 4 and d = 1 gives 4 - 3 = 1.
                lv = s.base + 2 - static_cast<int>(d * 3.2f);
            } else if (s.bevel) {
                bool up = !m.get(x, y - 1), left = !m.get(x - 1, y);
                bool down = !m.get(x, y + 1), right = !m.get(x + 1, y);
                // The lit test comes first, so a pixel open on both sides, as in a one-pixel
                // stroke, turns lighter and not darker.
                if (up || left) lv += (up && left) ? 2 : 1;
                else if (down || right) lv -= (down && right) ? 2 : 1;
            }
            if (s.gradient && !s.radial && bw + bh > 6) {
                float t = ((x - bx0) / bw + (y - by0) / bh) * 0.5f;
                if (t < 0.22f) lv += 1;
                else if (t > 0.72f) lv -= 1;
            }
            if (s.grain > 0) {
                // With grain 0.2, values under 0.1 darken by one level and values over 0.9 lighten
                // by one.
                float n = noise01(x, y, s.seed);
                if (n < s.grain * 0.5f) lv -= 1;
                else if (n > 1 - s.grain * 0.5f) lv += 1;
            }
            blend(x, y, r[lv]);
        }
}

void Canvas::glaze(const Mask& m, Rgba c) {
    for (int y = 0; y < std::min(h_, m.height()); ++y)
        for (int x = 0; x < std::min(w_, m.width()); ++x)
            if (m.get(x, y) && at(x, y).a > 0) {
                Rgba d = at(x, y);
                // The target colour carries the canvas pixel's own alpha, so the mix shifts the
                // colour without changing coverage.
                Rgba o = mix(d, Rgba(c.r, c.g, c.b, d.a), c.a / 255.f);
                set(x, y, o);
            }
}

void Canvas::outline(Rgba ink, float tint) {
    // Neighbours are read from the unchanged px_ while ink goes to a copy; written in place, fresh
    // ink would count as opaque and the line would spread.
    std::vector<Rgba> out = px_;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (at(x, y).a >= 128) continue;
            const int nx[4] = {1, -1, 0, 0}, ny[4] = {0, 0, 1, -1};
            for (int k = 0; k < 4; ++k) {
                Rgba n = at(x + nx[k], y + ny[k]);
                if (n.a >= 128) {
                    Rgba o = mix(ink, Rgba(n.r, n.g, n.b), tint);
                    out[static_cast<size_t>(y * w_ + x)] = over(at(x, y), o);
                    break;
                }
            }
        }
    px_.swap(out);
}

void Canvas::blit(const Canvas& src, int dx, int dy, bool flipX, bool flipY) {
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            Rgba c = src.at(flipX ? src.width() - 1 - x : x, flipY ? src.height() - 1 - y : y);
            if (c.a) blend(dx + x, dy + y, c);
        }
}

void Canvas::blitScaled(const Canvas& src, int dx, int dy, int scale) {
    for (int y = 0; y < src.height() * scale; ++y)
        for (int x = 0; x < src.width() * scale; ++x) {
            Rgba c = src.at(x / scale, y / scale);
            if (c.a) blend(dx + x, dy + y, c);
        }
}

Canvas Canvas::crop(int x, int y, int w, int h) const {
    Canvas c(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) c.set(i, j, at(x + i, y + j));
    return c;
}

Box Canvas::opaqueBounds() const {
    int x0 = w_, y0 = h_, x1 = -1, y1 = -1;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (at(x, y).a) { x0 = std::min(x0, x); x1 = std::max(x1, x); y0 = std::min(y0, y); y1 = std::max(y1, y); }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void Canvas::fade(float k) {
    // The product is truncated, so 255 at k = 0.5 becomes 127; the clamp keeps k above 1 from
    // wrapping round.
    for (auto& p : px_) p.a = static_cast<std::uint8_t>(std::clamp(p.a * k, 0.f, 255.f));
}

}  // namespace artgen
