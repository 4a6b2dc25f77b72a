#pragma once
#include <cstdint>

#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The one kind of Texture: pixels in memory, copied to a renderer the first time
// they are drawn there. A renderer that goes away first tells every texture it
// holds (forgetRenderer), so a texture outliving it never frees a stale handle.
class CpuTexture final : public Texture {
public:
    explicit CpuTexture(Pixels px);
    ~CpuTexture() override;
    int width() const override { return px_.width; }
    int height() const override { return px_.height; }
    const Pixels& pixels() const override { return px_; }

    // The renderer-side copy for the renderer with this id; nullptr when it cannot
    // be made (an empty image, a renderer out of memory).
    SDL_Texture* upload(SDL_Renderer* r, std::uint64_t rendererId) const;
    static void forgetRenderer(std::uint64_t rendererId);

private:
    Pixels px_;
    mutable SDL_Texture* gpu_ = nullptr;
    mutable std::uint64_t owner_ = 0;
    mutable bool failed_ = false;
};

}  // namespace engine
