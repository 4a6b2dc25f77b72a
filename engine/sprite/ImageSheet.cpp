/*
 * Holds a sheet's frame rectangles and fetches its image only when texture() is first called.
 * Blurred copies are cut from that same texture and cached per frame, radius and direction.
 */
#include "engine/sprite/ImageSheet.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<ImageSheet> ImageSheet::create(const std::string& imagePath,
                                               std::vector<SheetFrameRect> frames) {
    auto sheet = std::make_shared<ImageSheet>();
    sheet->path_ = imagePath;
    sheet->frames_ = std::move(frames);
    if (sheet->frames_.empty()) Log::line("ImageSheet: no frames for " + imagePath);
    return sheet;
}

const SheetFrameRect& ImageSheet::frame(int n) const {
    // A sheet without frames still answers something drawable (and invisible).
    static const SheetFrameRect kEmpty{0, 0, 0, 0, false, 0, 0, 0, 0};
    if (frames_.empty()) return kEmpty;
    n = std::clamp(n, 1, static_cast<int>(frames_.size()));
    return frames_[static_cast<size_t>(n - 1)];
}

std::shared_ptr<Texture> ImageSheet::texture() const {
    if (!triedLoad_) {
        // Set before the load, so a failed load is not tried again by this sheet.
        triedLoad_ = true;
        tex_ = TextureCache::get(path_);  // logs the failure itself, once per path
    }
    return tex_;
}

}  // namespace engine

namespace engine {

std::shared_ptr<Texture> ImageSheet::blurredFrame(int n, BlurDirection dir, int radius) const {
    if (frames_.empty()) return nullptr;
    // Clamped before the key is built, so out-of-range numbers share the entry of the frame they
    // resolve to.
    n = std::clamp(n, 1, frameCount());
    radius = std::max(0, radius);
    BlurKey key{n, radius, dir};
    for (const auto& [k, t] : blurred_)
        if (k == key) return t;
    auto tex = texture();
    if (!tex) return nullptr;
    const SheetFrameRect& f = frame(n);
    Pixels cut = cropPixels(tex->pixels(), f.x, f.y, std::max(1, f.w), std::max(1, f.h));
    // Passing radius as grow too leaves room for the whole smear: a frame 20 wide with radius 3
    // becomes 26 wide.
    auto out = Texture::fromPixels(blurPixels(cut, dir, radius, radius));
    blurred_.emplace_back(key, out);
    return out;
}

}  // namespace engine
