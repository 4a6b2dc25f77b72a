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

// One running transition (Subscription::target<Transition>() reaches it).
class Transition : public ListSlot<Transition> {
public:
    bool done() const { return !active(); }
    const std::string& tag() const { return params_.tag; }

private:
    friend class Transitions;
    enum Prop { X, Y, Alpha, Rotation, XScale, YScale, kProps };
    struct Channel {
        bool on = false;
        float from = 0, to = 0;
    };
    // What every frame's update reads comes first, together.
    double created_ = 0, start_ = 0;
    double time_ = 0;   // params_.time
    double slack_ = 0;  // the rounding forgiven, as a fraction of the time
    std::weak_ptr<DisplayObject> target_;
    // The same, unlocked: for cancelFor (valid or not), and for the update, which
    // uses it only after seeing target_ alive.
    DisplayObject* targetRaw_ = nullptr;
    Easing easing_ = Easing::Linear;
    bool started_ = false;
    Channel ch_[kProps];
    TransitionParams params_;
    Subscription targetGone_;  // the target's removal ends the transition at once
};

// Start values are taken when the transition starts (after its delay). A
// transition whose time is shorter than a frame completes on the next frame. A
// removed target ends its transitions at once, without calling onComplete.
class Transitions {
public:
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
    Subscription add(const DisplayObjectPtr& target, TransitionParams p, bool from);
    SlotList<Transition> list_;
    double now_ = 0;
};

}  // namespace engine
