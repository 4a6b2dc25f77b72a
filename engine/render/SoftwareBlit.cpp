#include "engine/render/SoftwareBlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/FrameClear.h"
#include "engine/render/TexelRuns.h"

namespace engine {

namespace {

inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
    std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

struct Mod {
    std::uint32_t r, g, b, a;
};

// Two channels at once, one at bits 0-7 and one at bits 16-23, each times a with
// mul255's rounding: every lane stays below 2^16, so no carry crosses into the
// other and the result is mul255's, bit for bit.
inline std::uint32_t mul255x2(std::uint32_t pair, std::uint32_t a) {
    std::uint32_t t = (pair & 0x00FF00FFu) * a + 0x00800080u;
    return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Two pixels' channels as 16-bit lanes: a blend's products (at most 255 * 255 +
// 255) fit, so the arithmetic below is exact in them, and the compiler turns each
// line into a few vector instructions (SSE2, NEON, wasm SIMD) instead of a loop
// over channels.
using Lanes = std::uint16_t __attribute__((vector_size(16)));
using LaneBytes = std::uint8_t __attribute__((vector_size(8)));

// x * y / 255 per channel, rounded as mul255, or truncated as SDL's renderer does.
struct Rounded {
    template <class T>
    static T times(T x, std::uint32_t y) {
        T t = x * static_cast<std::uint16_t>(y) + 128;
        return (t + (t >> 8)) >> 8;
    }
    // One pixel, two channels per product: the short spans of a soft edge.
    static std::uint32_t pixel(std::uint32_t d, std::uint32_t own, std::uint32_t rest) {
        return (((own >> 8) & 0x00FF00FFu) + mul255x2(d >> 8, rest)) << 8 | ((own & 0x00FF00FFu) + mul255x2(d, rest));
    }
};
struct Truncated {
    // floor(v / 255) is (v + 1 + v / 256) / 256 for every v up to 255 * 255.
    template <class T>
    static T times(T x, std::uint32_t y) {
        T t = x * static_cast<std::uint16_t>(y);
        return (t + 1 + (t >> 8)) >> 8;
    }
    static std::uint32_t pixel(std::uint32_t d, std::uint32_t own, std::uint32_t rest) {
        std::uint32_t v = 0;
        for (int shift = 0; shift < 32; shift += 8)
            v |= (((own >> shift) & 0xFF) + times((d >> shift) & 0xFF, rest)) << shift;
        return v;
    }
};

// Blends the two pixels at d towards own (ownLanes: own twice, as lanes).
template <class Weigh>
inline void blendPair(std::uint32_t* d, const Lanes& ownLanes, std::uint32_t rest) {
    LaneBytes px;
    std::memcpy(&px, d, sizeof px);
    const Lanes out = Weigh::times(__builtin_convertvector(px, Lanes), rest) + ownLanes;
    px = __builtin_convertvector(out, LaneBytes);
    std::memcpy(d, &px, sizeof px);
}

// n pixels blended towards one colour: each channel becomes own + d * rest / 255,
// own being the colour's share (ARGB, already weighed by its alpha) and rest what
// is left of the pixel under it. No channel can pass 255: own <= a, d * rest <= 255 - a.
template <class Weigh>
void blendRow(std::uint32_t* d, int n, std::uint32_t own, std::uint32_t rest) {
    if (n < 4) {
        for (int i = 0; i < n; ++i) d[i] = Weigh::pixel(d[i], own, rest);
        return;
    }
    const std::uint32_t own2[2] = {own, own};
    LaneBytes ownBytes;
    std::memcpy(&ownBytes, own2, sizeof ownBytes);
    const Lanes ownLanes = __builtin_convertvector(ownBytes, Lanes);
    int i = 0;
    // Two pairs a step: the loads of the next pixels overlap the arithmetic of these.
    for (; i + 4 <= n; i += 4) {
        blendPair<Weigh>(d + i, ownLanes, rest);
        blendPair<Weigh>(d + i + 2, ownLanes, rest);
    }
    if (i + 2 <= n) {
        blendPair<Weigh>(d + i, ownLanes, rest);
        i += 2;
    }
    if (i < n) d[i] = Weigh::pixel(d[i], own, rest);
}

// How a blit modulates its texels: not at all, in alpha only (a fade), or in
// colour and alpha (a tint).
enum class Modulate { None, Alpha, Full };

// Texels onto pixels: colour times mod, then "source over" blending. Neighbouring
// pixels of a scaled image mostly show the same texel, so what a texel gives is
// worked out once and kept until the next texel differs.
template <Modulate M>
class Put {
public:
    explicit Put(const Mod& mod) : mod_(mod) {}

    void operator()(std::uint32_t& d, std::uint32_t s) {
        if constexpr (M == Modulate::None) {
            // Most texels of an unmodulated image are opaque or clear: no cache.
            const std::uint32_t sa = s >> 24;
            if (sa == 255) d = s;
            else if (sa != 0) blend(d, s, sa);
            return;
        }
        if (!primed_ || s != texel_) prepare(s);
        switch (op_) {
            case Op::Skip: return;
            case Op::Write: d = value_; return;
            case Op::Blend:
                // The alpha lane carries 255 as its colour, so it becomes
                // sa + d.a * (1 - sa) like the colours.
                d = ((ag_ + mul255x2(d >> 8, ia_)) << 8) | (rb_ + mul255x2(d, ia_));
                return;
        }
    }

    // n pixels that all show texel s: its colour is worked out once.
    void span(std::uint32_t* d, int n, std::uint32_t s) {
        prepare(s);
        switch (op_) {
            case Op::Skip: return;
            case Op::Write: std::fill(d, d + n, value_); return;
            case Op::Blend: blendRow<Rounded>(d, n, (ag_ << 8) | rb_, ia_); return;
        }
    }

private:
    enum class Op { Skip, Write, Blend };

    static void blend(std::uint32_t& d, std::uint32_t s, std::uint32_t sa) {
        const std::uint32_t ia = 255 - sa;
        const std::uint32_t rb = mul255x2(s, sa) + mul255x2(d, ia);
        const std::uint32_t ag = mul255x2((0xFFu << 16) | ((s >> 8) & 0xFF), sa) + mul255x2(d >> 8, ia);
        d = (ag << 8) | rb;
    }

    void prepare(std::uint32_t s) {
        primed_ = true;
        texel_ = s;
        std::uint32_t sa = s >> 24;
        if constexpr (M != Modulate::None) sa = mul255(sa, mod_.a);
        if (sa == 0) {
            op_ = Op::Skip;
            return;
        }
        std::uint32_t sr = (s >> 16) & 0xFF, sg = (s >> 8) & 0xFF, sb = s & 0xFF;
        if constexpr (M == Modulate::Full) {
            sr = mul255(sr, mod_.r);
            sg = mul255(sg, mod_.g);
            sb = mul255(sb, mod_.b);
        }
        if (sa == 255) {
            op_ = Op::Write;
            value_ = 0xFF000000u | (sr << 16) | (sg << 8) | sb;
            return;
        }
        op_ = Op::Blend;
        ia_ = 255 - sa;
        rb_ = mul255x2((sr << 16) | sb, sa);
        ag_ = mul255x2((0xFFu << 16) | sg, sa);
    }

    const Mod& mod_;
    bool primed_ = false;
    std::uint32_t texel_ = 0;
    Op op_ = Op::Skip;
    std::uint32_t value_ = 0, ia_ = 0, rb_ = 0, ag_ = 0;
};

// The texel range a mapped coordinate may take, for clamping rounding at the edges.
struct Range {
    double lo, hi;  // continuous, half-open
    int first, last;
};

// Which pixels of a row show which texel columns. An unrotated blit's columns
// rise along the row, or fall when it is mirrored; either way the pixels showing
// a range of texels are one span.
class ColumnSpans {
public:
    // col: the texel column of each of the n pixels, all within [u.first, u.last].
    ColumnSpans(const int* col, int n, const Range& u, bool rising) : first_(u.first), last_(u.last), rising_(rising) {
        // firstAt_[k]: the first pixel whose key (its column counted from the
        // side the row starts at) is at least k.
        const int keys = u.last - u.first + 2;
        firstAt_.assign(static_cast<std::size_t>(keys), n);
        for (int i = n - 1; i >= 0; --i) firstAt_[static_cast<std::size_t>(key(col[i]))] = i;
        for (int k = keys - 2; k >= 0; --k) firstAt_[k] = std::min(firstAt_[k], firstAt_[k + 1]);
    }
    // The pixels [i0, i1) that show the texel columns [a, b), u.first <= a < b <= u.last + 1.
    void pixels(int a, int b, int& i0, int& i1) const {
        if (rising_) {
            i0 = firstAt_[static_cast<std::size_t>(a - first_)];
            i1 = firstAt_[static_cast<std::size_t>(b - first_)];
        } else {
            i0 = firstAt_[static_cast<std::size_t>(key(b - 1))];
            i1 = firstAt_[static_cast<std::size_t>(key(a - 1))];
        }
    }

private:
    int key(int column) const { return rising_ ? column - first_ : last_ - column; }

    int first_, last_;
    bool rising_;
    // Kept between blits: a frame makes thousands of them.
    static thread_local std::vector<int> firstAt_;
};
thread_local std::vector<int> ColumnSpans::firstAt_;

// An unrotated blit of an image by its runs (TexelRuns.h): the same pixels as the
// texel-by-texel loop of blitAxisAligned, a span at a time. col holds the texel
// column of each of the n pixels from window x = xs.
template <Modulate M>
void blitRuns(const BlitTarget& target, const BlitSource& src, const TexelRuns& runs, bool byOpacity, const int* col,
              int n, int xs, bool rising, double vt, double vc, const Range& u, const Range& v, int y0, int y1,
              const Mod& mod) {
    const ColumnSpans spans(col, n, u, rising);
    const int uEnd = u.last + 1;
    // A row of opaque texels covers what was under it, so a pixel row showing the
    // same texel row as the one above is a copy of it.
    const std::uint32_t* copyable = nullptr;
    int copyableRow = -1;
    for (int y = y0; y < y1; ++y) {
        double vcoord = vt + vc * (y + 0.5);
        if (vcoord < v.lo || vcoord >= v.hi) continue;
        const int sy = std::clamp(static_cast<int>(vcoord), v.first, v.last);
        std::uint32_t* row = target.pixels + static_cast<size_t>(y) * target.pitch + xs;
        // The row below is a frame's width away, too far for the processor to see
        // it coming: asking for its lines now hides their wait behind this row.
        if (y + 1 < y1)
            for (int i = 0; i < n; i += 16) __builtin_prefetch(row + target.pitch + i, 1);
        if (copyable && sy == copyableRow) {
            if (target.clear) target.clear->cover(y, xs, xs + n);
            std::memcpy(row, copyable, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
            continue;
        }
        const std::uint32_t* srcRow = src.argb + static_cast<size_t>(sy) * src.width;
        const TexelRuns::Run* r = runs.begin(sy);
        const TexelRuns::Run* end = runs.end(sy);
        // The run holding column u.first: the last one starting at or before it.
        r = std::upper_bound(r, end, u.first, [](int x, const TexelRuns::Run& run) { return x < run.x; }) - 1;
        if (target.clear) {
            // One opaque run across the whole row is copied over whatever is there.
            const bool covers = M == Modulate::None && byOpacity &&
                                TexelRuns::opacity(r->texel) == TexelRuns::Opacity::Opaque &&
                                (r + 1 == end || (r + 1)->x >= uEnd);
            if (covers) target.clear->cover(y, xs, xs + n);
            else target.clear->prepare(y, xs, xs + n);
        }
        Put<M> put(mod);
        bool opaque = M == Modulate::None;
        for (; r < end && r->x < uEnd; ++r) {
            const int a = std::max(r->x, u.first);
            const int b = std::min(r + 1 < end ? (r + 1)->x : runs.width(), uEnd);
            if (a >= b) continue;
            int i0, i1;
            spans.pixels(a, b, i0, i1);
            if (i0 >= i1) continue;
            if (!byOpacity) {
                opaque = opaque && TexelRuns::opacity(r->texel) == TexelRuns::Opacity::Opaque;
                put.span(row + i0, i1 - i0, r->texel);
                continue;
            }
            switch (TexelRuns::opacity(r->texel)) {
                case TexelRuns::Opacity::Clear: opaque = false; break;
                case TexelRuns::Opacity::Opaque:
                    if constexpr (M == Modulate::None) {
                        for (int i = i0; i < i1; ++i) row[i] = srcRow[col[i]];
                        break;
                    }
                    [[fallthrough]];
                case TexelRuns::Opacity::SeeThrough:
                    opaque = false;
                    for (int i = i0; i < i1; ++i) put(row[i], srcRow[col[i]]);
                    break;
            }
        }
        copyable = opaque ? row : nullptr;
        copyableRow = opaque ? sy : -1;
    }
}

// Unrotated (mirrored or not): the texel column depends only on x and the row only
// on y, so the columns are worked out once for the whole image.
template <Modulate M>
void blitAxisAligned(const BlitTarget& target, const BlitSource& src, double ut, double ua, double vt, double vc,
                     const Range& u, const Range& v, int xLo, int xHi, int y0, int y1, const Mod& mod) {
    thread_local std::vector<int> columns;
    columns.clear();
    int xs = xHi;
    for (int x = xLo; x < xHi; ++x) {
        double uc = ut + ua * (x + 0.5);
        if (uc < u.lo || uc >= u.hi) {
            if (xs != xHi) break;
            continue;
        }
        if (xs == xHi) xs = x;
        columns.push_back(std::clamp(static_cast<int>(uc), u.first, u.last));
    }
    if (columns.empty()) return;
    const int n = static_cast<int>(columns.size());
    const int* col = columns.data();
    if (src.runs || src.opacity) {
        blitRuns<M>(target, src, src.runs ? *src.runs : *src.opacity, !src.runs, col, n, xs, ua > 0, vt, vc, u, v,
                    y0, y1, mod);
        return;
    }
    // An image scaled up shows each texel row on one or two pixel rows; a row of
    // opaque texels covers what was under it, so its twin is a copy of it.
    const std::uint32_t* copyable = nullptr;
    int copyableRow = -1;
    for (int y = y0; y < y1; ++y) {
        double vcoord = vt + vc * (y + 0.5);
        if (vcoord < v.lo || vcoord >= v.hi) continue;
        const int sy = std::clamp(static_cast<int>(vcoord), v.first, v.last);
        const std::uint32_t* srcRow = src.argb + static_cast<size_t>(sy) * src.width;
        std::uint32_t* row = target.pixels + static_cast<size_t>(y) * target.pitch + xs;
        if (copyable && sy == copyableRow) {
            if (target.clear) target.clear->cover(y, xs, xs + n);
            std::memcpy(row, copyable, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
            continue;
        }
        if (target.clear) target.clear->prepare(y, xs, xs + n);
        Put<M> put(mod);
        std::uint32_t alphas = 0xFF;
        for (int i = 0; i < n; ++i) {
            const std::uint32_t s = srcRow[col[i]];
            alphas &= s >> 24;
            put(row[i], s);
        }
        const bool opaque = M == Modulate::None && alphas == 0xFF;
        copyable = opaque ? row : nullptr;
        copyableRow = opaque ? sy : -1;
    }
}

// The window-x interval (of pixel centres) where lo <= f0 + k * x < hi.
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

template <Modulate M>
void blitGeneral(const BlitTarget& target, const BlitSource& src, double ua, double uc, double ut, double va,
                 double vc, double vt, const Range& u, const Range& v, int xLo, int xHi, int y0, int y1,
                 const Mod& mod) {
    for (int y = y0; y < y1; ++y) {
        double yc = y + 0.5;
        double fu = uc * yc + ut, fv = vc * yc + vt;  // at window x = 0
        double a1, b1, a2, b2;
        if (!span(fu, ua, u.lo, u.hi, a1, b1) || !span(fv, va, v.lo, v.hi, a2, b2)) continue;
        double a = std::max(a1, a2), b = std::min(b1, b2);
        int xs = std::max(xLo, static_cast<int>(std::ceil(std::max(a, -1e9) - 0.5)));
        int xe = std::min(xHi, static_cast<int>(std::ceil(std::min(b, 1e9) - 0.5)));
        auto inside = [&](int x) {
            double xc = x + 0.5, uu = fu + ua * xc, vv = fv + va * xc;
            return uu >= u.lo && uu < u.hi && vv >= v.lo && vv < v.hi;
        };
        while (xs < xe && !inside(xs)) ++xs;
        while (xe > xs && !inside(xe - 1)) --xe;
        if (xs >= xe) continue;

        // 16.16 fixed point along the row; the span keeps every step inside the
        // source rectangle, the clamps only absorb rounding at its ends.
        std::uint32_t* row = target.pixels + static_cast<size_t>(y) * target.pitch;
        std::int64_t uF = std::llround((fu + ua * (xs + 0.5)) * 65536.0);
        std::int64_t vF = std::llround((fv + va * (xs + 0.5)) * 65536.0);
        std::int64_t duF = std::llround(ua * 65536.0), dvF = std::llround(va * 65536.0);
        if (target.clear) target.clear->prepare(y, xs, xe);
        Put<M> put(mod);
        for (int x = xs; x < xe; ++x, uF += duF, vF += dvF) {
            int ui = std::clamp(static_cast<int>(uF >> 16), u.first, u.last);
            int vi = std::clamp(static_cast<int>(vF >> 16), v.first, v.last);
            put(row[x], src.argb[static_cast<size_t>(vi) * src.width + ui]);
        }
    }
}

}  // namespace

void blitAffine(const BlitTarget& target, const BlitSource& src, float sx, float sy, float sw, float sh,
                const Affine& m, const Bounds& dst, std::uint8_t modR, std::uint8_t modG, std::uint8_t modB,
                std::uint8_t modA) {
    float dw = dst.xMax - dst.xMin, dh = dst.yMax - dst.yMin;
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || modA == 0 || !src.argb || src.width <= 0 || src.height <= 0)
        return;
    // The source rectangle clamped to the image: a bad frame rectangle reads nothing outside it.
    Range u{std::max(0.0, static_cast<double>(sx)), std::min(static_cast<double>(src.width), static_cast<double>(sx) + sw), 0, 0};
    Range v{std::max(0.0, static_cast<double>(sy)), std::min(static_cast<double>(src.height), static_cast<double>(sy) + sh), 0, 0};
    if (u.hi <= u.lo || v.hi <= v.lo) return;
    u.first = static_cast<int>(u.lo);
    u.last = static_cast<int>(std::ceil(u.hi)) - 1;
    v.first = static_cast<int>(v.lo);
    v.last = static_cast<int>(std::ceil(v.hi)) - 1;

    // Window -> texel: invert m, then local -> texel.
    Affine inv;
    if (!m.invert(inv)) return;
    double ku = sw / dw, kv = sh / dh;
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
    int cx0 = std::max(target.clipX0, 0), cy0 = std::max(target.clipY0, 0);
    int cx1 = std::min(target.clipX1, target.width), cy1 = std::min(target.clipY1, target.height);
    int y0 = std::max(cy0, static_cast<int>(std::floor(minY)));
    int y1 = std::min(cy1, static_cast<int>(std::ceil(maxY)) + 1);
    int xLo = std::max(cx0, static_cast<int>(std::floor(minX)));
    int xHi = std::min(cx1, static_cast<int>(std::ceil(maxX)) + 1);
    if (y0 >= y1 || xLo >= xHi) return;

    Mod mod{modR, modG, modB, modA};
    const Modulate how = modA == 255 && modR == 255 && modG == 255 && modB == 255 ? Modulate::None
                         : modR == 255 && modG == 255 && modB == 255            ? Modulate::Alpha
                                                                                : Modulate::Full;
    const bool axisAligned = std::fabs(va) < 1e-12 && std::fabs(uc) < 1e-12;
    auto run = [&]<Modulate M>() {
        if (axisAligned)
            blitAxisAligned<M>(target, src, ut, ua, vt, vc, u, v, xLo, xHi, y0, y1, mod);
        else
            blitGeneral<M>(target, src, ua, uc, ut, va, vc, vt, u, v, xLo, xHi, y0, y1, mod);
    };
    switch (how) {
        case Modulate::None: run.template operator()<Modulate::None>(); break;
        case Modulate::Alpha: run.template operator()<Modulate::Alpha>(); break;
        case Modulate::Full: run.template operator()<Modulate::Full>(); break;
    }
}

void fillBlend(const BlitTarget& target, int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
               std::uint8_t a) {
    const int x0 = std::max({x, target.clipX0, 0}), y0 = std::max({y, target.clipY0, 0});
    const int x1 = std::min({x + w, target.clipX1, target.width}), y1 = std::min({y + h, target.clipY1, target.height});
    if (x0 >= x1 || y0 >= y1) return;
    // SDL premultiplies once and truncates each product (x * y / 255).
    const std::uint32_t ia = 255u - a;
    const std::uint32_t pr = r * std::uint32_t{a} / 255, pg = g * std::uint32_t{a} / 255, pb = b * std::uint32_t{a} / 255;
    if (ia == 0) {
        const std::uint32_t v = 0xFF000000u | (pr << 16) | (pg << 8) | pb;
        for (int yy = y0; yy < y1; ++yy) {
            if (target.clear) target.clear->cover(yy, x0, x1);
            std::uint32_t* row = target.pixels + static_cast<size_t>(yy) * target.pitch;
            std::fill(row + x0, row + x1, v);
        }
        return;
    }
    const std::uint32_t own = (std::uint32_t{a} << 24) | (pr << 16) | (pg << 8) | pb;
    for (int yy = y0; yy < y1; ++yy) {
        if (target.clear) target.clear->prepare(yy, x0, x1);
        blendRow<Truncated>(target.pixels + static_cast<size_t>(yy) * target.pitch + x0, x1 - x0, own, ia);
    }
}

}  // namespace engine
