/*
 * Measures polygons and decides whether a point list can serve as one convex shape. The checks
 * build on each other: the vertex count comes before any geometry, and the signed area supplies
 * the winding that each corner's turn is then compared with. The first failed check ends the call,
 * so why receives a single reason and is left untouched on success.
 */
#include "engine/physics/ConvexPolygon.h"

#include <cmath>

namespace engine {

float polygonSignedArea2(const std::vector<Point>& pts) {
    double a = 0;
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point& p = pts[i];
        const Point& q = pts[(i + 1) % n];
        // Shoelace term, summed in double because large products can nearly cancel. For (0,0),
        // (4,0), (4,3) the terms are 0, 12 and 0: twice the area of 6. An empty list gives 0.
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(a);
}

bool isValidConvexPolygon(const std::vector<Point>& pts, std::string* why, int maxVertices,
                          float minEdge, float minArea) {
    auto refuse = [&](const char* text) {
        if (why) *why = text;
        return false;
    };
    const int n = static_cast<int>(pts.size());
    if (n < 3) return refuse("fewer than 3 vertices");
    if (n > maxVertices) return refuse("more vertices than allowed");
    // Must come first: NaN makes every comparison below false, so such a polygon would pass them
    // all.
    for (const Point& p : pts)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return refuse("a vertex is not a number");
    for (int i = 0; i < n; ++i) {
        const Point& p = pts[i];
        const Point& q = pts[(i + 1) % n];
        if (std::hypot(q.x - p.x, q.y - p.y) < minEdge) return refuse("an edge is too short");
    }
    const float area2 = polygonSignedArea2(pts);
    if (std::fabs(area2) * 0.5f < minArea) return refuse("the area is too small");
    const double sign = area2 > 0 ? 1.0 : -1.0;
    // Every corner turns the same way. A straight corner is let through (the
    // physics engine drops that vertex), as long as three real corners remain.
    int corners = 0;
    for (int i = 0; i < n; ++i) {
        const Point& a = pts[i];
        const Point& b = pts[(i + 1) % n];
        const Point& c = pts[(i + 2) % n];
        double cross = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - b.y) -
                       (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - b.x);
        double len = std::hypot(b.x - a.x, b.y - a.y) * std::hypot(c.x - b.x, c.y - b.y);
        // Cross over len is the sine of the turn, so the tolerance means the same angle at any
        // polygon size.
        if (std::fabs(cross) <= 1e-6 * len) continue;
        if (cross * sign < 0) return refuse("the polygon is not convex");
        ++corners;
    }
    if (corners < 3) return refuse("the polygon has fewer than 3 corners");
    // All corners turning one way can still wind twice around (a star); the
    // total turn of a simple convex polygon is exactly one revolution.
    double turn = 0;
    for (int i = 0; i < n; ++i) {
        const Point& a = pts[i];
        const Point& b = pts[(i + 1) % n];
        const Point& c = pts[(i + 2) % n];
        double a1 = std::atan2(b.y - a.y, b.x - a.x);
        double a2 = std::atan2(c.y - b.y, c.x - b.x);
        // Headings jump at 180 degrees: from 170 to -170 gives -340, which wraps to the real turn
        // of 20.
        double d = a2 - a1;
        while (d > M_PI) d -= 2 * M_PI;
        while (d < -M_PI) d += 2 * M_PI;
        turn += d;
    }
    // A five-pointed star turns 5 times 144, or 720 degrees, and is refused; either winding
    // passes.
    if (std::fabs(std::fabs(turn) - 2 * M_PI) > 1e-3) return refuse("the polygon crosses itself");
    return true;
}

}  // namespace engine
