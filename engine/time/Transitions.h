#pragma once
// Value transitions of display properties on the virtual clock.
//
//   engine::TransitionParams p;
//   p.time = 300;
//   p.alpha = 0.f;
//   p.onComplete = [this] { fadedOut(); };
//   scope += eng.transitions().to(panel, p);     // cancelled with the scope
//   eng.transitions().cancelTag("camera");       // or every transition of a tag
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/PackedSlots.h"
#include "engine/core/SlotList.h"
#include "engine/display/DisplayObject.h"
#include "engine/time/Easing.h"

namespace engine {

struct TransitionParams {
    double time = 500;   // ms
    double delay = 0;    // ms before it starts
    Easing easing = Easing::Linear;
    std::optional<float> x, y, alpha, rotation, xScale, yScale;
    std::function<void()> onComplete;
    std::string tag;
};

class Transitions;

// One running transition (Subscription::target<Transition>() reaches it).
class Transition : public RecordedListSlot<Transition, Transitions> {
public:
    bool done() const { return !active(); }
    const std::string& tag() const { return params_.tag; }

private:
    friend class Transitions;
    const DisplayObject* target_ = nullptr;  // for cancelFor, valid or not
    TransitionParams params_;
    Subscription targetGone_;  // the target's removal ends the transition at once
    std::size_t slot_ = static_cast<std::size_t>(-1);  // its place in the owner's running list
};

// Start values are taken when the transition starts (after its delay). A
// transition whose time is shorter than a frame completes on the next frame. A
// removed target ends its transitions at once, without calling onComplete.
class Transitions {
public:
    Transitions() = default;
    ~Transitions();
    Transitions(const Transitions&) = delete;
    Transitions& operator=(const Transitions&) = delete;

    // An inactive subscription for a missing or removed target.
    Subscription to(const DisplayObjectPtr& target, TransitionParams p);
    // Jumps to the given values and animates back to the current ones.
    Subscription from(const DisplayObjectPtr& target, TransitionParams p);
    void cancelFor(const DisplayObject* target);
    void cancelTag(const std::string& tag);
    void cancelAll();
    void update(double nowMs);
    std::size_t count() const { return list_.size(); }
    double now() const { return now_; }
    void setNow(double nowMs) { now_ = nowMs; }

private:
    friend class RecordedListSlot<Transition, Transitions>;
    enum Prop { X, Y, Alpha, Rotation, XScale, YScale, kProps };
    struct Channel {
        float from = 0, to = 0;
    };
    // What a frame reads and writes of a running transition, side by side with
    // the others: the update walks one array instead of visiting every
    // transition where it lives.
    struct Running {
        double created = 0, start = 0;
        double time = 0;   // params.time
        double slack = 0;  // the rounding forgiven, as a fraction of the time
        // Its transition ends when the object is removed or destroyed, so while
        // the record names a transition the object is alive.
        DisplayObject* object = nullptr;
        Transition* transition = nullptr;  // null once it has ended
        Easing easing = Easing::Linear;
        bool started = false;
        unsigned char on = 0;  // a bit per property animated
        bool has(int k) const { return (on >> k) & 1; }
        Channel ch[kProps];
    };

    Subscription add(const DisplayObjectPtr& target, TransitionParams p, bool from);
    void forget(Transition& t);

    SlotList<Transition> list_;
    PackedSlots<Running, Transition, &Running::transition, &Transition::slot_> running_;
    double now_ = 0;
};

}  // namespace engine
