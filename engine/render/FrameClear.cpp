#include "engine/render/FrameClear.h"

#include <algorithm>

namespace engine {

void FrameClear::begin(std::uint32_t* pixels, int pitch, int width, int height) {
    pixels_ = pixels;
    pitch_ = pitch;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    rows_.assign(static_cast<std::size_t>(height_), Span{});
}

void FrameClear::fill(int y, int x0, int x1) {
    if (x0 < x1) std::fill(pixels_ + static_cast<std::size_t>(y) * pitch_ + x0, pixels_ + static_cast<std::size_t>(y) * pitch_ + x1, kBlack);
}

void FrameClear::widen(int y, int x0, int x1, bool blended) {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width_);
    if (x0 >= x1) return;
    Span& s = rows_[static_cast<std::size_t>(y)];
    if (s.a == s.b) {
        if (blended) fill(y, x0, x1);
        s = {x0, x1};
        return;
    }
    // One span a row: what lies between the drawn span and the new one is cleared
    // now, so the two become one (tiles drawn in any order still cost no more than
    // the whole clear did).
    if (blended) {
        fill(y, x0, std::min(x1, s.a));
        fill(y, std::max(x0, s.b), x1);
    }
    fill(y, x1, s.a);
    fill(y, s.b, x0);
    s = {std::min(s.a, x0), std::max(s.b, x1)};
}

void FrameClear::prepare(int x0, int y0, int x1, int y1) {
    y0 = std::max(y0, 0);
    y1 = std::min(y1, height_);
    for (int y = y0; y < y1; ++y) prepare(y, x0, x1);
}

void FrameClear::finish() {
    if (!pixels_) return;
    for (int y = 0; y < height_; ++y) {
        const Span& s = rows_[static_cast<std::size_t>(y)];
        if (s.a == s.b) {
            fill(y, 0, width_);
        } else {
            fill(y, 0, s.a);
            fill(y, s.b, width_);
        }
    }
    pixels_ = nullptr;
}

}  // namespace engine
