#include "engine/display/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontCache.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextRaster.h"

namespace engine {

namespace {

// Size of text whose font could not be loaded, so layouts that read it still work.
void estimate(const TextOptions& o, float& w, float& h) {
    float charW = 0.55f * o.size, lineH = 1.2f * o.size;
    float widest = 0, lines = 0;
    size_t start = 0;
    while (true) {
        size_t nl = o.text.find('\n', start);
        size_t len = (nl == std::string::npos ? o.text.size() : nl) - start;
        float lw = static_cast<float>(len) * charW;
        if (o.width > 0 && lw > o.width) {
            lines += std::ceil(lw / o.width);
            widest = o.width;
        } else {
            lines += 1;
            widest = std::max(widest, lw);
        }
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

void Text::relayout() const {
    dirty_ = false;
    tex_.reset();
    lines_.clear();
    TTF_Font* font = FontCache::get(opts_.font, opts_.size);
    fontOk_ = font != nullptr;
    if (!font) {
        estimate(opts_, mw_, mh_);
        return;
    }
    lines_ = text_raster::wrap(font, opts_.text, opts_.width);
    mw_ = static_cast<float>(text_raster::blockWidth(font, lines_));
    mh_ = static_cast<float>(text_raster::blockHeight(font, lines_.size()));
}

void Text::rasterize(float scale) const {
    tex_.reset();
    texScale_ = scale;
    TTF_Font* font = FontCache::get(opts_.font, opts_.size * scale);
    if (!font) return;
    int area = opts_.width > 0 ? static_cast<int>(std::ceil(opts_.width * scale)) : 0;
    Pixels px = text_raster::raster(font, lines_, area, opts_.align);
    if (px.width > 0) tex_ = Texture::fromPixels(std::move(px));
}

float Text::measuredWidth() const {
    if (dirty_) relayout();
    return mw_;
}

float Text::measuredHeight() const {
    if (dirty_) relayout();
    return mh_;
}

float Text::width() const { return opts_.width > 0 ? opts_.width : measuredWidth(); }

float Text::height() const { return opts_.height > 0 ? opts_.height : measuredHeight(); }

void Text::draw(RenderContext& rc, const Affine& m, float alpha) const {
    if (dirty_) relayout();
    if (!fontOk_) return;
    Color c = modulate(color_, alpha);
    if (c.a <= 0) return;
    // Glyphs are drawn at the window's scale, so they stay sharp on large windows.
    float scale = rc.logicalToWindow().a;
    if (scale <= 0) return;
    if (!tex_ || texScale_ != scale) rasterize(scale);
    if (!tex_) return;
    float w = width(), h = height();
    float x0 = -anchorX() * w, y0 = -anchorY() * h;
    Bounds dst{x0, y0, x0 + static_cast<float>(tex_->width()) / scale, y0 + static_cast<float>(tex_->height()) / scale};
    rc.drawTexture(*tex_, 0, 0, static_cast<float>(tex_->width()), static_cast<float>(tex_->height()), m, dst, c);
}

}  // namespace engine
