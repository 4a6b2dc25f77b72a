// The one handle for callbacks, the scope that owns handles, and a scene's scope.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Scope.h"
#include "engine/display/Shapes.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::FrameEvent;
using engine::Scope;
using engine::Subscription;

TEST(Subscription, AHandleWhoseListIsGoneNeverReachesALaterList) {
    // Declared outside the block so that the handle outlives its list.
    Subscription stale;
    {
        engine::FrameListeners first;
        stale = first.add([](const FrameEvent&) {});
        EXPECT_TRUE(stale);
    }
    EXPECT_FALSE(stale) << "its list went";
    engine::FrameListeners second;
    int calls = 0;
    Subscription fresh = second.add([&](const FrameEvent&) { ++calls; });
    // Both handles belong to the first listener of their list, so a handle that went by position
    // or number alone would cancel the fresh one here.
    stale.cancel();
    second.dispatch({});
    EXPECT_EQ(calls, 1) << "cancelling the old handle left the new list alone";
    EXPECT_EQ(second.count(), 1u);
}

TEST(Subscription, AddedDuringADispatchWaitsCancelledIsSkippedTrueStops) {
    engine::CallbackList<bool(int)> list;
    std::vector<std::string> calls;
    Subscription late, second, takes;
    Scope scope;
    scope += list.add([&](int) {
        calls.push_back("first");
        if (!late) late = list.add([&](int) { return calls.push_back("late"), false; });
        second.cancel();  // later in this very dispatch: not called
        return false;
    });
    // push_back returns nothing, so the comma operator supplies the lambda's answer: false lets
    // the dispatch go on.
    second = list.add([&](int) { return calls.push_back("second"), false; });
    takes = list.add([&](int) { return calls.push_back("takes it"), true; });
    scope += list.add([&](int) { return calls.push_back("after"), false; });
    // "takes it" answers true, which ends the round before "after" and becomes the result of
    // dispatch.
    EXPECT_TRUE(list.dispatch(0));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "takes it"}));
    takes.cancel();
    calls.clear();
    EXPECT_FALSE(list.dispatch(0));
    // With the taker gone the round reaches the end, and the listener added during round one comes
    // last.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "after", "late"}));
    EXPECT_EQ(list.count(), 3u);
    scope.cancelAll();
    EXPECT_EQ(list.count(), 1u) << "only the handle held outside the scope is left";
    EXPECT_TRUE(late);
}

TEST(Subscription, AScopePrunesWhatEndedByItselfAndCancelsTheRestWhenItGoes) {
    // Outlives the scope below, so the timers left after the scope's end can still be counted.
    engine::Timers timers;
    int fired = 0, forever = 0;
    {
        Scope scope;
        double now = 0;
        for (int frame = 1; frame <= 500; ++frame) {
            // The delay of 1 ms is below the step of 16.7 ms, so each timer fires and ends in the
            // update that follows.
            scope += timers.performWithDelay(1, [&](engine::TimerEvent&) { ++fired; });
            now += 1000.0 / 60.0;
            timers.update(now);
        }
        EXPECT_EQ(fired, 500);
        // If adding did not drop ended handles, 500 would have piled up; only the latest, which
        // ended after the last addition, may remain.
        EXPECT_LE(scope.size(), 1u);
        // The final 0 makes the timer repeat until it is cancelled, so it cannot end by itself.
        scope += timers.performWithDelay(10, [&](engine::TimerEvent&) { ++forever; }, 0);
        EXPECT_EQ(timers.count(), 1u);
    }
    EXPECT_EQ(timers.count(), 0u) << "the scope's end cancelled the repeating timer";
    // A time far beyond the 10 ms delay would fire the timer if it were still listed.
    timers.update(1e6);
    EXPECT_EQ(forever, 0);

    // Moved, a scope takes its subscriptions along; assigned over, it cancels its own first.
    engine::FrameListeners frames;
    Scope a, b;
    a += frames.add([](const FrameEvent&) {});
    b += frames.add([](const FrameEvent&) {});
    Scope c = std::move(a);
    EXPECT_EQ(frames.count(), 2u);
    // c held the listener taken from a, and cancelling that one brings the count from 2 to 1.
    c = std::move(b);
    EXPECT_EQ(frames.count(), 1u);
    EXPECT_TRUE(a.empty());
}

class SceneScope : public dctest::EngineFixture {};

struct CountingScene : engine::Scene {
    // The counters belong to the test, so they can still be read after the scene is gone.
    int* updates;
    int* ticks;
    CountingScene(int* u, int* t) : updates(u), ticks(t) {}
    void create() override {
        // The callback captures this and repeats without end, so it has to be cancelled before the
        // scene dies; putting the handle into the scene's scope sees to that.
        scope() += engine().timers().performWithDelay(1, [this](engine::TimerEvent&) { ++*ticks; }, 0);
        auto r = engine::Rect::create(view, 240, 160, 480, 320);
        scope() += r->addTouchListener([](engine::TouchEvent&) { return true; });
    }
    void update(const FrameEvent&) override { ++*updates; }
};

TEST_F(SceneScope, LeavingASceneCancelsWhatItSubscribedAndStopsItsUpdate) {
    int updates = 0, ticks = 0;
    eng().scenes().registerScene("a", [&] { return std::make_unique<CountingScene>(&updates, &ticks); });
    eng().scenes().registerScene("b", [] { return std::make_unique<engine::Scene>(); });
    eng().scenes().gotoScene("a");
    stepFrames(5);
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(ticks, 4) << "a timer made in frame 1 fires from frame 2";
    const std::size_t timersBefore = eng().timers().count();
    eng().scenes().gotoScene("b");
    stepFrames(5);
    // The change comes before the scene update within a frame, so the first of these five steps
    // gives the old scene no sixth update.
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(ticks, 4);
    // Compared with the earlier count, so timers from elsewhere do not matter: exactly the scene's
    // one is gone.
    EXPECT_EQ(eng().timers().count(), timersBefore - 1);
}

}  // namespace
