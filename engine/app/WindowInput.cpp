/*
 * Sorts SDL events by type in translate() and passes them on as game input. Mouse and finger
 * positions are turned into logical points, checked against the screen and queued on the touch
 * dispatcher, which hands them out during an engine step; keys and gamepads go to the device
 * fingers instead. What is held, and where it was last seen, is remembered here, so that moves and
 * releases without a known press are dropped and cancelAll() can end each touch in its place.
 */
#include "engine/app/WindowInput.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/app/Engine.h"

namespace engine {
namespace {

// Buttons without a counterpart give nullopt, and translate() then ignores the press.
std::optional<PadButton> padButtonOf(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        default: return std::nullopt;
    }
}

// SDL's axis runs from -32768 to 32767, so the lowest value divides to slightly under -1; the
// clamp brings it back. A reading of 16384 gives about 0.5.
float axisOf(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.f, -1.f, 1.f);
}

}  // namespace

// On the desktop the window loop returns, and so destroys this object, before the gamepad
// subsystem is shut: the pads are closed while SDL can still do it.
WindowInput::~WindowInput() {
    for (const auto& [id, pad] : gamepads_) SDL_GameControllerClose(pad);
}

// Answers -1 for an unknown finger unless create is set, so only a press can claim an id.
int WindowInput::fingerSlot(std::int64_t finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest id not held by another finger; 0 stays the mouse's.
    int id = 1;
    // With ids 1 and 3 held, a new finger gets 2. The search always ends, as the held ids are
    // finite.
    for (;; ++id) {
        bool taken = false;
        for (const auto& [f, slot] : fingers_)
            if (slot == id) taken = true;
        if (!taken) break;
    }
    fingers_[finger] = id;
    return id;
}

// A press is only tested, edges included, and its point left alone. Any other phase is always
// accepted and has its point moved to the nearest edge: (500, -10) becomes (480, 0).
bool WindowInput::onScreen(TouchPhase phase, Point& p) const {
    const bool inside = p.x >= 0 && p.x <= kScreenWidth && p.y >= 0 && p.y <= kScreenHeight;
    if (phase == TouchPhase::Began) return inside;
    p.x = std::clamp(p.x, 0.f, kScreenWidth);
    p.y = std::clamp(p.y, 0.f, kScreenHeight);
    return true;
}

void WindowInput::mouse(TouchPhase phase, float wx, float wy, const Mapping& m) {
    if (phase == TouchPhase::Began && mouseDown_) return;
    if (phase != TouchPhase::Began && !mouseDown_) return;  // moves without the button, or a release we never saw pressed
    // Two steps: window coordinates to output pixels, then pixels to logical points. In a 960 wide
    // window drawn with 1920 pixels, x = 100 is pixel 200 before the mapping.
    Point p = m.windowToLogical.apply({wx * m.pixelsPerPointX, wy * m.pixelsPerPointY});
    // A press refused here leaves mouseDown_ false, so the moves and the release that follow it
    // are dropped by the check above.
    if (!onScreen(phase, p)) return;
    mouseDown_ = phase != TouchPhase::Ended && phase != TouchPhase::Cancelled;
    mouseAt_ = p;
    touch_.queue(phase, 0, p.x, p.y);
}

void WindowInput::finger(TouchPhase phase, std::int64_t fingerId, float nx, float ny, const Mapping& m) {
    // SDL gives finger positions as fractions of the window, so the output size alone makes them
    // pixels; the high-DPI factors are not needed.
    Point p = m.windowToLogical.apply({nx * m.outputW, ny * m.outputH});
    // Only a new finger is tested against the screen. One pressed again while still held keeps its
    // id and is moved to the edge below if it lies outside.
    if (phase == TouchPhase::Began && !fingers_.count(fingerId) && !onScreen(phase, p)) return;
    int id = fingerSlot(fingerId, phase == TouchPhase::Began);
    if (id < 0) return;
    // Moved is passed whatever the real phase, to get the clamping and not the test.
    onScreen(TouchPhase::Moved, p);
    touch_.queue(phase, id, p.x, p.y);
    fingerAt_[fingerId] = p;
    // The id is freed only after the last touch has been queued under it; from here on a new
    // finger may take it.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        fingers_.erase(fingerId);
        fingerAt_.erase(fingerId);
    }
}

// No event gives a position here, so each touch is cancelled where it was last seen. With the
// records cleared, a release that does arrive later finds nothing held and is ignored.
void WindowInput::cancelAll() {
    if (mouseDown_) touch_.queue(TouchPhase::Cancelled, 0, mouseAt_.x, mouseAt_.y);
    mouseDown_ = false;
    for (const auto& [finger, id] : fingers_) {
        const Point p = fingerAt_[finger];
        touch_.queue(TouchPhase::Cancelled, id, p.x, p.y);
    }
    fingers_.clear();
    fingerAt_.clear();
    devices_.cancelAll();
}

void WindowInput::gamepadAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    // The device index only serves to open the pad; later events name it by this instance id,
    // hence the map's key.
    const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (gamepads_.count(instance)) {
        // SDL counts how often a controller is opened, so this gives back the extra opening and
        // the stored pad stays usable.
        SDL_GameControllerClose(pad);  // told twice (plugged in before the loop began)
        return;
    }
    gamepads_[instance] = pad;
}

void WindowInput::gamepadRemoved(int instance) {
    // Passed on even for a pad that was not opened here; only the closing depends on the map.
    devices_.padGone(instance);
    auto it = gamepads_.find(instance);
    if (it == gamepads_.end()) return;
    SDL_GameControllerClose(it->second);
    gamepads_.erase(it);
}

bool WindowInput::translate(const SDL_Event& ev, const Mapping& m) {
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch screens also send mouse events of their own; the finger events carry those.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return false;
            mouse(ev.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                  static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), m);
            return true;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return false;
            mouse(TouchPhase::Moved, static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y), m);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            TouchPhase ph = ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                            : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                                      : TouchPhase::Moved;
            finger(ph, ev.tfinger.fingerId, ev.tfinger.x, ev.tfinger.y, m);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key is one long touch: the system's repeats add nothing.
            if (!ev.key.repeat) devices_.key(SDL_GetKeyName(ev.key.keysym.sym), ev.type == SDL_KEYDOWN);
            return true;
        // SDL puts a device index in the added event but an instance id in the removed one, so the
        // two values must not be mixed.
        case SDL_CONTROLLERDEVICEADDED: gamepadAdded(ev.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: gamepadRemoved(ev.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto b = padButtonOf(ev.cbutton.button))
                devices_.padButton(ev.cbutton.which, *b, ev.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            if (ev.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && ev.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return true;
            auto it = gamepads_.find(ev.caxis.which);
            if (it == gamepads_.end()) return true;
            // The event carries a single axis, so both are read from the pad and the stick is
            // reported as a whole position.
            devices_.padStick(it->first, axisOf(it->second, SDL_CONTROLLER_AXIS_LEFTX),
                              axisOf(it->second, SDL_CONTROLLER_AXIS_LEFTY));
            return true;
        }
        case SDL_WINDOWEVENT:
            // After the pointer has left with the button down, coming back does not resume the
            // touch: it takes a new press.
            if (ev.window.event != SDL_WINDOWEVENT_FOCUS_LOST && ev.window.event != SDL_WINDOWEVENT_LEAVE) return false;
            cancelAll();
            return true;
        default: return false;
    }
}

}  // namespace engine
