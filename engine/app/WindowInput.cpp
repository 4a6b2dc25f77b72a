#include "engine/app/WindowInput.h"

#include <SDL.h>

namespace engine {

int WindowInput::fingerSlot(std::int64_t finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest id not held by another finger; 0 stays the mouse's.
    int id = 1;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (const auto& [f, slot] : fingers_)
            if (slot == id) taken = true;
        if (!taken) break;
    }
    fingers_[finger] = id;
    return id;
}

bool WindowInput::translate(const SDL_Event& ev, const Affine& windowToLogical, float pxX, float pxY,
                            int outputW, int outputH, TouchDispatcher& touch) {
    auto toLogical = [&](float wx, float wy) { return windowToLogical.apply({wx, wy}); };
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touch screens also send mouse events of their own; the finger events carry those.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return false;
            bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            if (down == mouseDown_) return false;
            mouseDown_ = down;
            Point p = toLogical(ev.button.x * pxX, ev.button.y * pxY);
            touch.queue(down ? TouchPhase::Began : TouchPhase::Ended, 0, p.x, p.y);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
            Point p = toLogical(ev.motion.x * pxX, ev.motion.y * pxY);
            touch.queue(TouchPhase::Moved, 0, p.x, p.y);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int id = fingerSlot(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
            if (id < 0) return false;
            Point p = toLogical(ev.tfinger.x * outputW, ev.tfinger.y * outputH);
            TouchPhase ph = ev.type == SDL_FINGERDOWN   ? TouchPhase::Began
                            : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                                      : TouchPhase::Moved;
            touch.queue(ph, id, p.x, p.y);
            if (ev.type == SDL_FINGERUP) fingers_.erase(ev.tfinger.fingerId);
            return true;
        }
        default: return false;
    }
}

}  // namespace engine
