/*
 * An 8-bit colour with straight alpha and the small arithmetic for building, mixing and
 * compositing it.
 */
#pragma once
#include <algorithm>
#include <cstdint>

namespace artgen {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr Rgba() = default;
    constexpr Rgba(int r_, int g_, int b_, int a_ = 255)
        : r(static_cast<std::uint8_t>(r_)), g(static_cast<std::uint8_t>(g_)),
          b(static_cast<std::uint8_t>(b_)), a(static_cast<std::uint8_t>(a_)) {}
    bool operator==(const Rgba&) const = default;
    bool transparent() const { return a == 0; }
};

constexpr Rgba hex(std::uint32_t rgb, int a = 255) {
    return Rgba(static_cast<int>((rgb >> 16) & 0xff), static_cast<int>((rgb >> 8) & 0xff),
                static_cast<int>(rgb & 0xff), a);
}

// Adding 0.5 rounds to nearest, so 0 and 255 at t = 0.5 give 128. Keep t within 0..1, since the
// Rgba constructor narrows without clamping.
inline Rgba mix(Rgba x, Rgba y, float t) {
    auto l = [t](int p, int q) { return static_cast<int>(p + (q - p) * t + 0.5f); };
    return Rgba(l(x.r, y.r), l(x.g, y.g), l(x.b, y.b), l(x.a, y.a));
}

inline Rgba withAlpha(Rgba c, int a) { return Rgba(c.r, c.g, c.b, std::clamp(a, 0, 255)); }

// Source-over compositing of straight-alpha colours.
inline Rgba over(Rgba dst, Rgba src) {
    // These exits also keep oa above zero for the division below. Alpha 128 over alpha 128 goes
    // the long way and gives 192.
    if (src.a == 255 || dst.a == 0) return src;
    if (src.a == 0) return dst;
    float sa = src.a / 255.f, da = dst.a / 255.f;
    float oa = sa + da * (1 - sa);
    auto ch = [&](int s, int d) { return static_cast<int>((s * sa + d * da * (1 - sa)) / oa + 0.5f); };
    return Rgba(ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), static_cast<int>(oa * 255 + 0.5f));
}

}  // namespace artgen
