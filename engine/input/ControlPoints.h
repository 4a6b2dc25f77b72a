#pragma once
// Where the game's on-screen controls stand, so keys and gamepads can press them
// as a thumb would (see DeviceFingers.h). The game fills it in as it lays out its
// screens; each entry lasts as long as the subscription it hands back.
//
//   scope += eng.controls().placePad({60, 220}, 60);                 // the d-pad's arrows lie 60 out
//   scope += eng.controls().bind(engine::Control::Attack, attackButton);
//   screenScope += eng.controls().bind(engine::Control::Menu, closeButton);  // over the HUD's, while open
//
// A control bound to an object stands at the centre of the object's bounds on
// the screen, and only while a touch could reach the object (shown, or hit-testable,
// with every group above it); the entry ends when the object is removed. When several entries name one control the newest
// that stands wins, so a screen laid over the HUD takes the key for its own button
// and gives it back when it closes.
#include <memory>
#include <optional>

#include "engine/core/SlotList.h"
#include "engine/display/DisplayObject.h"

namespace engine {

enum class Control { Attack, Block, Dash, Skill1, Skill2, Skill3, QuickUse, Menu, ReadOn };

class ControlPoints {
public:
    // The d-pad: its centre and how far out its arrows lie; diagonals: whether a
    // thumb between two arrows walks between them.
    struct Pad {
        Point centre;
        float reach = 0;
        bool diagonals = false;
    };

    Subscription placePad(Point centre, float reach, bool diagonals = false);
    Subscription bind(Control control, const DisplayObjectPtr& object);

    std::optional<Pad> pad();
    std::optional<Point> centre(Control control);

    void clear() { entries_.clear(); }

private:
    struct Entry : ListSlot<Entry> {
        std::optional<Control> control;  // none: the pad
        std::weak_ptr<DisplayObject> object;
        Pad pad;
        Subscription removal;  // the object's going ends the entry
    };
    SlotList<Entry> entries_;
};

}  // namespace engine
