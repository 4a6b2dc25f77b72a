/*
 * Rasterises shapes into a bitmap and combines bitmaps pixel by pixel. Drawing and combining
 * change the mask in place and return it, so calls chain and their order matters; passing false
 * for on carves a shape out instead. Writes go through set, which drops pixels outside the bitmap,
 * so shapes may hang over the edges.
 */
#include "tools/artgen/Mask.h"

#include <algorithm>
#include <cmath>

namespace artgen {

bool Mask::empty() const {
    return std::none_of(bits_.begin(), bits_.end(), [](unsigned char b) { return b != 0; });
}

Mask& Mask::rect(int x, int y, int w, int h, bool on) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) set(i, j, on);
    return *this;
}

Mask& Mask::ellipse(float cx, float cy, float rx, float ry, bool on) {
    // A flat or negative radius draws nothing, which also keeps the divisions below off zero.
    if (rx <= 0 || ry <= 0) return *this;
    int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) set(x, y, on);
        }
    return *this;
}

Mask& Mask::polygon(const std::vector<Pt>& pts, bool on) {
    if (pts.size() < 3) return *this;
    float miny = pts[0].y, maxy = pts[0].y;
    for (auto& p : pts) { miny = std::min(miny, p.y); maxy = std::max(maxy, p.y); }
    for (int y = static_cast<int>(std::floor(miny)); y <= static_cast<int>(std::ceil(maxy)); ++y) {
        float sy = y + 0.5f;
        std::vector<float> xs;
        for (size_t i = 0; i < pts.size(); ++i) {
            Pt a = pts[i], b = pts[(i + 1) % pts.size()];
            // Half-open test: a corner shared by two edges that run on through the row counts
            // once, so crossings pair up. Level edges never pass it, so the division is by a
            // nonzero height.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        // Fills between crossings in pairs, so overlapping parts of an outline cancel out.
        // Crossings at 2.0 and 5.0 fill columns 2 to 4, whose centres are 2.5 to 4.5.
        for (size_t k = 0; k + 1 < xs.size(); k += 2)
            for (int x = static_cast<int>(std::ceil(xs[k] - 0.5f)); x + 0.5f < xs[k + 1] + 1e-4f; ++x) set(x, y, on);
    }
    return *this;
}

Mask& Mask::line(float x0, float y0, float x1, float y1, float width, bool on) {
    float r = width / 2;
    int bx0 = static_cast<int>(std::floor(std::min(x0, x1) - r)), bx1 = static_cast<int>(std::ceil(std::max(x0, x1) + r));
    int by0 = static_cast<int>(std::floor(std::min(y0, y1) - r)), by1 = static_cast<int>(std::ceil(std::max(y0, y1) + r));
    float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int y = by0; y <= by1; ++y)
        for (int x = bx0; x <= bx1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // Clamping t to the segment is what rounds the ends; a zero-length line becomes a dot.
            float t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.f, 1.f) : 0.f;
            float ex = x0 + t * dx - px, ey = y0 + t * dy - py;
            // With width 1, a level line at y = 3.5 fills row 3 alone, while one at y = 3 fills
            // rows 2 and 3, both 0.5 away.
            if (ex * ex + ey * ey <= r * r + 0.01f) set(x, y, on);
        }
    return *this;
}

Mask& Mask::unite(const Mask& o) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (o.get(x, y)) set(x, y);
    return *this;
}

Mask& Mask::subtract(const Mask& o) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (o.get(x, y)) set(x, y, false);
    return *this;
}

// Pixels beyond the edges of o read as clear, so a smaller o also erases what lies outside it.
Mask& Mask::intersect(const Mask& o) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (!o.get(x, y)) set(x, y, false);
    return *this;
}

// Pixels pushed over an edge are lost; shifting back does not restore them.
Mask Mask::shifted(int dx, int dy) const {
    Mask m(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (get(x, y)) m.set(x + dx, y + dy);
    return m;
}

Mask Mask::mirroredX() const {
    Mask m(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (get(x, y)) m.set(w_ - 1 - x, y);
    return m;
}

}  // namespace artgen
