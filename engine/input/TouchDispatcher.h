#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/display/Group.h"

namespace engine {

// Touches and taps, in logical points. Events are queued as they arrive (SDL, the
// --input script, tests) and dispatched at the start of the next frame:
// topmost object first (visible or hit-testable ones only), down to the bottom,
// then the runtime listeners; a listener answering true stops the event.
// A group is hit when one of its children is, and hears the event after them;
// a hidden group (not hit-testable) hides its children from touches too.
// A focused touch goes only to its focus object (not the runtime listeners);
// its ended or cancelled phase clears the focus. A tap is a touch that ends
// within kTapMaxMs of its start and kTapMaxDistance of where it began; it is
// dispatched as its own event after the touch's ended phase.
class TouchDispatcher {
public:
    static constexpr double kTapMaxMs = 500;
    static constexpr float kTapMaxDistance = 10;

    void queue(TouchPhase phase, int id, float x, float y);
    void dispatchQueued(const GroupPtr& stage, double nowMs);

    void setFocus(const DisplayObjectPtr& obj, int touchId);  // nullptr clears
    DisplayObjectPtr focus(int touchId) const;

    // Hear what no object took.
    Subscription addRuntimeTouchListener(TouchListener fn) { return runtimeTouch_.add(std::move(fn)); }
    Subscription addRuntimeTapListener(TapListener fn) { return runtimeTap_.add(std::move(fn)); }

    // Objects under a screen point, topmost first, as dispatch would visit them.
    static std::vector<DisplayObjectPtr> hitTest(const GroupPtr& stage, float x, float y);
    // Whether a touch could reach the object at all: it and every group above it
    // shown (or hit-testable while hidden), none removed.
    static bool reachable(const DisplayObject& obj);
    void clear();

private:
    struct Pending {
        TouchPhase phase;
        int id;
        float x, y;
    };
    struct Active {
        float xStart, yStart;
        double startMs;
        bool tapCandidate;
    };
    void dispatchOne(const GroupPtr& stage, const Pending& p, double nowMs);
    std::vector<Pending> queue_;
    std::map<int, Active> active_;
    std::map<int, std::weak_ptr<DisplayObject>> focus_;
    CallbackList<bool(TouchEvent&)> runtimeTouch_;
    CallbackList<bool(TapEvent&)> runtimeTap_;
};

}  // namespace engine
