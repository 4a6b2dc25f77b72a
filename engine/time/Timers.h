#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Timer;
struct TimerEvent {
    int count = 0;  // 1 on the first firing
    Timer* source = nullptr;
};

class Timer {
public:
    double delay() const { return delay_; }
    int iterations() const { return iterations_; }  // 0 = forever
    int fired() const { return fired_; }
    bool done() const { return done_; }
    bool paused() const { return paused_; }

private:
    friend class Timers;
    double delay_ = 0, due_ = 0, left_ = 0, created_ = 0;
    int iterations_ = 1, fired_ = 0;
    std::uint64_t order_ = 0;
    bool done_ = false, paused_ = false;
    std::function<void(TimerEvent&)> fn_;
};
using TimerPtr = std::shared_ptr<Timer>;

// Delayed calls on the virtual clock. Due timers fire in due-time order, then in
// creation order; a timer made during a frame never fires in that same frame, so
// a 1 ms timer fires on the next one. A repeating timer fires at most once per
// update. Finished and cancelled timers leave the list.
class Timers {
public:
    // iterations: how many times to fire; 0 (or less) = forever.
    TimerPtr performWithDelay(double ms, std::function<void(TimerEvent&)> fn, int iterations = 1);
    // Answers the ms that were left (zero or less once it had completed).
    double cancel(const TimerPtr& t);
    double pause(const TimerPtr& t);
    double resume(const TimerPtr& t);
    void cancelAll();
    void update(double nowMs);
    std::size_t count() const { return live_.size(); }
    double now() const { return now_; }
    void setNow(double nowMs) { now_ = nowMs; }

private:
    std::vector<TimerPtr> live_;
    std::vector<TimerPtr> due_;  // reused between updates
    std::uint64_t nextOrder_ = 0;
    double now_ = 0;
    bool updating_ = false;
};

}  // namespace engine
