#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// One running transition; the handle answers whether it is over.
class Transition {
public:
    bool done() const { return done_; }
    const std::string& tag() const { return params_.tag; }

private:
    friend class Transitions;
    enum Prop { X, Y, Alpha, Rotation, XScale, YScale, kProps };
    struct Channel {
        bool on = false;
        float from = 0, to = 0;
    };
    std::weak_ptr<DisplayObject> target_;
    const DisplayObject* targetRaw_ = nullptr;  // for cancelFor, valid or not
    TransitionParams params_;
    Channel ch_[kProps];
    double created_ = 0, start_ = 0;
    bool started_ = false, done_ = false;
};
using TransitionPtr = std::shared_ptr<Transition>;

// Value transitions of display properties on the virtual clock. Start values are
// taken when the transition starts (after its delay). A transition whose time is
// shorter than a frame completes on the next frame. A removed target ends its
// transitions without calling onComplete.
class Transitions {
public:
    // nullptr for a missing or removed target.
    TransitionPtr to(const DisplayObjectPtr& target, TransitionParams p);
    // Jumps to the given values and animates back to the current ones.
    TransitionPtr from(const DisplayObjectPtr& target, TransitionParams p);
    void cancel(const TransitionPtr& t);
    void cancelFor(const DisplayObject* target);
    void cancelTag(const std::string& tag);
    void cancelAll();
    void update(double nowMs);
    std::size_t count() const { return live_.size(); }
    double now() const { return now_; }
    void setNow(double nowMs) { now_ = nowMs; }

private:
    TransitionPtr add(const DisplayObjectPtr& target, TransitionParams p, bool from);
    std::vector<TransitionPtr> live_;
    double now_ = 0;
    bool updating_ = false;
};

}  // namespace engine
