#include "engine/render/SoftwareBlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

namespace {

inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
    std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// The x (pixel centre x + 0.5) interval where lo <= f0 + k * xc < hi.
inline bool span(double f0, double k, double lo, double hi, double& a, double& b) {
    if (std::fabs(k) < 1e-12) {
        if (f0 < lo || f0 >= hi) return false;
        a = -1e18;
        b = 1e18;
        return true;
    }
    double t1 = (lo - f0) / k, t2 = (hi - f0) / k;
    a = std::min(t1, t2);
    b = std::max(t1, t2);
    return true;
}

template <bool Plain>
inline void drawRow(std::uint32_t* row, int xs, int xe, const std::uint8_t* texels, int tw, std::int64_t uF,
                    std::int64_t vF, std::int64_t duF, std::int64_t dvF, int uMin, int uMax, int vMin, int vMax,
                    std::uint32_t modR, std::uint32_t modG, std::uint32_t modB, std::uint32_t modA) {
    for (int x = xs; x < xe; ++x, uF += duF, vF += dvF) {
        int ui = std::clamp(static_cast<int>(uF >> 16), uMin, uMax);
        int vi = std::clamp(static_cast<int>(vF >> 16), vMin, vMax);
        const std::uint8_t* t = texels + (static_cast<size_t>(vi) * tw + ui) * 4;
        std::uint32_t sa = t[3];
        if (sa == 0) continue;
        std::uint32_t sr = t[0], sg = t[1], sb = t[2];
        if constexpr (!Plain) {
            sr = mul255(sr, modR);
            sg = mul255(sg, modG);
            sb = mul255(sb, modB);
            sa = mul255(sa, modA);
            if (sa == 0) continue;
        }
        if (sa == 255) {
            row[x] = 0xFF000000u | (sr << 16) | (sg << 8) | sb;
            continue;
        }
        std::uint32_t d = row[x], ia = 255 - sa;
        std::uint32_t dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF, da = d >> 24;
        dr = mul255(sr, sa) + mul255(dr, ia);
        dg = mul255(sg, sa) + mul255(dg, ia);
        db = mul255(sb, sa) + mul255(db, ia);
        da = sa + mul255(da, ia);
        row[x] = (da << 24) | (dr << 16) | (dg << 8) | db;
    }
}

inline std::uint32_t argbOf(const std::uint8_t* t) {
    std::uint32_t p;
    std::memcpy(&p, t, 4);  // bytes R, G, B, A
    return ((p & 0xFFu) << 16) | (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu);
}

// Unrotated (mirrored or not): the texel column depends only on x and the row only
// on y, so the columns are worked out once for the whole image.
void blitAxisAligned(const BlitTarget& target, const std::uint8_t* texels, int tw, double ut, double ua, double vt,
                     double vc, double u0, double u1, double v0, double v1, int xLo, int xHi, int y0, int y1,
                     int uMin, int uMax, int vMin, int vMax, bool plain, std::uint32_t modR, std::uint32_t modG,
                     std::uint32_t modB, std::uint32_t modA) {
    thread_local std::vector<int> columns;
    columns.clear();
    int xs = xHi;
    for (int x = xLo; x < xHi; ++x) {
        double u = ut + ua * (x + 0.5);
        if (u < u0 || u >= u1) {
            if (xs != xHi) break;
            continue;
        }
        if (xs == xHi) xs = x;
        columns.push_back(std::clamp(static_cast<int>(u), uMin, uMax) * 4);
    }
    if (columns.empty()) return;
    const int n = static_cast<int>(columns.size());
    const int* col = columns.data();
    for (int y = y0; y < y1; ++y) {
        double v = vt + vc * (y + 0.5);
        if (v < v0 || v >= v1) continue;
        const std::uint8_t* src = texels + static_cast<size_t>(std::clamp(static_cast<int>(v), vMin, vMax)) * tw * 4;
        std::uint32_t* row = target.pixels + static_cast<size_t>(y) * target.pitch + xs;
        for (int i = 0; i < n; ++i) {
            const std::uint8_t* t = src + col[i];
            std::uint32_t sa = t[3];
            if (sa == 0) continue;
            if (plain && sa == 255) {
                row[i] = argbOf(t);
                continue;
            }
            std::uint32_t sr = t[0], sg = t[1], sb = t[2];
            if (!plain) {
                sr = mul255(sr, modR);
                sg = mul255(sg, modG);
                sb = mul255(sb, modB);
                sa = mul255(sa, modA);
                if (sa == 0) continue;
                if (sa == 255) {
                    row[i] = 0xFF000000u | (sr << 16) | (sg << 8) | sb;
                    continue;
                }
            }
            std::uint32_t d = row[i], ia = 255 - sa;
            std::uint32_t dr = mul255(sr, sa) + mul255((d >> 16) & 0xFF, ia);
            std::uint32_t dg = mul255(sg, sa) + mul255((d >> 8) & 0xFF, ia);
            std::uint32_t db = mul255(sb, sa) + mul255(d & 0xFF, ia);
            std::uint32_t da = sa + mul255(d >> 24, ia);
            row[i] = (da << 24) | (dr << 16) | (dg << 8) | db;
        }
    }
}

}  // namespace

