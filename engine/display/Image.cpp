/*
 * Shows a texture shared through the cache, stretched over the object's local bounds.
 */
#include "engine/display/Image.h"

#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<Image> Image::create(const GroupPtr& parent, const std::string& path) {
    auto img = std::make_shared<Image>();
    img->path_ = path;
    img->texture_ = TextureCache::get(path);
    // Without a texture the size stays at its default of 0 x 0.
    if (img->texture_) {
        img->w_ = static_cast<float>(img->texture_->width());
        img->h_ = static_cast<float>(img->texture_->height());
    }
    if (parent) parent->insert(img);
    return img;
}

std::shared_ptr<Image> Image::create(const GroupPtr& parent, const std::string& path, float w, float h) {
    auto img = std::make_shared<Image>();
    img->path_ = path;
    img->texture_ = TextureCache::get(path);
    img->w_ = w;
    img->h_ = h;
    // The size was assigned without geometryChanged(), so it must be in place before a group takes
    // the object in.
    if (parent) parent->insert(img);
    return img;
}

void Image::draw(RenderContext& rc, const Affine& m, float alpha) const {
    if (!texture_) return;
    Color c = modulate(Color{}, alpha);
    if (c.a <= 0) return;
    // The source is the full texture in its own pixels, so setSize() stretches the picture and
    // never crops it.
    rc.drawTexture(*texture_, 0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height()), m,
                   localBounds(), c);
}

}  // namespace engine
