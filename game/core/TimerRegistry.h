#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/time/Timers.h"

namespace game {

// One recorded delayed call: the engine's timer plus the registry's marks. The
// registry holds it, so the call runs on (fire and forget) until it fires for
// the last time, is cancelled, or the registry goes.
struct TimerHandle {
    engine::Subscription timer;
    std::optional<std::string> tag;
    bool exclude = false;  // left alone by the pause, resume and cancel of everything
};
using TimerHandlePtr = std::shared_ptr<TimerHandle>;

// Every delayed call of the game goes through here, so that a scene that ends
// can cancel all of them at once while the calls marked `exclude` run on.
// A call that has fired for the last time leaves the registry at the next
// operation, so the list holds only calls that can still fire.
class TimerRegistry {
public:
    using Listener = std::function<void(engine::TimerEvent&)>;

    // The engine's timers the calls run on (the launch binds the game's registry
    // to its engine). Unbound, a call is logged and dropped.
    explicit TimerRegistry(engine::Timers* timers = nullptr) : timers_(timers) {}
    void useTimers(engine::Timers* timers) { timers_ = timers; }

    // DelayCall(ms, listener[, a[, b[, c]]]): the optional arguments are told
    // apart by type, the later of two of one type counts: a number is the
    // iteration count (default 1), a text the tag, a boolean `exclude`.
    // Arguments after the third optional one are not looked at.
    template <class F, class... Opts>
    TimerHandlePtr DelayCall(double ms, F&& listener, const Opts&... opts) {
        int iterations = 1;
        std::optional<std::string> tag;
        bool exclude = false;
        int position = 0;
        (sortOption(opts, position, iterations, tag, exclude), ...);
        (void)position;  // unused when no option is given
        return start(ms, wrap(std::forward<F>(listener)), iterations, std::move(tag), exclude);
    }

    // Without a target: every call not marked `exclude`. With a handle or a tag:
    // that call, or every call of that tag, marked or not. All three walk the
    // list from the newest call to the oldest; pause and resume drop a call that
    // has no time left, cancel drops every call it cancels.
    void PauseTimers();
    void PauseTimers(const TimerHandlePtr& target);
    void PauseTimers(const std::string& tag);
    void ResumeTimers();
    void ResumeTimers(const TimerHandlePtr& target);
    void ResumeTimers(const std::string& tag);
    void CancelTimers();
    void CancelTimers(const TimerHandlePtr& target);
    void CancelTimers(const std::string& tag);

    // The recorded calls, oldest first (calls that have finished are dropped first).
    const std::vector<TimerHandlePtr>& handles();
    std::size_t size() { return handles().size(); }
    // Cancels every call, `exclude` or not (a registry that goes does the same).
    void clear() {
        auto calls = std::move(list_);
        list_.clear();
        for (auto& h : calls) h->timer.cancel();
    }

private:
    enum class Op { Pause, Resume, Cancel };
    struct Target {
        const TimerHandlePtr* handle = nullptr;
        const std::string* tag = nullptr;
        bool matches(const TimerHandlePtr& h) const;
    };

    template <class T>
    static void sortOption(const T& v, int& position, int& iterations, std::optional<std::string>& tag,
                           bool& exclude) {
        if (++position > 3) return;
        if constexpr (std::is_same_v<T, bool>) {
            exclude = v;
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            tag = std::string(std::string_view(v));
        } else if constexpr (std::is_arithmetic_v<T>) {
            iterations = static_cast<int>(v);
        }
    }

    template <class F>
    static Listener wrap(F&& f) {
        if constexpr (std::is_invocable_v<F&, engine::TimerEvent&>) {
            return Listener(std::forward<F>(f));
        } else {
            return [g = std::forward<F>(f)](engine::TimerEvent&) mutable { g(); };
        }
    }

    TimerHandlePtr start(double ms, Listener fn, int iterations, std::optional<std::string> tag,
                         bool exclude);
    void prune();
    void apply(Op op, std::optional<Target> target);

    engine::Timers* timers_;
    std::vector<TimerHandlePtr> list_;
};

}  // namespace game
