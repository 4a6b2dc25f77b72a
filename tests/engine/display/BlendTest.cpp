// The software blit's "source over": every alpha, with and without a fade or a
// tint, against the plain per-channel formula, and a scaled image whose pixels
// share texels.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SoftwareBlit.h"

namespace {

using engine::blitAffine;

// Divides a * b by 255, rounded to the nearest, without a division, for a and b from 0 to 255. For
// 128 and 200: 25600 + 128 = 25728, 25728 >> 8 = 100, and (25728 + 100) >> 8 = 100, where the
// exact quotient is 100.39. A factor of 255 leaves the other unchanged.
std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
    std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// One pixel blended the long way.
std::uint32_t reference(std::uint32_t d, std::uint32_t s, std::uint32_t mr, std::uint32_t mg, std::uint32_t mb,
                        std::uint32_t ma) {
    // The fade scales the texel's alpha first, and that product alone picks the branch. Both early
    // returns give what the sums below would give, since mul255 by 0 is 0 and by 255 changes
    // nothing.
    std::uint32_t sa = mul255(s >> 24, ma);
    if (sa == 0) return d;
    std::uint32_t sr = mul255((s >> 16) & 0xFF, mr), sg = mul255((s >> 8) & 0xFF, mg), sb = mul255(s & 0xFF, mb);
    if (sa == 255) return 0xFF000000u | (sr << 16) | (sg << 8) | sb;
    std::uint32_t ia = 255 - sa;
    std::uint32_t dr = mul255(sr, sa) + mul255((d >> 16) & 0xFF, ia);
    std::uint32_t dg = mul255(sg, sa) + mul255((d >> 8) & 0xFF, ia);
    std::uint32_t db = mul255(sb, sa) + mul255(d & 0xFF, ia);
    // No sum here can carry into the next channel: the first term is at most sa and the second at
    // most ia, and together those are 255.
    std::uint32_t da = sa + mul255(d >> 24, ia);
    return (da << 24) | (dr << 16) | (dg << 8) | db;
}

// Both pixels come by value, so the blit writes into this function's own copy of d and the
// caller's stays as it was for reference().
std::uint32_t blitOne(std::uint32_t d, std::uint32_t s, std::uint8_t mr, std::uint8_t mg, std::uint8_t mb, std::uint8_t ma) {
    engine::BlitTarget t{&d, 1, 1, 1, 0, 0, 1, 1};
    engine::BlitSource src{&s, 1, 1};
    blitAffine(t, src, 0, 0, 1, 1, engine::Affine{}, engine::Bounds{0, 0, 1, 1}, mr, mg, mb, ma);
    return d;
}

TEST(Blend, EveryAlphaMatchesThePerChannelFormulaBitForBit) {
    const std::uint32_t colours[] = {0x000000, 0xFFFFFF, 0x123456, 0xFE01A7, 0x80FF00};
    const std::uint32_t dsts[] = {0x00000000u, 0xFFFFFFFFu, 0xFF102030u, 0x7FEEDDCCu, 0x01FF00FFu};
    struct ModCase {
        std::uint8_t r, g, b, a;
    };
    // In turn: no change, a fade alone, a tint with a fade, and a tint to black. Under the fade of
    // 242 even a texel of alpha 255 is blended, since its product is 242.
    const ModCase mods[] = {{255, 255, 255, 255}, {255, 255, 255, 242}, {77, 255, 128, 200}, {0, 0, 0, 255}};
    for (const ModCase& m : mods)
        for (std::uint32_t sa = 0; sa <= 255; ++sa)
            for (std::uint32_t c : colours)
                for (std::uint32_t d : dsts) {
                    const std::uint32_t s = (sa << 24) | c;
                    ASSERT_EQ(blitOne(d, s, m.r, m.g, m.b, m.a), reference(d, s, m.r, m.g, m.b, m.a))
                        << std::hex << "s " << s << " d " << d << " mod " << int(m.r) << "," << int(m.g) << ","
                        << int(m.b) << "," << int(m.a);
                }
}

TEST(Blend, AScaledFadedImageGivesEachPixelItsOwnTexelsBlend) {
    // Two texels, each drawn over four pixels of a differing background.
    const std::uint32_t texels[2] = {0x80FF0000u, 0xC00000FFu};
    std::vector<std::uint32_t> px(8);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x101010);
    // The blit overwrites px in place, so the expected blend needs the old background from this
    // copy.
    const std::vector<std::uint32_t> before = px;
    engine::BlitTarget t{px.data(), 8, 8, 1, 0, 0, 8, 1};
    engine::BlitSource src{texels, 2, 1};
    blitAffine(t, src, 0, 0, 2, 1, engine::Affine{}, engine::Bounds{0, 0, 8, 1}, 255, 255, 255, 200);
    // Pixels 0 to 3 take texel 0 and 4 to 7 take texel 1. The fade of 200 turns their alphas 128
    // and 192 into 100 and 151.
    for (std::size_t i = 0; i < px.size(); ++i)
        EXPECT_EQ(px[i], reference(before[i], texels[i / 4], 255, 255, 255, 200)) << i;
}

TEST(Blend, AnImageScaledUpGivesEachPixelRowItsOwnTexelRowOverWhatWasThere) {
    // Rows of opaque texels, one row with a half-clear texel and one clear row: each
    // shows on one or two pixel rows of differing backgrounds.
    constexpr int kTw = 5, kTh = 6, kW = 40, kH = 40;
    std::vector<std::uint32_t> texels(kTw * kTh);
    for (int i = 0; i < kTw * kTh; ++i) texels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x050A0F);
    texels[2 * kTw + 3] = 0x80FF0000u;
    // The clear row still carries a colour, so a blit that ignored its zero alpha would change the
    // pixels under it.
    for (int x = 0; x < kTw; ++x) texels[4 * kTw + x] = 0x00123456u;
    std::vector<std::uint32_t> px(kW * kH);
    // The product wraps at 32 bits and the shift leaves 24, so the scattered colours never touch
    // the opaque alpha.
    for (int i = 0; i < kW * kH; ++i) px[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    const std::vector<std::uint32_t> before = px;
    // The image covers x from 3.25 to 11.6875 and y from 2.5 to 12.625, so pixels 3 to 11 across
    // and 2 to 12 down show it and the rest must stay untouched.
    constexpr float kScale = 1.6875f, kX = 3.25f, kY = 2.5f;
    engine::BlitTarget t{px.data(), kW, kW, kH, 0, 0, kW, kH};
    engine::BlitSource src{texels.data(), kTw, kTh};
    blitAffine(t, src, 0, 0, kTw, kTh, engine::Affine{kScale, 0, 0, kScale, kX, kY}, engine::Bounds{0, 0, kTw, kTh},
               255, 255, 255, 255);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // A pixel belongs to the texel under its centre. Row 2 has its centre at 2.5, exactly
            // the top edge, and v = 0 counts as inside. The range check must come before the cast:
            // column 2 gives u = -0.44, which would truncate to texel 0.
            const double u = (x + 0.5 - kX) / kScale, v = (y + 0.5 - kY) / kScale;
            const bool inside = u >= 0 && u < kTw && v >= 0 && v < kTh;
            const std::uint32_t d = before[y * kW + x];
            const std::uint32_t want =
                inside ? reference(d, texels[static_cast<int>(v) * kTw + static_cast<int>(u)], 255, 255, 255, 255) : d;
            ASSERT_EQ(px[y * kW + x], want) << "pixel " << x << ", " << y;
        }
}

}  // namespace
