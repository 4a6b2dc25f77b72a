#pragma once
// The delayed calls of one side scene. They go through the game's timer registry,
// so the registry's cancel-all stops those not marked exclude as the scene's rules
// expect; and every one of them, marked or not, is cancelled when the scene goes,
// so none can reach a scene that is no longer there.
//
//   SceneDelays delays_;                                     // a member of the scene
//   delays_.after(1000, [this] { state_.RunStarted = true; });
//   delays_.after(1500, [this] { fadeOutTitle(); }, Exclude::Yes);   // survives CancelTimers()
//   delays_.cancelAll();                                     // in destroy()
#include <utility>
#include <vector>

#include "game/core/GameState.h"

namespace game {

enum class Exclude { No, Yes };

class SceneDelays {
public:
    SceneDelays() = default;
    SceneDelays(const SceneDelays&) = delete;
    SceneDelays& operator=(const SceneDelays&) = delete;
    ~SceneDelays() { cancelAll(); }

    template <class F>
    TimerHandlePtr after(double ms, F&& fn, Exclude exclude = Exclude::No) {
        // Calls that have run their course are dropped as new ones come.
        if (calls_.size() >= pruneAt_) {
            std::erase_if(calls_, [](const TimerHandlePtr& h) { return !h->timer.active(); });
            pruneAt_ = calls_.size() * 2 + 16;
        }
        TimerHandlePtr h = DelayCall(ms, std::forward<F>(fn), exclude == Exclude::Yes);
        calls_.push_back(h);
        return h;
    }

    // Every call this scene started that can still fire.
    void cancelAll() {
        auto calls = std::move(calls_);
        calls_.clear();
        for (const TimerHandlePtr& h : calls)
            if (h->timer.active()) CancelTimers(h);
    }

private:
    std::vector<TimerHandlePtr> calls_;
    std::size_t pruneAt_ = 16;
};

}  // namespace game
