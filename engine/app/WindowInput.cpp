#include "engine/app/WindowInput.h"

#include <SDL.h>

namespace engine {

int WindowInput::fingerSlot(std::int64_t finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest id not held by another finger; 0 stays the mouse's.
    int id = 1;
    for (;; ++id) {
        bool taken = false;
        for (const auto& [f, slot] : fingers_)
            if (slot == id) taken = true;
        if (!taken) break;
    }
    fingers_[finger] = id;
    return id;
}

void WindowInput::mouse(TouchPhase phase, float wx, float wy, const Mapping& m, TouchDispatcher& touch) {
    if (phase == TouchPhase::Began) {
        if (mouseDown_) return;
        mouseDown_ = true;
    } else if (!mouseDown_) {
        return;  // moves without the button, or a release we never saw pressed
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) mouseDown_ = false;
    Point p = m.windowToLogical.apply({wx * m.pixelsPerPointX, wy * m.pixelsPerPointY});
    touch.queue(phase, 0, p.x, p.y);
}

void WindowInput::finger(TouchPhase phase, std::int64_t fingerId, float nx, float ny, const Mapping& m,
                         TouchDispatcher& touch) {
    int id = fingerSlot(fingerId, phase == TouchPhase::Began);
    if (id < 0) return;
    Point p = m.windowToLogical.apply({nx * m.outputW, ny * m.outputH});
    touch.queue(phase, id, p.x, p.y);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) fingers_.erase(fingerId);
}

bool WindowInput::translate(const SDL_Event& ev, const Mapping& m, TouchDispatcher& touch) {
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch screens also send mouse events of their own; the finger events carry those.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return false;
            mouse(ev.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                  static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), m, touch);
            return true;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return false;
            mouse(TouchPhase::Moved, static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y), m, touch);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            TouchPhase ph = ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                            : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                                      : TouchPhase::Moved;
            finger(ph, ev.tfinger.fingerId, ev.tfinger.x, ev.tfinger.y, m, touch);
            return true;
        }
        default: return false;
    }
}

}  // namespace engine
