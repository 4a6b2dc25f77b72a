#include "engine/time/Timers.h"

#include <algorithm>

namespace engine {
namespace {

// Frame times are sums of 1000/60; without a little slack a 1000 ms timer could
// fire one frame late on rounding alone.
constexpr double kSlackMs = 1e-6;

}  // namespace

Subscription Timers::performWithDelay(double ms, std::function<void(TimerEvent&)> fn, int iterations) {
    auto t = std::make_shared<Timer>();
    t->delay_ = std::max(0.0, ms);
    t->due_ = now_ + t->delay_;
    t->created_ = now_;
    t->iterations_ = iterations > 0 ? iterations : 0;
    t->order_ = nextOrder_++;
    t->fn_ = std::move(fn);
    return list_.add(std::move(t));
}

double Timers::cancel(const Subscription& s) {
    auto t = s.target<Timer>();
    if (!t) return 0;
    const double left = t->paused_ ? t->left_ : t->due_ - now_;
    t->cancel();
    return left;
}

double Timers::pause(const Subscription& s) {
    auto t = s.target<Timer>();
    if (!t) return 0;
    if (t->paused_) return t->left_;
    t->paused_ = true;
    t->left_ = t->due_ - now_;
    return t->left_;
}

double Timers::resume(const Subscription& s) {
    auto t = s.target<Timer>();
    if (!t) return 0;
    if (!t->paused_) return t->due_ - now_;
    t->paused_ = false;
    t->due_ = now_ + t->left_;
    return t->left_;
}

void Timers::cancelAll() { list_.clear(); }

void Timers::update(double nowMs) {
    now_ = nowMs;
    if (list_.walking()) return;
    SlotList<Timer>::Hold hold(list_);

    due_.clear();
    for (const auto& t : list_.entries())
        if (list_.owns(*t) && !t->paused_ && t->due_ <= nowMs + kSlackMs && t->created_ < nowMs) due_.push_back(t);
    std::sort(due_.begin(), due_.end(), [](const std::shared_ptr<Timer>& a, const std::shared_ptr<Timer>& b) {
        return a->due_ != b->due_ ? a->due_ < b->due_ : a->order_ < b->order_;
    });

    for (const auto& t : due_) {
        // An earlier callback in this frame may have cancelled or paused it.
        if (!t->active() || t->paused_) continue;
        ++t->fired_;
        const bool last = t->iterations_ > 0 && t->fired_ >= t->iterations_;
        if (last)
            t->cancel();
        else
            t->due_ += t->delay_;
        TimerEvent ev{t->fired_, t.get()};
        if (t->fn_) t->fn_(ev);
    }
    due_.clear();
    // The hold's end drops the finished timers; what their callbacks captured is
    // released with the list whole again.
}

}  // namespace engine
