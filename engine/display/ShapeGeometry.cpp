/*
 * Turns circles and rounded boxes into lists of points, and picks the number of segments from the
 * size on screen. The first point is not repeated at the end, so whoever strokes an outline must
 * close it.
 */
#include "engine/display/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::shape_geometry {

namespace {
constexpr float kPi = 3.14159265358979f;
}

int segmentsFor(float radiusPixels) {
    // About one segment per 3 pixels of circumference keeps edges smooth.
    int n = static_cast<int>(std::ceil(2 * kPi * radiusPixels / 3.f));
    // Radius 2 needs 5 segments and gets 12; radius 100 needs 210 and gets 160.
    return std::clamp(n, 12, 160);
}

// The determinant is negative for a mirrored transform, hence fabs. Scales of 2 and 8 average to
// sqrt(16) = 4.
float scaleOf(const Affine& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

std::vector<Point> circle(float cx, float cy, float r, int segments) {
    std::vector<Point> pts;
    pts.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        pts.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    return pts;
}

std::vector<Point> roundedRect(const Bounds& b, float radius, int segmentsPerCorner) {
    float w = b.xMax - b.xMin, h = b.yMax - b.yMin;
    float r = std::clamp(radius, 0.f, std::min(w, h) / 2);
    if (r <= 0 || segmentsPerCorner < 1)
        return {{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}};
    // Corner centres, clockwise on screen from the top-right, each with the angle
    // its arc starts at (y grows downwards).
    struct Corner {
        float cx, cy, start;
    };
    const Corner corners[4] = {{b.xMax - r, b.yMin + r, -kPi / 2},
                               {b.xMax - r, b.yMax - r, 0},
                               {b.xMin + r, b.yMax - r, kPi / 2},
                               {b.xMin + r, b.yMin + r, kPi}};
    std::vector<Point> pts;
    pts.reserve(static_cast<size_t>(4 * (segmentsPerCorner + 1)));
    for (const Corner& c : corners) {
        // Both ends of the arc are included, which makes segmentsPerCorner + 1 points; the
        // straight sides are the joins between one arc's last point and the next arc's first.
        for (int i = 0; i <= segmentsPerCorner; ++i) {
            float t = c.start + (kPi / 2) * static_cast<float>(i) / static_cast<float>(segmentsPerCorner);
            pts.push_back({c.cx + r * std::cos(t), c.cy + r * std::sin(t)});
        }
    }
    return pts;
}

}  // namespace engine::shape_geometry
