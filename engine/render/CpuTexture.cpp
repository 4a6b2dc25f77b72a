#include "engine/render/CpuTexture.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace engine {

namespace {
// Textures that hold a renderer-side copy. The game runs its drawing on one
// thread, so a plain set is enough. Never destroyed: cached textures are freed
// during static destruction and must still find it.
std::unordered_set<const CpuTexture*>& uploaded() {
    static auto* set = new std::unordered_set<const CpuTexture*>;
    return *set;
}
}  // namespace

std::shared_ptr<Texture> Texture::fromPixels(Pixels px) {
    size_t need = static_cast<size_t>(std::max(px.width, 0)) * static_cast<size_t>(std::max(px.height, 0)) * 4;
    // A buffer that does not match its size would be read out of bounds on upload.
    if (px.width <= 0 || px.height <= 0 || px.rgba.size() != need) {
        px.width = std::max(px.width, 0);
        px.height = std::max(px.height, 0);
        px.rgba.resize(need, 0);
    }
    return std::make_shared<CpuTexture>(std::move(px));
}

CpuTexture::CpuTexture(Pixels px) : px_(std::move(px)) {}

CpuTexture::~CpuTexture() {
    if (gpu_) {
        SDL_DestroyTexture(gpu_);
        uploaded().erase(this);
    }
}

SDL_Texture* CpuTexture::upload(SDL_Renderer* r, std::uint64_t rendererId) const {
    if (gpu_ && owner_ == rendererId) return gpu_;
    if (gpu_) {  // drawn by another live renderer before: move over
        SDL_DestroyTexture(gpu_);
        gpu_ = nullptr;
        uploaded().erase(this);
    }
    if (failed_ && owner_ == rendererId) return nullptr;
    owner_ = rendererId;
    failed_ = false;
    if (px_.width <= 0 || px_.height <= 0) {
        failed_ = true;
        return nullptr;
    }
    // ARGB8888 is what renderers and the offscreen surface use natively; the
    // software blitters only have fast paths between such formats.
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, px_.width, px_.height);
    if (!t) {
        failed_ = true;
        return nullptr;
    }
    std::vector<std::uint8_t> argb(px_.rgba.size());
    SDL_ConvertPixels(px_.width, px_.height, SDL_PIXELFORMAT_RGBA32, px_.rgba.data(), px_.width * 4,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), px_.width * 4);
    SDL_UpdateTexture(t, nullptr, argb.data(), px_.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    gpu_ = t;
    uploaded().insert(this);
    return gpu_;
}

void CpuTexture::toArgb(const Pixels& px, std::vector<std::uint32_t>& out) {
    size_t n = static_cast<size_t>(px.width) * static_cast<size_t>(px.height);
    out.resize(n);
    const std::uint8_t* p = px.rgba.data();
    for (size_t i = 0; i < n && i * 4 + 3 < px.rgba.size(); ++i, p += 4)
        out[i] = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

const std::vector<std::uint32_t>& CpuTexture::argb() const {
    if (argb_.empty() && px_.width > 0 && px_.height > 0) {
        toArgb(px_, argb_);
        runs_ = TexelRuns::of(argb_.data(), px_.width, px_.height);
        if (runs_.empty()) opacityRuns_ = TexelRuns::byOpacity(argb_.data(), px_.width, px_.height);
    }
    return argb_;
}

const TexelRuns* CpuTexture::runs() const {
    argb();
    return runs_.empty() ? nullptr : &runs_;
}

const TexelRuns* CpuTexture::opacityRuns() const {
    argb();
    return opacityRuns_.empty() ? nullptr : &opacityRuns_;
}

void CpuTexture::forgetRenderer(std::uint64_t rendererId) {
    auto& set = uploaded();
    for (auto it = set.begin(); it != set.end();) {
        const CpuTexture* t = *it;
        if (t->owner_ == rendererId) {
            // The renderer frees its textures itself when it is destroyed.
            t->gpu_ = nullptr;
            t->owner_ = 0;
            it = set.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
