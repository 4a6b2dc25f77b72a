// The browser's main loop: the page owns the loop, so instead of looping here the
// engine hands one frame's work to the browser's frame callback (requestAnimationFrame)
// and returns to it every time. Each call runs the fixed steps the real time asks
// for, exactly as the desktop loop does, so play is the same on both.
#include <SDL.h>
#include <emscripten.h>

#include <string>

#include "engine/app/Engine.h"
#include "engine/app/FramePacer.h"
#include "engine/app/WindowInput.h"
#include "engine/app/browser/BrowserPage.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// The simulated infinite loop leaves this call by a JavaScript throw, and on the way
// out each C++ exception frame puts the stack pointer back where it was: the stack
// of the callers (the engine itself among them) would be free for the next call from
// the page to write over. So once the throw is done, and before any event or frame
// comes in, the stack pointer is set below them for good.
EM_JS(void, keepCallersStack, (), {
    var below = stackSave();
    Promise.resolve().then(function() { stackRestore(below); });
});

}  // namespace

bool Engine::runWindowed(long long maxFrames, const std::vector<std::pair<long long, std::string>>& shots) {
    if (!renderer_->hasWindow()) {
        Log::line("no canvas could be drawn on");
        return false;
    }
    // Screenshots are files of a desktop run; the page is its own picture.
    if (!shots.empty()) Log::line("screenshots are not taken in the browser");

    // Declared in this member so that it may reach the engine's insides as the
    // desktop loop does.
    struct Loop {
        Engine& eng;
        long long maxFrames;
        WindowInput input{eng.touch_, eng.devices_};
        FramePacer pacer{kFrameMs};
        long long ran = 0;
        double startMs = emscripten_get_now();

        Loop(Engine& e, long long frames) : eng(e), maxFrames(frames) {}

        void frame() {
            SDL_Window* win = SDL_GetWindowFromID(eng.renderer_->windowId());
            int winW = 0, winH = 0;
            if (win) SDL_GetWindowSize(win, &winW, &winH);
            WindowInput::Mapping map;
            map.outputW = eng.windowWidth();
            map.outputH = eng.windowHeight();
            eng.renderer_->logicalToWindow().invert(map.windowToLogical);
            map.pixelsPerPointX = winW > 0 ? static_cast<float>(map.outputW) / winW : 1.f;
            map.pixelsPerPointY = winH > 0 ? static_cast<float>(map.outputH) / winH : 1.f;

            SDL_Event ev;
            while (SDL_PollEvent(&ev)) input.translate(ev, map);

            const int due = pacer.stepsDue(emscripten_get_now() - startMs);
            for (int i = 0; i < due && !eng.quit_ && (maxFrames < 0 || ran < maxFrames); ++i, ++ran) eng.step();
            if (due > 0) {
                eng.render();
                eng.renderer_->present();
                BrowserPage::frameDrawn(eng.frame());
            }
            // A tab is never closed from inside: a finished run only stops drawing.
            if (eng.quit_ || (maxFrames >= 0 && ran >= maxFrames)) emscripten_cancel_main_loop();
        }
    };

    // Gamepads as on the desktop (the browser's Gamepad API behind SDL); the page
    // lives as long as the loop, so the subsystem is never shut.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::line(std::string("no gamepads: ") + SDL_GetError());
    BrowserPage::prepare();
    // The loop outlives this call: the browser calls it until the tab goes. The
    // simulated infinite loop below never returns to the caller, whose stack (this
    // engine included) stays as it is.
    auto* loop = new Loop(*this, maxFrames);
    keepCallersStack();
    emscripten_set_main_loop_arg([](void* p) { static_cast<Loop*>(p)->frame(); }, loop, 0, 1);
    return true;
}

}  // namespace engine
