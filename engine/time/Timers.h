#pragma once
// Delayed calls on the virtual clock.
//
//   scope += eng.timers().performWithDelay(250, [](engine::TimerEvent&) { blink(); });
//   engine::Subscription tick = eng.timers().performWithDelay(100, onTick, 0);  // for ever
//   double left = eng.timers().pause(tick);   // the ms that were left
//   eng.timers().resume(tick);
//   tick.cancel();                            // or let the handle go
//
// A timer lives as long as its subscription (or until its last firing).
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/PackedSlots.h"
#include "engine/core/SlotList.h"

namespace engine {

class Timer;
class Timers;
struct TimerEvent {
    int count = 0;  // 1 on the first firing
    Timer* source = nullptr;
    // Stops the timer that fired (a repeating one ends here).
    void cancel() const;
};

class Timer : public RecordedListSlot<Timer, Timers> {
public:
    double delay() const { return delay_; }
    int iterations() const { return iterations_; }  // 0 = forever
    int fired() const { return fired_; }
    bool done() const { return !active(); }
    bool paused() const { return paused_; }

private:
    friend class Timers;
    double delay_ = 0, due_ = 0, left_ = 0, created_ = 0;
    int iterations_ = 1, fired_ = 0;
    std::uint64_t order_ = 0;
    bool paused_ = false;
    std::function<void(TimerEvent&)> fn_;
    std::size_t dueSlot_ = static_cast<std::size_t>(-1);  // its place in the owner's due times
};

inline void TimerEvent::cancel() const {
    if (source) source->cancel();
}

// Due timers fire in due-time order, then in creation order; a timer made during
// a frame never fires in that same frame, so a 1 ms timer fires on the next one.
// A repeating timer fires at most once per update. Finished and cancelled timers
// leave the list.
class Timers {
public:
    Timers() = default;
    ~Timers();
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    // iterations: how many times to fire; 0 (or less) = forever.
    Subscription performWithDelay(double ms, std::function<void(TimerEvent&)> fn, int iterations = 1);
    // Each answers the ms that were left (zero or less once it had completed).
    // cancel() does what t.cancel() does, and tells how early it was.
    double cancel(const Subscription& t);
    double pause(const Subscription& t);
    double resume(const Subscription& t);
    void cancelAll();
    void update(double nowMs);
    std::size_t count() const { return list_.size(); }
    double now() const { return now_; }
    void setNow(double nowMs) { now_ = nowMs; }

private:
    friend class RecordedListSlot<Timer, Timers>;
    // When each running timer is next due (never, while it is paused), in
    // creation order, side by side: a frame finds the due ones by reading one
    // small array instead of visiting every timer.
    struct DueTime {
        double at = std::numeric_limits<double>::infinity();
        Timer* timer = nullptr;  // null once the timer has stopped: never due
    };
    void noteDue(Timer& t);
    void forget(Timer& t);

    SlotList<Timer> list_;
    PackedSlots<DueTime, Timer, &DueTime::timer, &Timer::dueSlot_> dueTimes_;
    // The timers due in one update; they stay alive through it because the list
    // is held (nothing leaves it until the update ends).
    std::vector<Timer*> due_;
    std::uint64_t nextOrder_ = 0;
    double now_ = 0;
};

}  // namespace engine
