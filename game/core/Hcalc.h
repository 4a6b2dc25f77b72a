#pragma once

namespace game {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// The game's 2-D vector helpers, in a number form and a point form.
struct HcalcOps {
    // The second point minus the first.
    Point sub(double x1, double y1, double x2, double y2) const { return {x2 - x1, y2 - y1}; }
    Point sub(const Point& a, const Point& b) const { return {b.x - a.x, b.y - a.y}; }
    double length(double x, double y) const;
    double length(const Point& v) const { return length(v.x, v.y); }
    // A zero-length vector normalizes to (0, 0) rather than to NaN, so a shot
    // fired from exactly the hero's position stands still instead of vanishing.
    Point normalize(double x, double y) const;
    Point normalize(const Point& v) const { return normalize(v.x, v.y); }
    Point scale(double x, double y, double s) const { return {x * s, y * s}; }
    Point scale(const Point& v, double s) const { return {v.x * s, v.y * s}; }
};

inline constexpr HcalcOps Hcalc{};

}  // namespace game
