#include "engine/time/Timers.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// Frame times are sums of 1000/60; without a little slack a 1000 ms timer could
// fire one frame late on rounding alone.
constexpr double kSlackMs = 1e-6;
constexpr double kNever = std::numeric_limits<double>::infinity();

}  // namespace

Timers::~Timers() {
    // The list ends the timers still running below; they have no owner to tell.
    for (const DueTime& d : dueTimes_.records())
        if (d.timer) d.timer->owner_ = nullptr;
}

Subscription Timers::performWithDelay(double ms, std::function<void(TimerEvent&)> fn, int iterations) {
    auto t = std::make_shared<Timer>();
    t->delay_ = std::max(0.0, ms);
    t->due_ = now_ + t->delay_;
    t->created_ = now_;
    t->iterations_ = iterations > 0 ? iterations : 0;
    t->order_ = nextOrder_++;
    t->fn_ = std::move(fn);
    Timer* raw = t.get();
    Subscription s = list_.add(std::move(t));
    if (s.active()) {
        raw->owner_ = this;
        dueTimes_.add({raw->due_, raw});
    }
    return s;
}

void Timers::noteDue(Timer& t) {
    if (t.owner_ == this) dueTimes_.of(t).at = t.paused_ ? kNever : t.due_;
}

void Timers::forget(Timer& t) {
    if (t.owner_ != this) return;
    dueTimes_.remove(t);
    t.owner_ = nullptr;
    // Closing moves records only, and an update holds the due timers themselves,
    // so the gaps may close even then.
    if (dueTimes_.wantsClosing()) dueTimes_.closeGaps();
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
    noteDue(*t);
    return t->left_;
}

double Timers::resume(const Subscription& s) {
    auto t = s.target<Timer>();
    if (!t) return 0;
    if (!t->paused_) return t->due_ - now_;
    t->paused_ = false;
    t->due_ = now_ + t->left_;
    noteDue(*t);
    return t->left_;
}

void Timers::cancelAll() { list_.clear(); }

void Timers::update(double nowMs) {
    now_ = nowMs;
    if (list_.walking()) return;
    SlotList<Timer>::Hold hold(list_);

    // Only the timers found due are visited; paused and stopped ones are never due.
    due_.clear();
    for (const DueTime& d : dueTimes_.records())
        if (d.at <= nowMs + kSlackMs && d.timer->created_ < nowMs) due_.push_back(d.timer);
    // Found in creation order, which is already firing order when they are due at
    // the same time (the common case).
    auto first = [](const Timer* a, const Timer* b) {
        return a->due_ != b->due_ ? a->due_ < b->due_ : a->order_ < b->order_;
    };
    if (!std::is_sorted(due_.begin(), due_.end(), first)) std::sort(due_.begin(), due_.end(), first);

    for (Timer* t : due_) {
        // An earlier callback in this frame may have cancelled or paused it.
        if (!t->active() || t->paused_) continue;
        ++t->fired_;
        const bool last = t->iterations_ > 0 && t->fired_ >= t->iterations_;
        if (last) {
            t->cancel();
        } else {
            t->due_ += t->delay_;
            noteDue(*t);
        }
        TimerEvent ev{t->fired_, t};
        if (t->fn_) t->fn_(ev);
    }
    due_.clear();
    // The hold's end drops the finished timers; what their callbacks captured is
    // released with the list whole again.
}

}  // namespace engine
