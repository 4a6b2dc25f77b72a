/*
 * Draws gradient quads that repeat unchanged from saved pixels. draw() looks the quad up by Key: a
 * first sighting is only noted and left to the caller, a second is rasterised by prepare() and
 * kept, and later ones reuse those pixels. Opaque results go through blitAffine, see-through ones
 * through an SDL blended blit. Both lists are short and drop their oldest entry, so a quad pushed
 * out has to be seen twice again.
 */
#include "engine/render/PreparedGradients.h"

#include <algorithm>

namespace engine {
namespace {
// A scene has one or two still gradients; anything that moves is never kept.
constexpr std::size_t kKept = 4, kSeen = 8;

// Age counts from insertion, as a hit does not move an entry: with most at 4, a fifth item drops
// the first. The new item always ends up last, which draw() relies on, and iterators into the list
// do not survive the call.
template <class T>
void keepNewest(std::vector<T>& list, T item, std::size_t most) {
    list.push_back(std::move(item));
    if (list.size() > most) list.erase(list.begin());
}
}  // namespace

// Texture coordinates are left out because the quad is drawn without a texture. Clip and target
// size count because the saved pixels are already cut to them.
bool PreparedGradients::Key::operator==(const Key& o) const {
    if (width != o.width || height != o.height) return false;
    if (clip.x != o.clip.x || clip.y != o.clip.y || clip.w != o.clip.w || clip.h != o.clip.h) return false;
    for (std::size_t i = 0; i < quad.size(); ++i) {
        const SDL_Vertex &a = quad[i], &b = o.quad[i];
        if (a.position.x != b.position.x || a.position.y != b.position.y || a.color.r != b.color.r ||
            a.color.g != b.color.g || a.color.b != b.color.b || a.color.a != b.color.a)
            return false;
    }
    return true;
}

// Needs p.key filled in, and sets the rest of p from it; on false p is not fit to keep.
bool PreparedGradients::prepare(const BlitTarget& target, Prepared& p) {
    // SDL draws it onto a clear surface of the target's size, within the same clip:
    // its own rasterisation and interpolation, so the covered pixels are its own.
    SDL_Surface* scratch = SDL_CreateRGBSurfaceWithFormat(0, target.width, target.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!scratch) return false;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(scratch);
    if (!r) {
        SDL_FreeSurface(scratch);
        return false;
    }
    p.seeThrough = std::any_of(p.key.quad.begin(), p.key.quad.end(), [](const SDL_Vertex& v) { return v.color.a < 255; });
    // Blending onto the clear surface would scale the colours by alpha here and again in the later
    // blit: red 200 at alpha 128 would be stored as about 100 and reach a black frame as about 50.
    SDL_SetRenderDrawBlendMode(r, p.seeThrough ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(r, &p.key.clip);
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    // SDL queues its drawing, so the flush has to come before the pixels are read.
    const bool drawn = SDL_RenderGeometry(r, nullptr, p.key.quad.data(), 4, indices, 6) == 0 && SDL_RenderFlush(r) == 0;
    SDL_DestroyRenderer(r);
    if (drawn) {
        const auto* px = static_cast<const std::uint32_t*>(scratch->pixels);
        const int pitch = scratch->pitch / 4;
        // The box starts inside out, so a quad that covers nothing ends with a width and height of
        // 0. Covered columns 10 to 19 give x0 = 10, x1 = 20 and a width of 10.
        int x0 = scratch->w, y0 = scratch->h, x1 = 0, y1 = 0;
        for (int y = 0; y < scratch->h; ++y)
            for (int x = 0; x < scratch->w; ++x)
                if (px[y * pitch + x] >> 24) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
                    y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
                }
        p.x = x0, p.y = y0, p.w = std::max(0, x1 - x0), p.h = std::max(0, y1 - y0);
        p.argb.resize(static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h));
        for (int y = 0; y < p.h; ++y)
            std::copy_n(px + (y0 + y) * pitch + x0, p.w, p.argb.begin() + static_cast<std::ptrdiff_t>(y) * p.w);
        if (!p.seeThrough) p.runs = TexelRuns::of(p.argb.data(), p.w, p.h);
    }
    SDL_FreeSurface(scratch);
    return drawn;
}

void PreparedGradients::blitSeeThrough(const BlitTarget& target, SDL_Surface* surface, const Prepared& p) {
    // The surface borrows p.argb rather than copying it, and freeing the surface leaves those
    // pixels in place; the blit only reads them, hence the const_cast.
    SDL_Surface* scratch = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(p.argb.data()), p.w, p.h, 32,
                                                              p.w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!scratch) return;
    // Blending reads what lies underneath, so pixels not yet drawn this frame must be black before
    // the blit.
    if (target.clear) target.clear->prepare(p.x, p.y, p.x + p.w, p.y + p.h);
    SDL_SetSurfaceBlendMode(scratch, SDL_BLENDMODE_BLEND);
    // The renderer keeps its own clip on the surface; the pixels kept lie inside
    // the gradient's clip already.
    SDL_Rect kept;
    SDL_GetClipRect(surface, &kept);
    SDL_SetClipRect(surface, nullptr);
    SDL_Rect at{p.x, p.y, p.w, p.h};
    SDL_BlitSurface(scratch, nullptr, surface, &at);
    SDL_SetClipRect(surface, &kept);
    SDL_FreeSurface(scratch);
}

bool PreparedGradients::draw(const BlitTarget& target, SDL_Surface* surface, const std::array<SDL_Vertex, 4>& quad,
                             const SDL_Rect& clip) {
    Key key{quad, clip, target.width, target.height};
    auto kept = std::find_if(kept_.begin(), kept_.end(), [&](const Prepared& p) { return p.key == key; });
    if (kept == kept_.end()) {
        auto seen = std::find(seenOnce_.begin(), seenOnce_.end(), key);
        if (seen == seenOnce_.end()) {
            keepNewest(seenOnce_, key, kSeen);
            return false;
        }
        // The key leaves the list before the attempt, so if prepare() fails the next draw counts
        // as a first sighting again.
        seenOnce_.erase(seen);
        Prepared p;
        p.key = key;
        if (!prepare(target, p)) return false;
        keepNewest(kept_, std::move(p), kKept);
        kept = kept_.end() - 1;
    }
    const Prepared& p = *kept;
    // A quad with no visible pixels counts as drawn, which spares the caller from sending it
    // through SDL.
    if (p.w == 0 || p.h == 0) return true;
    if (p.seeThrough) {
        blitSeeThrough(target, surface, p);
        return true;
    }
    const BlitSource source{p.argb.data(), p.w, p.h, p.runs.empty() ? nullptr : &p.runs};
    blitAffine(target, source, 0, 0, static_cast<float>(p.w), static_cast<float>(p.h),
               Affine{1, 0, 0, 1, static_cast<float>(p.x), static_cast<float>(p.y)},
               Bounds{0, 0, static_cast<float>(p.w), static_cast<float>(p.h)}, 255, 255, 255, 255);
    return true;
}

}  // namespace engine
