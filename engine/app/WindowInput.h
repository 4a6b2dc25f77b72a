#pragma once
#include <cstdint>
#include <map>

#include "engine/display/Transform.h"
#include "engine/input/TouchDispatcher.h"

union SDL_Event;

namespace engine {

// Turns the window's mouse and finger events into touches in logical points:
// the left mouse button is touch 0, each finger on a touch screen gets its own
// id from 1 up for as long as it is down.
class WindowInput {
public:
    // windowToLogical maps window pixels (renderer output) to logical points;
    // pixelsPerPoint converts SDL's window coordinates to those pixels.
    // Answers false for events that are not touches.
    bool translate(const SDL_Event& ev, const Affine& windowToLogical, float pixelsPerPointX,
                   float pixelsPerPointY, int outputW, int outputH, TouchDispatcher& touch);

private:
    int fingerSlot(std::int64_t finger, bool create);
    std::map<std::int64_t, int> fingers_;
    bool mouseDown_ = false;
};

}  // namespace engine
