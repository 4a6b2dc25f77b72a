/*
 * Starts delayed calls on the bound engine timers, then pauses, resumes or cancels them together
 * or by target. Each started call is recorded in list_, which all the operations share, and the
 * public overloads differ only in the operation and target they hand to apply. A call that fires
 * for the last time is not removed at that moment: start, handles and apply prune first, so the
 * list can hold finished entries in between.
 */
#include "game/core/TimerRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

TimerHandlePtr TimerRegistry::start(double ms, Listener fn, int iterations, std::optional<std::string> tag,
                                    bool exclude) {
    prune();
    auto h = std::make_shared<TimerHandle>();
    // The caller still gets a non-null handle, but it never enters list_, so no later pause or
    // cancel reaches it.
    if (!timers_) {
        engine::Log::line("a delayed call was made with no engine to run it; it is dropped");
        return h;
    }
    h->timer = timers_->performWithDelay(ms, std::move(fn), iterations);
    h->tag = std::move(tag);
    h->exclude = exclude;
    list_.push_back(h);
    return h;
}

void TimerRegistry::prune() {
    list_.erase(std::remove_if(list_.begin(), list_.end(),
                               [](const TimerHandlePtr& h) { return !h || !h->timer.active(); }),
                list_.end());
}

// The reference is to the live list, so a later start, cancel or prune can invalidate a caller's
// iterators.
const std::vector<TimerHandlePtr>& TimerRegistry::handles() {
    prune();
    return list_;
}

bool TimerRegistry::Target::matches(const TimerHandlePtr& h) const {
    // Handles match by identity; a null one matches nothing, since apply has already pruned null
    // entries. A call without a tag matches no tag, not even an empty one.
    if (handle) return h == *handle;
    return tag && h->tag && *h->tag == *tag;
}

void TimerRegistry::apply(Op op, std::optional<Target> target) {
    prune();
    if (!timers_) return;
    engine::Timers& timers = *timers_;
    // A copy of the list is walked, so a call touched here cannot shift the walk.
    std::vector<TimerHandlePtr> walk = list_;
    for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
        const TimerHandlePtr& h = *it;
        if (target ? !target->matches(h) : h->exclude) continue;
        bool leaves = false;
        switch (op) {
            case Op::Pause: leaves = timers.pause(h->timer) <= 0; break;
            case Op::Resume: leaves = timers.resume(h->timer) <= 0; break;
            case Op::Cancel: timers.cancel(h->timer); leaves = true; break;
        }
        if (leaves) list_.erase(std::remove(list_.begin(), list_.end(), h), list_.end());
    }
}

void TimerRegistry::PauseTimers() { apply(Op::Pause, std::nullopt); }
void TimerRegistry::PauseTimers(const TimerHandlePtr& t) { apply(Op::Pause, Target{&t, nullptr}); }
void TimerRegistry::PauseTimers(const std::string& tag) { apply(Op::Pause, Target{nullptr, &tag}); }
void TimerRegistry::ResumeTimers() { apply(Op::Resume, std::nullopt); }
void TimerRegistry::ResumeTimers(const TimerHandlePtr& t) { apply(Op::Resume, Target{&t, nullptr}); }
void TimerRegistry::ResumeTimers(const std::string& tag) { apply(Op::Resume, Target{nullptr, &tag}); }
void TimerRegistry::CancelTimers() { apply(Op::Cancel, std::nullopt); }
void TimerRegistry::CancelTimers(const TimerHandlePtr& t) { apply(Op::Cancel, Target{&t, nullptr}); }
void TimerRegistry::CancelTimers(const std::string& tag) { apply(Op::Cancel, Target{nullptr, &tag}); }

}  // namespace game
