#pragma once
// The black under an offscreen frame, cleared only where something needs it: a
// floor's tiles cover nearly all of the window, and clearing all of it first is a
// whole extra pass over a frame larger than the cache. Each row keeps the one span
// of its pixels that is already drawn or cleared; a draw that blends clears what it
// reaches outside that span first, a draw that covers opaquely only widens it, and
// the end of the frame clears what nothing reached. Pixel for pixel the frame is
// what clearing first and drawing after gives.
//
//   FrameClear clear;
//   clear.begin(pixels, pitch, width, height);   // nothing is cleared yet
//   clear.prepare(y, x0, x1);                     // before blending over [x0, x1) of row y
//   clear.cover(y, x0, x1);                       // [x0, x1) of row y is written opaque
//   clear.finish();                               // the rest goes black: the frame is whole
#include <cstdint>
#include <vector>

namespace engine {

class FrameClear {
public:
    static constexpr std::uint32_t kBlack = 0xFF000000u;

    void begin(std::uint32_t* pixels, int pitch, int width, int height);
    // Row y's pixels [x0, x1) are about to be blended over or drawn by anything
    // that does not cover them opaquely: those never drawn this frame go black.
    void prepare(int y, int x0, int x1) {
        Span& s = rows_[static_cast<std::size_t>(y)];
        if (x0 >= s.a && x1 <= s.b) return;
        widen(y, x0, x1, true);
    }
    void prepare(int x0, int y0, int x1, int y1);
    // Row y's pixels [x0, x1) are (or will be before anything reads them) written
    // opaque: nothing under them needs clearing.
    void cover(int y, int x0, int x1) {
        Span& s = rows_[static_cast<std::size_t>(y)];
        if (x0 >= s.a && x1 <= s.b) return;
        widen(y, x0, x1, false);
    }
    void finish();
    bool active() const { return pixels_ != nullptr; }

private:
    struct Span {
        int a = 0, b = 0;  // drawn or cleared: [a, b); empty when a == b
    };
    void widen(int y, int x0, int x1, bool blended);
    void fill(int y, int x0, int x1);

    std::uint32_t* pixels_ = nullptr;
    int pitch_ = 0, width_ = 0, height_ = 0;
    std::vector<Span> rows_;
};

}  // namespace engine
