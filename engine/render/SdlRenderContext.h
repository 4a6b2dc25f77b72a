#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/FrameClear.h"
#include "engine/render/PreparedGradients.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SoftwareBlit.h"

namespace engine {

// Draws through SDL_RenderGeometry, so rotation, mirroring, non-uniform scale,
// gradients and tint all take the same path.
class SdlRenderContext final : public RenderContext {
public:
    // offscreen: the software renderer's target surface; images are then drawn
    // straight into it (see SoftwareBlit.h) rather than through SDL's copies.
    SdlRenderContext(SDL_Renderer* r, std::uint64_t rendererId, SDL_Surface* offscreen)
        : r_(r), id_(rendererId), offscreen_(offscreen) {}
    // What a frame is drawn over: what the target holds, or black. Offscreen, black
    // is put only where the frame needs it (FrameClear.h), bars included, by the
    // frame's end; in a window the caller clears first.
    enum class Backdrop { Kept, Black };
    // screen: the window pixels the logical screen covers. Nothing is drawn
    // outside it: the bars stay as the clear left them.
    void begin(const Affine& logicalToWindow, const SDL_Rect& screen, Backdrop backdrop = Backdrop::Kept);
    void end();

    void fillRect(const Affine& m, const Bounds& local, const Color& top, const Color& bottom) override;
    void fillPolygon(const Affine& m, const std::vector<Point>& pts, const Color& top,
                     const Color& bottom) override;
    void strokePolyline(const Affine& m, const std::vector<Point>& pts, bool closed, float width,
                        const Color& c) override;
    void drawTexture(const Texture& tex, float sx, float sy, float sw, float sh, const Affine& m,
                     const Bounds& dst, const Color& tint) override;
    void pushClip(const Bounds& windowRect) override;
    void popClip() override;
    const Affine& logicalToWindow() const override { return logical_; }
    Bounds visibleRect() const override;

private:
    void submit(SDL_Texture* tex);
    // The innermost clip, the screen itself when no widget clips.
    const SDL_Rect& clip() const { return clips_.empty() ? screen_ : clips_.back(); }
    BlitTarget offscreenTarget();
    bool fillFlatOffscreen(const Affine& m, const Bounds& b, SDL_Color top, SDL_Color bottom);
    void blitOffscreen(const Texture& tex, float sx, float sy, float sw, float sh, const Affine& m,
                       const Bounds& dst, SDL_Color col);
    SDL_Renderer* r_;
    std::uint64_t id_;
    SDL_Surface* offscreen_;
    Affine logical_;
    SDL_Rect screen_{0, 0, 0, 0};
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    std::vector<SDL_Rect> clips_;
    PreparedGradients gradients_;
    FrameClear clear_;
};

}  // namespace engine
