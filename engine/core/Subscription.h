#pragma once
// The one handle for every callback the engine takes: frame listeners, timers,
// transitions, touch and tap listeners (on objects and runtime-wide), collision
// listeners, sprite listeners and removal hooks.
//
//   engine::Scope scope;                                  // a scene's, a monster's...
//   scope += eng.frames().add([this](const engine::FrameEvent&) { step(); });
//   engine::Subscription blink = eng.timers().performWithDelay(500, onBlink, 0);
//   blink.cancel();                                       // or let it go out of scope
//   if (!blink) { ... }                                   // it fired, was cancelled, or its list is gone
//
// A subscription cancels its callback when it is destroyed, so a callback lives
// exactly as long as whoever holds the handle. It holds its entry weakly: once
// the list that holds the callback is gone (the engine destroyed, the object
// removed), cancelling does nothing, and nothing can ever reach into a list made
// later. Move-only; [[nodiscard]], because a handle dropped on the floor cancels
// its callback at once.
#include <memory>

namespace engine {

// One registered callback, as its list sees it. Lists derive their entries from
// this (see SlotList.h); cancel() is final once called.
class SubscriptionSlot {
public:
    virtual ~SubscriptionSlot() = default;
    bool active() const { return active_; }
    // Takes the callback out of its list. What it captured is released once the
    // list is no longer being walked.
    void cancel() {
        if (!active_) return;
        active_ = false;
        cancelled();
    }

protected:
    // Told once, on the first cancel(): the list drops the entry.
    virtual void cancelled() = 0;
    // A list that ends an entry by itself (a timer's last firing, the list's end).
    void markDone() { active_ = false; }

private:
    bool active_ = true;
};

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<SubscriptionSlot> slot) : slot_(std::move(slot)) {}
    ~Subscription() { cancel(); }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& o) noexcept : slot_(std::move(o.slot_)) { o.slot_.reset(); }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            cancel();
            slot_ = std::move(o.slot_);
            o.slot_.reset();
        }
        return *this;
    }

    void cancel() {
        // Locked for the call: the entry (and what it captured) may be released by
        // it, and must outlive the call.
        if (auto s = slot_.lock()) s->cancel();
        slot_.reset();
    }
    // Whether the callback can still be called.
    bool active() const {
        auto s = slot_.lock();
        return s && s->active();
    }
    explicit operator bool() const { return active(); }

    // The entry behind the handle as the list's own type (a Timer, a Transition),
    // for the list's queries; nullptr once it is over or when it is another kind.
    template <class T>
    std::shared_ptr<T> target() const {
        auto s = slot_.lock();
        if (!s || !s->active()) return nullptr;
        return std::dynamic_pointer_cast<T>(s);
    }

private:
    std::weak_ptr<SubscriptionSlot> slot_;
};

}  // namespace engine
