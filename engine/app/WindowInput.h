#pragma once
#include <cstdint>
#include <map>

#include "engine/display/Transform.h"
#include "engine/input/DeviceFingers.h"
#include "engine/input/TouchDispatcher.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// Turns the window's events into touches in logical points: the left mouse
// button is touch 0, each finger on a touch screen gets its own id from 1 up for
// as long as it is down, and keys and gamepads go to DeviceFingers. A touch that
// begins in the bars around the screen goes nowhere; one that began on the screen
// and slides into them stays at the screen's edge. When the window loses the
// focus or the pointer, every held finger is cancelled: its release may never
// reach us.
class WindowInput {
public:
    // How the window maps to the logical screen for the current frame.
    struct Mapping {
        Affine windowToLogical;             // renderer output pixels -> logical points
        float pixelsPerPointX = 1, pixelsPerPointY = 1;  // SDL window coordinates -> output pixels
        int outputW = 0, outputH = 0;
    };

    WindowInput(TouchDispatcher& touch, DeviceFingers& devices) : touch_(touch), devices_(devices) {}
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    // Answers false for events that are none of these.
    bool translate(const SDL_Event& ev, const Mapping& m);

    // The same, without SDL: window coordinates for the mouse, 0..1 for fingers.
    void mouse(TouchPhase phase, float wx, float wy, const Mapping& m);
    void finger(TouchPhase phase, std::int64_t fingerId, float nx, float ny, const Mapping& m);
    // Every held finger, of every device, cancelled.
    void cancelAll();

private:
    int fingerSlot(std::int64_t finger, bool create);
    // Where a touch lands; false when it begins off the screen.
    bool onScreen(TouchPhase phase, Point& p) const;
    void gamepadAdded(int deviceIndex);
    void gamepadRemoved(int instance);

    TouchDispatcher& touch_;
    DeviceFingers& devices_;
    std::map<std::int64_t, int> fingers_;
    std::map<std::int64_t, Point> fingerAt_;
    bool mouseDown_ = false;
    Point mouseAt_;
    std::map<int, _SDL_GameController*> gamepads_;  // by joystick instance id
};

}  // namespace engine