void blitAffine(const BlitTarget& target, const Pixels& src, float sx, float sy, float sw, float sh,
                const Affine& m, const Bounds& dst, std::uint8_t modR, std::uint8_t modG, std::uint8_t modB,
                std::uint8_t modA) {
    float dw = dst.xMax - dst.xMin, dh = dst.yMax - dst.yMin;
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || modA == 0 || src.width <= 0 || src.height <= 0) return;
    // Source rectangle clamped to the image, so a bad frame rectangle reads nothing outside it.
    double u0 = std::max(0.f, sx), v0 = std::max(0.f, sy);
    double u1 = std::min(static_cast<float>(src.width), sx + sw), v1 = std::min(static_cast<float>(src.height), sy + sh);
    if (u1 <= u0 || v1 <= v0) return;

    // Window -> texel: invert m, then local -> texel.
    Affine inv;
    if (!m.invert(inv)) return;
    double ku = sw / dw, kv = sh / dh;
    // u = sx + (lx - xMin) * ku, with lx = inv.a X + inv.c Y + inv.tx.
    double ua = inv.a * ku, uc = inv.c * ku, ut = sx + (inv.tx - dst.xMin) * ku;
    double va = inv.b * kv, vc = inv.d * kv, vt = sy + (inv.ty - dst.yMin) * kv;

    // Window bounds of the quad, clipped.
    Point c[4] = {m.apply({dst.xMin, dst.yMin}), m.apply({dst.xMax, dst.yMin}), m.apply({dst.xMin, dst.yMax}),
                  m.apply({dst.xMax, dst.yMax})};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Point& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    int cx0 = std::max({target.clipX0, 0}), cy0 = std::max({target.clipY0, 0});
    int cx1 = std::min(target.clipX1, target.width), cy1 = std::min(target.clipY1, target.height);
    int y0 = std::max(cy0, static_cast<int>(std::floor(minY))), y1 = std::min(cy1, static_cast<int>(std::ceil(maxY)) + 1);
    int xLo = std::max(cx0, static_cast<int>(std::floor(minX))), xHi = std::min(cx1, static_cast<int>(std::ceil(maxX)) + 1);
    if (y0 >= y1 || xLo >= xHi) return;

    const bool plain = modR == 255 && modG == 255 && modB == 255 && modA == 255;
    const std::uint8_t* texels = src.rgba.data();
    const int tw = src.width;
    const int uMax = static_cast<int>(std::ceil(u1)) - 1, vMax = static_cast<int>(std::ceil(v1)) - 1;
    const int uMin = static_cast<int>(u0), vMin = static_cast<int>(v0);

    if (std::fabs(va) < 1e-12 && std::fabs(uc) < 1e-12) {
        blitAxisAligned(target, texels, tw, ut, ua, vt, vc, u0, u1, v0, v1, xLo, xHi, y0, y1, uMin, uMax, vMin, vMax,
                        plain, modR, modG, modB, modA);
        return;
    }
    for (int y = y0; y < y1; ++y) {
        double yc = y + 0.5;
        double fu = uc * yc + ut, fv = vc * yc + vt;  // at window x = 0
        double a1, b1, a2, b2;
        if (!span(fu, ua, u0, u1, a1, b1) || !span(fv, va, v0, v1, a2, b2)) continue;
        double a = std::max(a1, a2), b = std::min(b1, b2);
        // Pixels whose centre lies in [a, b): x + 0.5 >= a.
        int xs = std::max(xLo, static_cast<int>(std::ceil(std::max(a, -1e9) - 0.5)));
        int xe = std::min(xHi, static_cast<int>(std::ceil(std::min(b, 1e9) - 0.5)));
        auto inside = [&](int x) {
            double xc = x + 0.5, u = fu + ua * xc, v = fv + va * xc;
            return u >= u0 && u < u1 && v >= v0 && v < v1;
        };
        while (xs < xe && !inside(xs)) ++xs;
        while (xe > xs && !inside(xe - 1)) --xe;
        if (xs >= xe) continue;

        std::uint32_t* row = target.pixels + static_cast<size_t>(y) * target.pitch;
        // 16.16 fixed point along the row; the span above keeps every step inside
        // the source rectangle, the clamps only absorb rounding at its ends.
        double uStart = fu + ua * (xs + 0.5), vStart = fv + va * (xs + 0.5);
        std::int64_t uF = std::llround(uStart * 65536.0), vF = std::llround(vStart * 65536.0);
        std::int64_t duF = std::llround(ua * 65536.0), dvF = std::llround(va * 65536.0);
        if (plain)
            drawRow<true>(row, xs, xe, texels, tw, uF, vF, duF, dvF, uMin, uMax, vMin, vMax, 255, 255, 255, 255);
        else
            drawRow<false>(row, xs, xe, texels, tw, uF, vF, duF, dvF, uMin, uMax, vMin, vMax, modR, modG, modB, modA);
    }
}

}  // namespace engine
