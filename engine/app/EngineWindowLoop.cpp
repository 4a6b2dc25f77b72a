#include <SDL.h>

#include "engine/app/Engine.h"
#include "engine/app/WindowInput.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

bool Engine::runWindowed(long long maxFrames, const std::vector<std::pair<long long, std::string>>& shots) {
    if (!renderer_->hasWindow()) {
        Log::line("no window could be opened");
        if (maxFrames < 0) return false;
    }
    WindowInput input;
    bool ok = true;
    const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    Uint64 base = SDL_GetPerformanceCounter();
    long long paced = 0;  // frames since base

    for (long long ran = 0; !quit_ && (maxFrames < 0 || ran < maxFrames); ++ran) {
        SDL_Window* win = SDL_GetWindowFromID(renderer_->windowId());
        int winW = 0, winH = 0;
        if (win) SDL_GetWindowSize(win, &winW, &winH);
        WindowInput::Mapping map;
        map.outputW = windowWidth();
        map.outputH = windowHeight();
        renderer_->logicalToWindow().invert(map.windowToLogical);
        // High-DPI windows draw more pixels than SDL's window coordinates count.
        map.pixelsPerPointX = winW > 0 ? static_cast<float>(map.outputW) / winW : 1.f;
        map.pixelsPerPointY = winH > 0 ? static_cast<float>(map.outputH) / winH : 1.f;

        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            if (ev.type == SDL_QUIT) {
                quit_ = true;
            } else if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_CLOSE) {
                quit_ = true;
            } else {
                // A resize needs nothing here: the renderer follows the window and
                // the next frame's mapping is read afresh above.
                input.translate(ev, map, touch_);
            }
        }
        if (quit_) break;

        step();
        render();
        if (!takeScreenshots(shots, true)) ok = false;
        renderer_->present();

        // Pace to real time whether or not vsync is on (and whatever the monitor's
        // rate): the game's clock advances by exactly one frame per step.
        ++paced;
        const double targetMs = paced * kFrameMs;
        const double elapsedMs = static_cast<double>(SDL_GetPerformanceCounter() - base) / ticksPerMs;
        if (elapsedMs < targetMs) {
            SDL_Delay(static_cast<Uint32>(targetMs - elapsedMs));
        } else if (elapsedMs - targetMs > 5 * kFrameMs) {
            // Far behind (a stall, a dragged window): start afresh rather than racing to catch up.
            base = SDL_GetPerformanceCounter();
            paced = 0;
        }
    }
    return ok;
}

}  // namespace engine
