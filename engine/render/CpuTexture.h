#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/TexelRuns.h"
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
    // The pixels as 32-bit ARGB, made on first use, for drawing offscreen.
    const std::vector<std::uint32_t>& argb() const;
    // The image as runs of equal texels, made with argb(); nullptr for an image
    // with too many runs to be worth it (see TexelRuns.h).
    const TexelRuns* runs() const;
    // The image as runs of clear, opaque and see-through texels, when it has no
    // runs() (see TexelRuns.h); nullptr for an image without either.
    const TexelRuns* opacityRuns() const;
    // Any pixels converted to 32-bit ARGB.
    static void toArgb(const Pixels& px, std::vector<std::uint32_t>& out);

private:
    Pixels px_;
    mutable SDL_Texture* gpu_ = nullptr;
    mutable std::uint64_t owner_ = 0;
    mutable bool failed_ = false;
    mutable std::vector<std::uint32_t> argb_;
    mutable TexelRuns runs_;
    mutable TexelRuns opacityRuns_;
};

}  // namespace engine
