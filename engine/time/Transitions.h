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

class Transition;
using TransitionPtr = std::shared_ptr<Transition>;

// Value transitions of display properties on the virtual clock. Start values are
// taken when the transition starts (after its delay). A transition whose time is
// shorter than a frame completes on the next frame. A removed target ends its
// transitions without calling onComplete.
class Transitions {
public:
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
};

}  // namespace engine
