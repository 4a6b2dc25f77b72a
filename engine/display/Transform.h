#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

struct Point {
    float x = 0, y = 0;
};

struct Bounds {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool contains(float x, float y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
    bool empty() const { return xMax < xMin || yMax < yMin; }
    // Grows to take in p (an empty box becomes the point).
    void include(Point p) {
        if (empty()) {
            *this = {p.x, p.y, p.x, p.y};
            return;
        }
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    static Bounds none() { return {0, 0, -1, -1}; }
};

// 2-D affine transform: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine fromTRS(float x, float y, float rotationDeg, float sx, float sy) {
        float r = rotationDeg * 3.14159265358979f / 180.f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
    }
    Affine operator*(const Affine& o) const {  // this applied after o
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned box around a box once it is mapped.
    Bounds mapBounds(const Bounds& r) const {
        Bounds out = Bounds::none();
        for (Point p : {Point{r.xMin, r.yMin}, Point{r.xMax, r.yMin}, Point{r.xMin, r.yMax}, Point{r.xMax, r.yMax}})
            out.include(apply(p));
        return out;
    }
    bool invert(Affine& out) const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return false;
        float id = 1.f / det;
        out = {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
        return true;
    }
};

}  // namespace engine
