#pragma once
#include <memory>
#include <string>

#include "engine/display/Group.h"

namespace engine {

class Texture;  // render/Texture.h; shared through the texture cache

// A PNG (or any image SDL_image reads) by resource path, e.g. "GFX/finger_2.png".
// A missing file logs once and draws nothing; the object still has its given size.
class Image : public DisplayObject {
public:
    // Natural size of the file.
    static std::shared_ptr<Image> create(const GroupPtr& parent, const std::string& path);
    // Drawn stretched to w x h.
    static std::shared_ptr<Image> create(const GroupPtr& parent, const std::string& path, float w, float h);

    float width() const override { return w_; }
    float height() const override { return h_; }
    void setSize(float w, float h) {
        w_ = w;
        h_ = h;
        geometryChanged();
    }
    const std::string& path() const { return path_; }
    bool loaded() const { return texture_ != nullptr; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    void draw(RenderContext& rc, const Affine& m, float alpha) const override;

protected:
    std::string path_;
    std::shared_ptr<Texture> texture_;
    float w_ = 0, h_ = 0;
};

}  // namespace engine
