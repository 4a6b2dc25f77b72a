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
    // How the window maps to the logical screen for the current frame.
    struct Mapping {
        Affine windowToLogical;             // renderer output pixels -> logical points
        float pixelsPerPointX = 1, pixelsPerPointY = 1;  // SDL window coordinates -> output pixels
        int outputW = 0, outputH = 0;
    };

    // Answers false for events that are not touches.
    bool translate(const SDL_Event& ev, const Mapping& m, TouchDispatcher& touch);

    // The same, without SDL: window coordinates for the mouse, 0..1 for fingers.
    void mouse(TouchPhase phase, float wx, float wy, const Mapping& m, TouchDispatcher& touch);
    void finger(TouchPhase phase, std::int64_t fingerId, float nx, float ny, const Mapping& m,
                TouchDispatcher& touch);

private:
    int fingerSlot(std::int64_t finger, bool create);
    std::map<std::int64_t, int> fingers_;
    bool mouseDown_ = false;
};

}  // namespace engine
