#include "engine/render/SdlRenderContext.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/CpuTexture.h"
#include "engine/render/SoftwareBlit.h"

namespace engine {

namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

SDL_Color toSdl(const Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

Color lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

SDL_Vertex vertex(const Affine& m, Point p, SDL_Color c, float u = 0, float v = 0) {
    Point w = m.apply(p);
    return {{w.x, w.y}, c, {u, v}};
}

float scaleOf(const Affine& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

}  // namespace

void SdlRenderContext::begin(const Affine& logicalToWindow, const SDL_Rect& screen, Backdrop backdrop) {
    logical_ = logicalToWindow;
    screen_ = screen;
    clips_.clear();
    SDL_RenderSetClipRect(r_, &screen_);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    if (offscreen_ && backdrop == Backdrop::Black) {
        // What SDL still holds of the last frame lands before this one starts.
        SDL_RenderFlush(r_);
        clear_.begin(static_cast<std::uint32_t*>(offscreen_->pixels), offscreen_->pitch / 4, offscreen_->w,
                     offscreen_->h);
    }
}

void SdlRenderContext::end() {
    clips_.clear();
    SDL_RenderSetClipRect(r_, nullptr);
    clear_.finish();
}

void SdlRenderContext::submit(SDL_Texture* tex) {
    if (!verts_.empty() && clear_.active()) {
        // SDL draws within the box of its vertices (and the clip): that much of
        // the frame must be black first, where nothing was drawn yet.
        float x0 = verts_[0].position.x, x1 = x0, y0 = verts_[0].position.y, y1 = y0;
        for (const SDL_Vertex& v : verts_) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        const SDL_Rect& c = clip();
        auto within = [](float v, int lo, int hi) {
            return v != v ? lo : static_cast<int>(std::clamp(v, static_cast<float>(lo), static_cast<float>(hi)));
        };
        clear_.prepare(within(std::floor(x0) - 1, c.x, c.x + c.w), within(std::floor(y0) - 1, c.y, c.y + c.h),
                       within(std::ceil(x1) + 1, c.x, c.x + c.w), within(std::ceil(y1) + 1, c.y, c.y + c.h));
    }
    if (!verts_.empty())
        SDL_RenderGeometry(r_, tex, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    verts_.clear();
    indices_.clear();
}

void SdlRenderContext::fillRect(const Affine& m, const Bounds& b, const Color& top, const Color& bottom) {
    if (b.xMax <= b.xMin || b.yMax <= b.yMin) return;
    SDL_Color t = toSdl(top), bo = toSdl(bottom);
    if (t.a == 0 && bo.a == 0) return;
    if (offscreen_ && fillFlatOffscreen(m, b, t, bo)) return;
    const std::array<SDL_Vertex, 4> quad = {vertex(m, {b.xMin, b.yMin}, t), vertex(m, {b.xMax, b.yMin}, t),
                                            vertex(m, {b.xMax, b.yMax}, bo), vertex(m, {b.xMin, b.yMax}, bo)};
    if (offscreen_) {
        SDL_RenderFlush(r_);
        if (gradients_.draw(offscreenTarget(), offscreen_, quad, clip())) return;
    }
    verts_.assign(quad.begin(), quad.end());
    indices_ = {0, 1, 2, 0, 2, 3};
    submit(nullptr);
}

void SdlRenderContext::fillPolygon(const Affine& m, const std::vector<Point>& pts, const Color& top,
                                   const Color& bottom) {
    if (pts.size() < 3) return;
    auto [lo, hi] = std::minmax_element(pts.begin(), pts.end(), [](Point a, Point b) { return a.y < b.y; });
    float y0 = lo->y, span = hi->y - lo->y;
    bool flat = top == bottom;
    SDL_Color flatColor = toSdl(top);
    verts_.clear();
    verts_.reserve(pts.size());
    for (const Point& p : pts) {
        SDL_Color c = flat ? flatColor : toSdl(lerp(top, bottom, span > 0 ? (p.y - y0) / span : 0));
        verts_.push_back(vertex(m, p, c));
    }
    indices_.clear();
    for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) {
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(i + 1);
    }
    submit(nullptr);
}

void SdlRenderContext::strokePolyline(const Affine& m, const std::vector<Point>& pts, bool closed, float width,
                                      const Color& c) {
    if (pts.size() < 2 || width <= 0) return;
    SDL_Color col = toSdl(c);
    if (col.a == 0) return;
    // Segments are laid out in window pixels so a thin line never falls between
    // pixel centres and vanishes; each is extended by half the width at both ends
    // so corners close.
    float half = std::max(1.f, width * scaleOf(m)) / 2;
    std::vector<Point> w;
    w.reserve(pts.size());
    for (const Point& p : pts) w.push_back(m.apply(p));
    size_t n = w.size(), segs = closed ? n : n - 1;
    verts_.clear();
    indices_.clear();
    Affine id;
    for (size_t i = 0; i < segs; ++i) {
        Point a = w[i], b = w[(i + 1) % n];
        float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
        if (len < 1e-4f) continue;
        dx = dx / len * half;
        dy = dy / len * half;
        int base = static_cast<int>(verts_.size());
        verts_.push_back(vertex(id, {a.x - dx - dy, a.y - dy + dx}, col));
        verts_.push_back(vertex(id, {b.x + dx - dy, b.y + dy + dx}, col));
        verts_.push_back(vertex(id, {b.x + dx + dy, b.y + dy - dx}, col));
        verts_.push_back(vertex(id, {a.x - dx + dy, a.y - dy - dx}, col));
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    }
    submit(nullptr);
}

void SdlRenderContext::drawTexture(const Texture& tex, float sx, float sy, float sw, float sh, const Affine& m,
                                   const Bounds& dst, const Color& tint) {
    if (tex.width() <= 0 || tex.height() <= 0 || dst.xMax <= dst.xMin || dst.yMax <= dst.yMin) return;
    SDL_Color col = toSdl(tint);
    if (col.a == 0) return;
    if (offscreen_) {
        blitOffscreen(tex, sx, sy, sw, sh, m, dst, col);
        return;
    }
    auto* cpu = dynamic_cast<const CpuTexture*>(&tex);
    SDL_Texture* t = cpu ? cpu->upload(r_, id_) : nullptr;
    if (!t) return;
    float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
    // Any mix of scale, mirroring and rotation without shear is one copy with an
    // angle and flip flags. That is faster on the software renderer, whose
    // triangle path also samples small textures wrongly and whose shortcut for
    // axis-aligned quads drops mirroring. Only sheared quads take the triangles.
    float sxLen = std::hypot(m.a, m.b), syLen = std::hypot(m.c, m.d);
    if (sxLen > 0 && syLen > 0 && std::fabs(m.a * m.c + m.b * m.d) < 1e-4f * sxLen * syLen) {
        float cs = m.a / sxLen, sn = m.b / sxLen;
        // The second column is (-sin, cos) times the y scale; its sign tells a flip.
        bool flipY = (-sn * m.c + cs * m.d) < 0;
        double angle = std::atan2(sn, cs) * 180.0 / 3.14159265358979;
        float w = (dst.xMax - dst.xMin) * sxLen, h = (dst.yMax - dst.yMin) * syLen;
        Point c = m.apply({(dst.xMin + dst.xMax) / 2, (dst.yMin + dst.yMax) / 2});
        SDL_FRect d{c.x - w / 2, c.y - h / 2, w, h};
        SDL_Rect src{static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(sw), static_cast<int>(sh)};
        // Axis-aligned turns come out exact instead of through the rotation code.
        double quarter = std::round(angle / 90.0) * 90.0;
        if (std::fabs(angle - quarter) < 1e-3) angle = quarter;
        int flip = flipY ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
        if (angle == 180 || angle == -180) {
            angle = 0;
            flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
        }
        SDL_SetTextureColorMod(t, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(t, col.a);
        if (angle == 0 && flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(r_, t, &src, &d);
        else
            SDL_RenderCopyExF(r_, t, &src, &d, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        return;
    }
    float u0 = sx / tw, v0 = sy / th, u1 = (sx + sw) / tw, v1 = (sy + sh) / th;
    verts_ = {vertex(m, {dst.xMin, dst.yMin}, col, u0, v0), vertex(m, {dst.xMax, dst.yMin}, col, u1, v0),
              vertex(m, {dst.xMax, dst.yMax}, col, u1, v1), vertex(m, {dst.xMin, dst.yMax}, col, u0, v1)};
    indices_ = {0, 1, 2, 0, 2, 3};
    submit(t);
}

BlitTarget SdlRenderContext::offscreenTarget() {
    BlitTarget target;
    target.pixels = static_cast<std::uint32_t*>(offscreen_->pixels);
    target.pitch = offscreen_->pitch / 4;
    target.width = offscreen_->w;
    target.height = offscreen_->h;
    const SDL_Rect& c = clip();
    target.clipX0 = std::max(0, c.x);
    target.clipY0 = std::max(0, c.y);
    target.clipX1 = std::min(target.width, c.x + c.w);
    target.clipY1 = std::min(target.height, c.y + c.h);
    if (clear_.active()) target.clear = &clear_;
    return target;
}

bool SdlRenderContext::fillFlatOffscreen(const Affine& m, const Bounds& b, SDL_Color top, SDL_Color bottom) {
    // SDL's software renderer takes an upright one-colour quad as a filled
    // rectangle, its corners cut to whole pixels as below, and blends it one
    // pixel at a time through a generic path: full-window layers (a sky, a
    // weather's shade) are drawn here with the same arithmetic, rows at a time.
    if (top.r != bottom.r || top.g != bottom.g || top.b != bottom.b || top.a != bottom.a) return false;
    if (m.b != 0 || m.c != 0 || !(m.a > 0) || !(m.d > 0)) return false;
    const Point p0 = m.apply({b.xMin, b.yMin}), p1 = m.apply({b.xMax, b.yMax});
    const float w = p1.x - p0.x, h = p1.y - p0.y;
    if (!(w > 0) || !(h > 0) || std::fabs(p0.x) > 1e8f || std::fabs(p0.y) > 1e8f || w > 1e8f || h > 1e8f)
        return false;
    SDL_RenderFlush(r_);
    fillBlend(offscreenTarget(), static_cast<int>(p0.x), static_cast<int>(p0.y), std::max(static_cast<int>(w), 1),
              std::max(static_cast<int>(h), 1), top.r, top.g, top.b, top.a);
    return true;
}

void SdlRenderContext::blitOffscreen(const Texture& tex, float sx, float sy, float sw, float sh, const Affine& m,
                                     const Bounds& dst, SDL_Color col) {
    // SDL's scaled copies blend each pixel through a generic path several times
    // slower than this, and its rotated copies build a new surface per call. The
    // queued SDL drawing goes first so the order on screen stays as given.
    SDL_RenderFlush(r_);
    const BlitTarget target = offscreenTarget();
    BlitSource source{nullptr, tex.width(), tex.height()};
    if (auto* cpu = dynamic_cast<const CpuTexture*>(&tex)) {
        source.argb = cpu->argb().data();
        source.runs = cpu->runs();
        source.opacity = cpu->opacityRuns();
    } else {
        thread_local std::vector<std::uint32_t> converted;
        CpuTexture::toArgb(tex.pixels(), converted);
        source.argb = converted.data();
    }
    blitAffine(target, source, sx, sy, sw, sh, m, dst, col.r, col.g, col.b, col.a);
}

void SdlRenderContext::pushClip(const Bounds& b) {
    int x0 = static_cast<int>(std::floor(b.xMin)), y0 = static_cast<int>(std::floor(b.yMin));
    int x1 = static_cast<int>(std::ceil(b.xMax)), y1 = static_cast<int>(std::ceil(b.yMax));
    {
        const SDL_Rect& o = clip();
        x0 = std::max(x0, o.x);
        y0 = std::max(y0, o.y);
        x1 = std::min(x1, o.x + o.w);
        y1 = std::min(y1, o.y + o.h);
    }
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    clips_.push_back(r);
    SDL_RenderSetClipRect(r_, &r);
}

Bounds SdlRenderContext::visibleRect() const {
    const SDL_Rect& c = clip();
    return {static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.x + c.w), static_cast<float>(c.y + c.h)};
}

void SdlRenderContext::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    SDL_RenderSetClipRect(r_, &clip());
}

}  // namespace engine
