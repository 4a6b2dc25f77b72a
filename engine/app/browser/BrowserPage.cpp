#include "engine/app/browser/BrowserPage.h"

#include <emscripten.h>

namespace engine::BrowserPage {
namespace {

// Chrome counts only some events as a user's gesture (a touch's end, not its start),
// so every one of them is listened for until the sound really runs. SDL keeps its
// audio context in Module.SDL2; it may be made after this is installed.
EM_JS(void, installSoundUnlock, (), {
    var events = ['touchstart', 'touchend', 'pointerdown', 'pointerup', 'mousedown', 'keydown', 'click'];
    function unlock() {
        var ctx = Module['SDL2'] && Module['SDL2'].audioContext;
        if (!ctx) return;
        if (ctx.state === 'running') {
            events.forEach(function(e) { document.removeEventListener(e, unlock, true); });
            return;
        }
        ctx.resume();
    }
    events.forEach(function(e) { document.addEventListener(e, unlock, true); });
});

EM_JS(void, tellFrameDrawn, (double frame), {
    if (Module['onFrameDrawn']) Module['onFrameDrawn'](frame);
});

}  // namespace

void prepare() { installSoundUnlock(); }

void frameDrawn(std::uint64_t frame) { tellFrameDrawn(static_cast<double>(frame)); }

}  // namespace engine::BrowserPage
