#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/display/TextScale.h"
#include "engine/render/CpuTexture.h"
#include "engine/render/SdlRenderContext.h"

namespace engine {

namespace {
constexpr float kLogicalWidth = 480, kLogicalHeight = 320;

std::uint64_t nextRendererId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

struct Renderer::Impl {
    bool headless = true;
    bool videoInit = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // headless target
    std::uint64_t id = 0;
    std::unique_ptr<SdlRenderContext> rc;

    bool makeHeadless(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return false;
        renderer = SDL_CreateSoftwareRenderer(surface);
        return renderer != nullptr;
    }

    void destroyRenderer() {
        if (renderer) {
            CpuTexture::forgetRenderer(id);
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
        if (surface) {
            SDL_FreeSurface(surface);
            surface = nullptr;
        }
        rc.reset();
    }

    void attachContext() {
        id = nextRendererId();
        rc = std::make_unique<SdlRenderContext>(renderer, id, surface);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }

    // Black over the whole frame. Offscreen it is a plain fill of the surface:
    // SDL fills with streaming stores that push the frame out of the cache just
    // before every layer of the frame is drawn over it.
    void clear() {
        if (!surface) {
            SDL_RenderSetClipRect(renderer, nullptr);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            return;
        }
        // Drawing SDL still holds from the last frame lands before the clear.
        SDL_RenderFlush(renderer);
        auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
        const std::size_t pitch = static_cast<std::size_t>(surface->pitch) / 4;
        for (int y = 0; y < surface->h; ++y) std::fill_n(pixels + y * pitch, surface->w, 0xFF000000u);
    }

    void size(int& w, int& h) const {
        w = h = 0;
        if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    }
};

Renderer::Renderer(bool headless, int width, int height, const std::string& title, bool vsync)
    : impl_(std::make_unique<Impl>()) {
    impl_->headless = headless;
    // Pixel art: every texture is sampled nearest-neighbour.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (!headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            impl_->videoInit = true;
            impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                             height, SDL_WINDOW_RESIZABLE);
        }
        if (impl_->window) {
            Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
            impl_->renderer = SDL_CreateRenderer(impl_->window, -1, flags);
            if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!impl_->renderer) {
            Log::line(std::string("no window, drawing offscreen: ") + SDL_GetError());
            if (impl_->window) SDL_DestroyWindow(impl_->window);
            impl_->window = nullptr;
            impl_->headless = true;
        }
    }
    if (impl_->headless && !impl_->makeHeadless(width, height))
        Log::line(std::string("offscreen renderer failed: ") + SDL_GetError());
    if (impl_->renderer) impl_->attachContext();
    setTextScale(logicalToWindow().a);
}

Renderer::~Renderer() {
    impl_->destroyRenderer();
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Renderer::width() const {
    int w, h;
    impl_->size(w, h);
    return w;
}

int Renderer::height() const {
    int w, h;
    impl_->size(w, h);
    return h;
}

bool Renderer::hasWindow() const { return impl_->window != nullptr; }

unsigned Renderer::windowId() const { return impl_->window ? SDL_GetWindowID(impl_->window) : 0; }

void Renderer::resize(int w, int h) {
    if (w <= 0 || h <= 0) return;
    if (impl_->window) {
        SDL_SetWindowSize(impl_->window, w, h);
        return;
    }
    // The software renderer draws into the surface it was made with, so a new
    // size needs a new surface and renderer; textures upload again on next draw.
    impl_->destroyRenderer();
    if (impl_->makeHeadless(w, h))
        impl_->attachContext();
    else
        Log::line(std::string("offscreen renderer failed: ") + SDL_GetError());
    setTextScale(logicalToWindow().a);
}

Affine Renderer::logicalToWindow() const {
    int w, h;
    impl_->size(w, h);
    if (w <= 0 || h <= 0) return {};
    float s = std::min(static_cast<float>(w) / kLogicalWidth, static_cast<float>(h) / kLogicalHeight);
    return {s, 0, 0, s, (static_cast<float>(w) - kLogicalWidth * s) / 2, (static_cast<float>(h) - kLogicalHeight * s) / 2};
}

void Renderer::render(const Group& stage) {
    if (!impl_->renderer) return;
    // Offscreen the frame is cleared as it is drawn (SdlRenderContext::begin).
    if (!impl_->surface || !stage.isVisible() || stage.removed()) impl_->clear();
    if (!stage.isVisible() || stage.removed()) return;
    Affine l = logicalToWindow();
    // A window dragged to a new size changes it between two frames.
    setTextScale(l.a);
    // Whole pixels of the window the screen covers; a pixel the screen's edge
    // only partly covers goes to the screen, so every point of it shows.
    const Point topLeft = l.apply({0, 0}), bottomRight = l.apply({kLogicalWidth, kLogicalHeight});
    const int x0 = static_cast<int>(std::floor(topLeft.x + 1e-3f)), y0 = static_cast<int>(std::floor(topLeft.y + 1e-3f));
    const int x1 = static_cast<int>(std::ceil(bottomRight.x - 1e-3f)), y1 = static_cast<int>(std::ceil(bottomRight.y - 1e-3f));
    impl_->rc->begin(l, SDL_Rect{x0, y0, x1 - x0, y1 - y0},
                     impl_->surface ? SdlRenderContext::Backdrop::Black : SdlRenderContext::Backdrop::Kept);
    stage.draw(*impl_->rc, l * stage.localTransform(), 1.f);
    impl_->rc->end();
}

std::vector<DrawnText> Renderer::drawnTexts(const Group& stage) {
    const Affine l = logicalToWindow();
    setTextScale(l.a);
    return DrawnTexts(stage, l, {0, 0, static_cast<float>(width()), static_cast<float>(height())});
}

void Renderer::present() {
    if (impl_->window && impl_->renderer) SDL_RenderPresent(impl_->renderer);
}

Pixels Renderer::readPixels() {
    Pixels px;
    if (!impl_->renderer) return px;
    int w, h;
    impl_->size(w, h);
    px.width = w;
    px.height = h;
    px.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.rgba.data(), w * 4) != 0) {
        Log::line(std::string("reading the window failed: ") + SDL_GetError());
        px = {};
    }
    return px;
}

bool Renderer::savePng(const std::string& path) {
    Pixels px = readPixels();
    if (px.width == 0) return false;
    return TextureCache::savePng(path, px);
}

}  // namespace engine
