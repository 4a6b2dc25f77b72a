#pragma once
#include <cstddef>
#include <vector>

namespace artgen {

struct Pt { float x, y; };

// A coverage bitmap the painters build shapes in before painting them with a ramp.
class Mask {
public:
    Mask(int w, int h) : w_(w), h_(h), bits_(static_cast<std::size_t>(w * h), 0) {}
    int width() const { return w_; }
    int height() const { return h_; }
    bool get(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_ && bits_[static_cast<std::size_t>(y * w_ + x)]; }
    void set(int x, int y, bool on = true) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) bits_[static_cast<std::size_t>(y * w_ + x)] = on;
    }
    bool empty() const;

    Mask& rect(int x, int y, int w, int h, bool on = true);
    // Pixel centres inside the ellipse of centre (cx, cy) and radii (rx, ry).
    Mask& ellipse(float cx, float cy, float rx, float ry, bool on = true);
    Mask& polygon(const std::vector<Pt>& pts, bool on = true);
    // A stroke of the given width with round ends.
    Mask& line(float x0, float y0, float x1, float y1, float width, bool on = true);
    Mask& unite(const Mask& o);
    Mask& subtract(const Mask& o);
    Mask& intersect(const Mask& o);
    Mask shifted(int dx, int dy) const;
    Mask mirroredX() const;

private:
    int w_, h_;
    std::vector<unsigned char> bits_;
};

}  // namespace artgen
