#include "engine/time/Timers.h"

#include "engine/core/ExtractIf.h"

#include <algorithm>

namespace engine {
namespace {

// Frame times are sums of 1000/60; without a little slack a 1000 ms timer could
// fire one frame late on rounding alone.
constexpr double kSlackMs = 1e-6;

}  // namespace

TimerPtr Timers::performWithDelay(double ms, std::function<void(TimerEvent&)> fn, int iterations) {
    auto t = std::make_shared<Timer>();
    t->delay_ = std::max(0.0, ms);
    t->due_ = now_ + t->delay_;
    t->created_ = now_;
    t->iterations_ = iterations > 0 ? iterations : 0;
    t->order_ = nextOrder_++;
    t->fn_ = std::move(fn);
    live_.push_back(t);
    return t;
}

double Timers::cancel(const TimerPtr& t) {
    if (!t) return 0;
    double left = t->paused_ ? t->left_ : t->due_ - now_;
    if (t->done_) return std::min(left, 0.0);
    t->done_ = true;
    // During an update the callback may be this very timer's; it is dropped
    // (with whatever it captured) once the update is over.
    if (!updating_) {
        // Whatever the callback captured dies after the list is whole again: its
        // destructor may well use the timers itself.
        auto fn = std::move(t->fn_);
        t->fn_ = nullptr;
        const TimerPtr keep = t;  // t may refer into live_ itself
        auto gone = extractIf(live_, [&](const TimerPtr& x) { return x == keep; });
    }
    return left;
}

double Timers::pause(const TimerPtr& t) {
    if (!t) return 0;
    if (t->done_) return std::min(t->due_ - now_, 0.0);
    if (t->paused_) return t->left_;
    t->paused_ = true;
    t->left_ = t->due_ - now_;
    return t->left_;
}

double Timers::resume(const TimerPtr& t) {
    if (!t) return 0;
    if (t->done_) return std::min(t->due_ - now_, 0.0);
    if (!t->paused_) return t->due_ - now_;
    t->paused_ = false;
    t->due_ = now_ + t->left_;
    return t->left_;
}

void Timers::cancelAll() {
    for (auto& t : live_) t->done_ = true;
    if (updating_) return;  // dropped at the end of the update
    auto dead = std::move(live_);
    live_.clear();
    for (auto& t : dead) auto fn = std::move(t->fn_);
}

void Timers::update(double nowMs) {
    now_ = nowMs;
    if (updating_) return;
    updating_ = true;

    due_.clear();
    for (const auto& t : live_)
        if (!t->done_ && !t->paused_ && t->due_ <= nowMs + kSlackMs && t->created_ < nowMs) due_.push_back(t);
    std::sort(due_.begin(), due_.end(), [](const TimerPtr& a, const TimerPtr& b) {
        return a->due_ != b->due_ ? a->due_ < b->due_ : a->order_ < b->order_;
    });

    for (const auto& t : due_) {
        // An earlier callback in this frame may have cancelled or paused it.
        if (t->done_ || t->paused_) continue;
        ++t->fired_;
        bool last = t->iterations_ > 0 && t->fired_ >= t->iterations_;
        if (last)
            t->done_ = true;
        else
            t->due_ += t->delay_;
        TimerEvent ev{t->fired_, t.get()};
        if (t->fn_) t->fn_(ev);
    }
    due_.clear();

    // Finished timers leave the list first; their callbacks (and what those
    // captured) are released only once the list is whole again.
    auto finished = extractIf(live_, [](const TimerPtr& t) { return t->done_; });
    updating_ = false;
    for (auto& t : finished) auto fn = std::move(t->fn_);
}

}  // namespace engine
