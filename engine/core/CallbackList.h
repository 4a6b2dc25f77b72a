#pragma once
// A list of callbacks of one signature, called in the order they were added,
// with SlotList's rule for adding and cancelling while it is being called.
//
//   engine::CallbackList<void(const engine::FrameEvent&)> frames;
//   engine::Subscription s = frames.add([](const engine::FrameEvent& e) { ... });
//   frames.dispatch(event);                         // each callback in turn
//
//   engine::CallbackList<bool(engine::TouchEvent&)> touches;
//   bool taken = touches.dispatch(e);               // stops at the first that answers true
//
// Every callback list of the engine is one of these (frame, touch, tap, runtime,
// collision, sprite listeners and removal hooks).
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/SlotList.h"

namespace engine {

template <class Sig>
class CallbackList;

template <class R, class... Args>
class CallbackList<R(Args...)> {
public:
    using Fn = std::function<R(Args...)>;

    // An empty function subscribes nothing.
    Subscription add(Fn fn) {
        if (!fn) return {};
        auto e = std::make_shared<Entry>();
        e->fn = std::move(fn);
        return slots_.add(std::move(e));
    }

    void dispatch(Args... args)
        requires std::is_void_v<R>
    {
        slots_.walk([&](Entry& e) {
            e.fn(args...);
            return true;
        });
    }
    // Answers whether a callback took the event (answered true); the rest are not called.
    bool dispatch(Args... args)
        requires std::is_same_v<R, bool>
    {
        bool taken = false;
        slots_.walk([&](Entry& e) {
            taken = e.fn(args...);
            return !taken;
        });
        return taken;
    }
    // Hands each callback to visit(fn), which answers whether to go on: for
    // dispatches that also stop on a condition of their own.
    template <class Visit>
    void visit(Visit&& visit) {
        slots_.walk([&](Entry& e) { return visit(e.fn); });
    }

    void clear() { slots_.clear(); }
    std::size_t count() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }
    // Moves every callback of `from` here; their subscriptions stay good.
    void takeOver(CallbackList& from) { slots_.takeOver(from.slots_); }

private:
    struct Entry : ListSlot<Entry> {
        Fn fn;
    };
    SlotList<Entry> slots_;
};

}  // namespace engine
