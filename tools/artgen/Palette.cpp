/*
 * Turns one base colour per hue into a five-shade ramp and serves the ramps from a table built on
 * first use. makeRamp takes the base to hue, saturation and value, adjusts each shade there, and
 * converts back. Lookups index the table directly by the enum's value, so the order of the entries
 * is part of the contract.
 */
#include "tools/artgen/Palette.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

struct Hsv { float h, s, v; };

Hsv toHsv(Rgba c) {
    float r = c.r / 255.f, g = c.g / 255.f, b = c.b / 255.f;
    float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    float h = 0;
    if (d > 1e-6f) {
        if (mx == r) h = 60 * std::fmod((g - b) / d, 6.f);
        else if (mx == g) h = 60 * ((b - r) / d + 2);
        else h = 60 * ((r - g) / d + 4);
    }
    // fmod keeps the sign, so reds leaning to blue come out negative and are wrapped into 0 to
    // 360. Greys keep hue 0 with saturation 0.
    if (h < 0) h += 360;
    return {h, mx <= 0 ? 0 : d / mx, mx};
}

Rgba fromHsv(Hsv x) {
    // Callers may pass a hue slightly below 0 or above 360 and overshooting saturation or value;
    // all are brought into range here.
    float h = std::fmod(x.h + 360.f, 360.f), s = std::clamp(x.s, 0.f, 1.f), v = std::clamp(x.v, 0.f, 1.f);
    float c = v * s, hp = h / 60, xx = c * (1 - std::fabs(std::fmod(hp, 2.f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    if (hp < 1) { r = c; g = xx; } else if (hp < 2) { r = xx; g = c; } else if (hp < 3) { g = c; b = xx; }
    else if (hp < 4) { g = xx; b = c; } else if (hp < 5) { r = xx; b = c; } else { r = c; b = xx; }
    return Rgba(static_cast<int>((r + m) * 255 + .5f), static_cast<int>((g + m) * 255 + .5f),
                static_cast<int>((b + m) * 255 + .5f));
}

// Moves a hue a little toward a target hue (degrees), the short way round.
float toward(float h, float target, float amount) {
    // Gives the signed turn from -180 up to 180. From hue 30 to 250 it is -140, so a shift of 22
    // goes down to 8 rather than up to 52.
    float d = std::fmod(target - h + 540.f, 360.f) - 180.f;
    return h + std::clamp(d, -amount, amount);
}

}  // namespace

Ramp makeRamp(Rgba base) {
    Hsv b = toHsv(base);
    Ramp r;
    // Index 2 has factors of 1 and no shift, so the middle shade is the base colour itself, give
    // or take rounding.
    const float vf[5] = {0.42f, 0.70f, 1.0f, 1.18f, 1.34f};
    const float sf[5] = {1.10f, 1.08f, 1.0f, 0.85f, 0.62f};
    const float shift[5] = {22, 10, 0, 8, 16};
    for (int i = 0; i < 5; ++i) {
        Hsv k = b;
        k.h = i < 2 ? toward(b.h, 250, shift[i]) : toward(b.h, 55, shift[i]);
        k.s = b.s * sf[i];
        k.v = b.v * vf[i];
        // Brightness above 1 would be clipped, so the excess is spent on paling the colour. A base
        // value of 0.9 reaches 1.206 in the last shade, which takes about 0.165 off its
        // saturation.
        if (i >= 3 && k.v > 1) { k.s -= (k.v - 1) * 0.8f; }
        r.c[static_cast<size_t>(i)] = fromHsv(k);
    }
    return r;
}

namespace {
struct Entry { const char* name; std::uint32_t base; };
// Entries must follow the order of Hue. The assertion below checks only the number of entries, so
// two swapped rows would compile and give both hues the wrong colour and name.
constexpr Entry kHues[] = {
    {"skin", 0xe0a47a}, {"skindark", 0x9a6444}, {"hairbrown", 0x6a4028}, {"hairblack", 0x2c2630},
    {"hairblond", 0xd6b050}, {"hairred", 0xa8442a},
    {"iron", 0x7c7e86}, {"steel", 0x8896a8}, {"silver", 0xb4bcc8}, {"gold", 0xd4a22a}, {"bronze", 0xa8703a},
    {"copper", 0xb86a44},
    {"red", 0xc23a32}, {"blood", 0x8a1c26}, {"fire", 0xe2582a}, {"orange", 0xe88a2e}, {"yellow", 0xe8cc40},
    {"ice", 0x8ccce8}, {"sky", 0x6aa8e0}, {"blue", 0x3c64c0}, {"navy", 0x283c78}, {"teal", 0x2c9a94},
    {"holy", 0xf0e0a0}, {"white", 0xd8dce4}, {"purple", 0x7a3c9a}, {"violet", 0xa05ad0}, {"black", 0x3a3444},
    {"shadow", 0x2a1e3a},
    {"bone", 0xd8ccaa}, {"wood", 0x9a6a3a}, {"darkwood", 0x5e3e26}, {"leather", 0x8c5a32}, {"darkleather", 0x4e3428},
    {"fur", 0xa88a6a}, {"burlap", 0xb09460}, {"linen", 0xd4c8a8}, {"silk", 0xc8a0d0},
    {"green", 0x4a9a44}, {"leaf", 0x74b040}, {"forest", 0x2e6238}, {"slime", 0x6cc850}, {"poison", 0x8ac83a},
    {"pink", 0xe07aa0}, {"rubber", 0x3c4a3c},
    {"stone", 0x8a8478}, {"darkstone", 0x4e4a50}, {"dirt", 0x7a5a3c}, {"sand", 0xd8c088}, {"grass", 0x5a9a3a},
    {"water", 0x3a86c8}, {"deepwater", 0x24508e}, {"lava", 0xe0461e}, {"crystal", 0xa070e0},
};
static_assert(sizeof(kHues) / sizeof(kHues[0]) == static_cast<size_t>(Hue::Count));
}  // namespace

// The returned reference stays valid for the rest of the program. Hue::Count is not a valid
// argument, as it lies one past the last entry.
const Ramp& ramp(Hue h) {
    static const auto table = [] {
        std::array<Ramp, static_cast<size_t>(Hue::Count)> t{};
        for (size_t i = 0; i < t.size(); ++i) t[i] = makeRamp(hex(kHues[i].base));
        return t;
    }();
    return table[static_cast<size_t>(h)];
}

const char* hueName(Hue h) { return kHues[static_cast<size_t>(h)].name; }

}  // namespace artgen
