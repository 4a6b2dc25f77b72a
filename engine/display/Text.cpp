/*
 * Lays text out at the window's scale, reports its size in points and draws it from a texture made
 * on first need. Setters only mark the layout stale; measuring calls renew it through relayout()
 * at textScale(), while draw() uses the render context's scale. layoutAt() drops the old texture
 * too, and must run before rasterize(), which reads the lines and scale it leaves behind.
 */
#include "engine/display/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/display/TextScale.h"
#include "engine/render/FontCache.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextRaster.h"

namespace engine {

namespace {

// Size of text whose font could not be loaded, so layouts that read it still work.
void estimate(const TextOptions& o, float& w, float& h) {
    // At size 20 a character counts as 11 wide and a line as 24 high.
    float charW = 0.55f * o.size, lineH = 1.2f * o.size;
    float widest = 0, lines = 0;
    size_t start = 0;
    while (true) {
        size_t nl = o.text.find('\n', start);
        size_t len = (nl == std::string::npos ? o.text.size() : nl) - start;
        float lw = static_cast<float>(len) * charW;
        if (o.width > 0 && lw > o.width) {
            // A long line counts as the rows it would wrap to: 30 characters at size 20 are 330
            // wide, so a width of 100 gives ceil(3.3) = 4 rows.
            lines += std::ceil(lw / o.width);
            widest = o.width;
        } else {
            lines += 1;
            widest = std::max(widest, lw);
        }
        // Tested after the line is counted, so an empty text still has the height of one line.
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    w = widest;
    h = lines * lineH;
}

}  // namespace

std::shared_ptr<Text> Text::create(const GroupPtr& parent, const TextOptions& opts, float x, float y) {
    auto t = std::make_shared<Text>();
    t->opts_ = opts;
    t->setPosition(x, y);
    if (parent) parent->insert(t);
    return t;
}

void Text::setText(const std::string& s) {
    // Setting the same text again keeps the layout and the texture.
    if (removed() || s == opts_.text) return;
    opts_.text = s;
    dirty_ = true;
    geometryChanged();
}

void Text::setFontSize(float s) {
    if (removed() || s == opts_.size) return;
    opts_.size = s;
    dirty_ = true;
    geometryChanged();
}

void Text::layoutAt(float scale) const {
    // Cleared before the font lookup, so a font that fails is not tried again by every measuring
    // call, only after a change of text, size or scale.
    dirty_ = false;
    layoutScale_ = scale;
    tex_.reset();
    lines_.clear();
    glyphs_ = Bounds::none();
    TTF_Font* font = FontCache::get(opts_.font, opts_.size * scale);
    fontOk_ = font != nullptr;
    if (!font) {
        estimate(opts_, mw_, mh_);
        return;
    }
    // Wrapped with the very font that draws it, so a line never passes its width.
    lines_ = text_raster::wrap(font, opts_.text, opts_.width * scale);
    // Measured in pixels and divided back into points: 90 pixels at scale 1.5 are 60 points.
    mw_ = static_cast<float>(text_raster::blockWidth(font, lines_)) / scale;
    mh_ = static_cast<float>(text_raster::blockHeight(font, lines_.size())) / scale;
    const Bounds px = text_raster::glyphBox(font, lines_, areaPixels(), opts_.align);
    if (!px.empty()) glyphs_ = {px.xMin / scale, px.yMin / scale, px.xMax / scale, px.yMax / scale};
}

int Text::areaPixels() const {
    // Rounded up so the area is not narrower than the width asked for: 101 points at scale 1.5 are
    // 151.5, so 152 pixels. 0 stands for no fixed width.
    return opts_.width > 0 ? static_cast<int>(std::ceil(opts_.width * layoutScale_)) : 0;
}

const std::vector<std::string>& Text::lines() const {
    relayout();
    return lines_;
}

Bounds Text::glyphBounds() const {
    relayout();
    if (glyphs_.empty()) return glyphs_;
    // glyphs_ counts from the block's top left but local coordinates count from the anchor: an
    // anchor of 0.5 and a width of 100 shift the box by -50.
    const float x0 = -anchorX() * width(), y0 = -anchorY() * height();
    return {x0 + glyphs_.xMin, y0 + glyphs_.yMin, x0 + glyphs_.xMax, y0 + glyphs_.yMax};
}

void Text::relayout() const {
    if (dirty_ || layoutScale_ != textScale()) layoutAt(textScale());
}

void Text::rasterize() const {
    tex_.reset();
    // The same font and pixel size as in layoutAt(), so the glyphs fit the lines wrapped there.
    TTF_Font* font = FontCache::get(opts_.font, opts_.size * layoutScale_);
    if (!font) return;
    Pixels px = text_raster::raster(font, lines_, areaPixels(), opts_.align);
    if (px.width > 0) tex_ = Texture::fromPixels(std::move(px));
}

float Text::measuredWidth() const {
    relayout();
    return mw_;
}

float Text::measuredHeight() const {
    relayout();
    return mh_;
}

float Text::width() const { return opts_.width > 0 ? opts_.width : measuredWidth(); }

float Text::height() const { return opts_.height > 0 ? opts_.height : measuredHeight(); }

void Text::draw(RenderContext& rc, const Affine& m, float alpha) const {
    // Glyphs are drawn at the window's scale, so they stay sharp on large windows.
    const float scale = rc.logicalToWindow().a;
    if (scale <= 0) return;
    if (dirty_ || layoutScale_ != scale) layoutAt(scale);
    if (!fontOk_) return;
    Color c = modulate(color_, alpha);
    // No glyph, no pixel: an empty text (a label waiting for its words) is not
    // rasterized again every frame to find it has none.
    if (c.a <= 0 || glyphs_.empty()) return;
    if (!tex_) rasterize();
    if (!tex_) return;
    // The layout at this scale, not textScale()'s: width() would lay out again.
    const float w = opts_.width > 0 ? opts_.width : mw_, h = opts_.height > 0 ? opts_.height : mh_;
    float x0 = -anchorX() * w, y0 = -anchorY() * h;
    // Sized from the texture rather than from w and h, so a given area places the text without
    // stretching it.
    Bounds dst{x0, y0, x0 + static_cast<float>(tex_->width()) / scale, y0 + static_cast<float>(tex_->height()) / scale};
    rc.drawTexture(*tex_, 0, 0, static_cast<float>(tex_->width()), static_cast<float>(tex_->height()), m, dst, c);
    if (!glyphs_.empty())
        rc.textDrawn(opts_.text, m, {x0 + glyphs_.xMin, y0 + glyphs_.yMin, x0 + glyphs_.xMax, y0 + glyphs_.yMax});
}

}  // namespace engine
