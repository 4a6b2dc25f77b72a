#include <SDL.h>

#include "engine/app/Engine.h"
#include "engine/app/FramePacer.h"
#include "engine/app/WindowInput.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

bool Engine::runWindowed(long long maxFrames, const std::vector<std::pair<long long, std::string>>& shots) {
    if (!renderer_->hasWindow()) {
        Log::line("no window could be opened");
        if (maxFrames < 0) return false;
    }
    // Gamepads come and go while the game runs; SDL tells each one as it is
    // plugged in, those already there included, once this is up.
    const bool gamepads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!gamepads) Log::line(std::string("no gamepads: ") + SDL_GetError());
    bool ok = runWindowLoop(maxFrames, shots);
    if (gamepads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return ok;
}

bool Engine::runWindowLoop(long long maxFrames, const std::vector<std::pair<long long, std::string>>& shots) {
    WindowInput input(touch_, devices_);
    bool ok = true;
    const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    const Uint64 base = SDL_GetPerformanceCounter();
    auto realMs = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - base) / ticksPerMs; };
    FramePacer pacer(kFrameMs);
    long long ran = 0;

    while (!quit_ && (maxFrames < 0 || ran < maxFrames)) {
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
                input.translate(ev, map);
            }
        }
        if (quit_) break;

        // Fixed steps of game time for the real time gone by; the frame drawn
        // shows the last of them. A screenshot of a step that is not drawn
        // renders that step on its own.
        const int due = pacer.stepsDue(realMs());
        if (due == 0) {
            SDL_Delay(static_cast<Uint32>(pacer.msUntilNextStep(realMs())));
            continue;
        }
        for (int i = 0; i < due && !quit_ && (maxFrames < 0 || ran < maxFrames); ++i, ++ran) {
            step();
            if (i + 1 < due && !takeScreenshots(shots, false)) ok = false;
        }
        render();
        if (!takeScreenshots(shots, true)) ok = false;
        renderer_->present();
    }
    return ok;
}

}  // namespace engine
