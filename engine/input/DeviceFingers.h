#pragma once
// Keys and gamepad controls as fingers on the game's on-screen controls, so a
// desktop player has the two thumbs a phone gives: each held key or button is a
// finger of its own, pressed at the centre of the control it stands for (see
// ControlPoints.h) and lifted where it was pressed; the d-pad's keys together
// are one thumb on the pad, moved from arrow to arrow as they change. The game's
// touch rules then hold unchanged: a short press is a tap, a held key one long
// touch (key repeats are the caller's to drop).
//
//   engine::DeviceFingers keys(eng.controls(), eng.touch());
//   keys.key("Left", true);              // a thumb down on the pad, moved onto its left arrow
//   keys.key("J", true);                 // a second finger on the Attack button
//   keys.key("J", false);                // lifted: the button takes its tap
//   keys.padButton(0, engine::PadButton::A, true);
//   keys.cancelAll();                    // the window lost the focus
//
// Nothing here knows SDL: the window loop (and the --input script) name the keys
// by SDL's key names and translate gamepad events to PadButton and stick values.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ControlPoints.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

enum class PadArrow { Up, Down, Left, Right };
enum class PadButton { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight };

// What a key or a gamepad button stands for: an arrow of the d-pad, or a press
// on the first of its controls the screen shows now.
struct DeviceBinding {
    std::optional<PadArrow> arrow;
    std::vector<Control> controls;
};

// The tables: a key by its SDL name (any case), a gamepad button. Nothing for
// keys that stand for no control.
std::optional<DeviceBinding> keyBinding(std::string_view keyName);
std::optional<DeviceBinding> padBinding(PadButton button);

class DeviceFingers {
public:
    // The stick's travel (of 1) before it leans on an arrow.
    static constexpr float kStickDeadZone = 0.35f;
    // Finger ids from here up: below are the mouse (0) and real fingers.
    static constexpr int kFirstId = 1000;

    DeviceFingers(ControlPoints& points, TouchDispatcher& touch) : points_(points), touch_(touch) {}

    // Answers false when the key stands for nothing.
    bool key(std::string_view keyName, bool down);
    // pad: the gamepad's own number, for as long as it is plugged in.
    void padButton(int pad, PadButton button, bool down);
    // The left stick, -1..1 on each axis, y down.
    void padStick(int pad, float x, float y);
    // Unplugged: its fingers are cancelled.
    void padGone(int pad);
    // Every held finger cancelled (the window lost the focus or the pointer).
    void cancelAll();
    // Forgets every finger without a word (the engine is going).
    void clear();

    // How many fingers are down (tests).
    std::size_t fingersDown() const;

private:
    static constexpr int kKeyboard = -1;
    // One device's thumb on the pad: the arrows held, latest last, and the stick.
    struct Thumb {
        std::vector<PadArrow> held;
        std::optional<Point> stick;
        int id = -1;
        Point at;
    };
    struct Press {
        int id;
        Point at;
    };
    using PressKey = std::pair<int, std::string>;  // device, key or button name

    void press(const PressKey& key, const DeviceBinding& b, bool down);
    void arrow(int device, PadArrow a, bool down);
    void moveThumb(Thumb& t);
    void cancelDevice(int device);
    int takeId();
    void freeId(int id);

    ControlPoints& points_;
    TouchDispatcher& touch_;
    std::map<int, Thumb> thumbs_;
    std::map<PressKey, Press> presses_;
    std::vector<int> ids_;  // held, in no order
};

}  // namespace engine
