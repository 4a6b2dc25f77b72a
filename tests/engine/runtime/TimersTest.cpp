#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Shapes.h"
#include "tests/support/EngineFixture.h"

namespace {

class TimersTest : public dctest::EngineFixture {
protected:
    engine::Timers& timers() { return eng().timers(); }
};

TEST_F(TimersTest, DueTimersFireByDueTimeThenCreationOrder) {
    std::vector<std::string> fired;
    auto add = [&](double ms, const char* name) {
        scope += timers().performWithDelay(ms, [&fired, name](engine::TimerEvent&) { fired.push_back(name); });
    };
    add(30, "c30");
    add(20, "a20");
    add(30, "d30");
    add(25, "b25");
    add(5, "e5");
    stepFrames(1);  // 16.7 ms
    EXPECT_EQ(fired, (std::vector<std::string>{"e5"}));
    stepFrames(1);  // 33.3 ms: all due, oldest due time first, ties by creation
    EXPECT_EQ(fired, (std::vector<std::string>{"e5", "a20", "b25", "c30", "d30"}));
    EXPECT_EQ(timers().count(), 0u);
}

TEST_F(TimersTest, ATimerMadeDuringAFrameWaitsForTheNext) {
    std::vector<std::uint64_t> frames;
    auto note = [&](engine::TimerEvent&) { frames.push_back(eng().frame()); };
    stepFrames(2);
    scope += timers().performWithDelay(1, note);  // between frames: fires in the next one
    stepFrames(1);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{3}));

    // Made inside a timer callback and inside a frame listener, even with no delay.
    scope += timers().performWithDelay(1, [&](engine::TimerEvent&) { scope += timers().performWithDelay(0, note); });
    engine::Subscription listener =
        eng().frames().add([&](const engine::FrameEvent&) { scope += timers().performWithDelay(1, note); });
    stepFrames(1);
    listener.cancel();
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{3}));
    stepFrames(1);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{3, 5, 5}));
    stepFrames(3);
    EXPECT_EQ(frames.size(), 3u);
}

TEST_F(TimersTest, IterationsCountAndForeverRunsUntilCancelled) {
    std::vector<int> counts;
    scope += timers().performWithDelay(50, [&](engine::TimerEvent& e) { counts.push_back(e.count); }, 3);
    int forever = 0;
    engine::Subscription f = timers().performWithDelay(100, [&](engine::TimerEvent&) { ++forever; }, 0);
    stepFrames(60);  // one second
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(forever, 10);
    EXPECT_EQ(f.target<engine::Timer>()->fired(), 10);
    EXPECT_EQ(timers().count(), 1u);
    EXPECT_GT(timers().cancel(f), 0);
    stepFrames(60);
    EXPECT_EQ(forever, 10);
    EXPECT_EQ(timers().count(), 0u);
}

TEST_F(TimersTest, CancelFromACallbackStopsATimerDueInTheSameFrame) {
    std::vector<std::string> fired;
    engine::Subscription second, self, stopsItself;
    scope += timers().performWithDelay(10, [&](engine::TimerEvent&) {
        fired.push_back("first");
        second.cancel();
        timers().cancel(timers().performWithDelay(0, [&](engine::TimerEvent&) { fired.push_back("never"); }));
    });
    second = timers().performWithDelay(10, [&](engine::TimerEvent&) { fired.push_back("second"); });
    // A repeating timer that cancels itself, from inside its own callback, on its second firing.
    self = timers().performWithDelay(
        1,
        [&](engine::TimerEvent& e) {
            fired.push_back("self" + std::to_string(e.count));
            if (e.count == 2) timers().cancel(self);
        },
        0);
    // The same through the event, for a callback that holds no handle of its own.
    stopsItself = timers().performWithDelay(
        1,
        [&](engine::TimerEvent& e) {
            fired.push_back("event" + std::to_string(e.count));
            if (e.count == 3) e.cancel();
        },
        0);
    stepFrames(4);
    EXPECT_EQ(fired, (std::vector<std::string>{"self1", "event1", "first", "self2", "event2", "event3"}));
    EXPECT_FALSE(self.active());
    EXPECT_FALSE(stopsItself.active());
    EXPECT_EQ(timers().count(), 0u);
}

// Hundreds of timers, most of them stopped from outside, from a callback and by
// pausing, so the frame's record of who is due has gaps and is tidied under way:
// the rest still fire exactly once each, by due time then creation order.
TEST_F(TimersTest, SurvivorsOfManyCancelsFireInOrder) {
    constexpr int kCount = 300;
    std::vector<int> fired;
    std::vector<engine::Subscription> subs(kCount);
    auto delayOf = [](int i) { return static_cast<double>(1 + (i * 7) % 50); };
    for (int i = 0; i < kCount; ++i)
        subs[static_cast<size_t>(i)] = timers().performWithDelay(delayOf(i), [&fired, i](engine::TimerEvent&) { fired.push_back(i); });
    auto stoppedOutside = [](int i) { return i % 3 == 0 || i < 60; };
    auto stoppedInside = [](int i) { return i % 4 == 1; };
    auto paused = [](int i) { return i % 10 == 5; };
    for (int i = 0; i < kCount; ++i)
        if (stoppedOutside(i)) subs[static_cast<size_t>(i)].cancel();
    // The first to fire stops a quarter of the rest, due in the same frame or later.
    scope += timers().performWithDelay(0.5, [&](engine::TimerEvent&) {
        for (int i = 0; i < kCount; ++i)
            if (stoppedInside(i)) subs[static_cast<size_t>(i)].cancel();
    });
    for (int i = 0; i < kCount; ++i)
        if (paused(i)) timers().pause(subs[static_cast<size_t>(i)]);
    stepFrames(4);  // 66 ms: every delay has passed
    std::vector<int> expected;
    for (int i = 0; i < kCount; ++i)
        if (!stoppedOutside(i) && !stoppedInside(i) && !paused(i)) expected.push_back(i);
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return delayOf(a) < delayOf(b); });
    EXPECT_EQ(fired, expected);

    // The paused ones resume with their time left and fire in their own order.
    fired.clear();
    expected.clear();
    for (int i = 0; i < kCount; ++i)
        if (paused(i) && !stoppedOutside(i) && !stoppedInside(i)) {
            timers().resume(subs[static_cast<size_t>(i)]);
            expected.push_back(i);
        }
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return delayOf(a) < delayOf(b); });
    stepFrames(4);
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(timers().count(), 0u);
}

TEST_F(TimersTest, PauseAndResumeAnswerTheTimeLeft) {
    int fired = 0;
    auto t = timers().performWithDelay(100, [&](engine::TimerEvent&) { ++fired; });
    stepFrames(3);  // 50 ms gone
    EXPECT_NEAR(timers().pause(t), 50, 1e-6);
    EXPECT_TRUE(t.target<engine::Timer>()->paused());
    EXPECT_NEAR(timers().pause(t), 50, 1e-6);  // pausing again changes nothing
    stepFrames(30);
    EXPECT_EQ(fired, 0);
    EXPECT_NEAR(timers().resume(t), 50, 1e-6);
    stepFrames(2);
    EXPECT_EQ(fired, 0);
    stepFrames(1);  // 50 ms after the resume
    EXPECT_EQ(fired, 1);
    EXPECT_LE(timers().pause(t), 0);
    EXPECT_LE(timers().resume(t), 0);
    EXPECT_LE(timers().cancel(t), 0);
}

TEST_F(TimersTest, FinishedTimersLeaveTheList) {
    int fired = 0;
    for (int frame = 0; frame < 200; ++frame) {
        for (int i = 0; i < 10; ++i) scope += timers().performWithDelay(i, [&](engine::TimerEvent&) { ++fired; });
        stepFrames(1);
    }
    stepFrames(1);
    EXPECT_EQ(fired, 2000);
    EXPECT_EQ(timers().count(), 0u);
}

TEST_F(TimersTest, ATimerOnARemovedObjectDoesNothing) {
    auto g = engine::Group::create(stage());
    std::weak_ptr<engine::Group> weak = g;
    int ran = 0;
    scope += timers().performWithDelay(50, [weak, &ran](engine::TimerEvent&) {
        auto obj = weak.lock();
        if (!obj || obj->removed()) return;
        ++ran;
        obj->setX(10);
    });
    g->removeSelf();
    g.reset();
    stepFrames(5);
    EXPECT_EQ(ran, 0);
}

}  // namespace

namespace {

// Something a callback holds whose destructor uses the very list it sits in, as an
// object that unregisters itself would.
struct UsesListsWhenDestroyed {
    std::function<void()> onDestroy;
    ~UsesListsWhenDestroyed() {
        if (onDestroy) onDestroy();
    }
};

class CallbackLifetimeTest : public dctest::EngineFixture {};

TEST_F(CallbackLifetimeTest, ACapturedObjectMayUseItsListWhileItIsReleased) {
    int lateFired = 0;
    auto scheduleLate = [&] {
        scope += eng().timers().performWithDelay(1, [&](engine::TimerEvent&) { ++lateFired; });
    };
    {  // released by the update that fires its timer, and by cancelAll
        auto a = std::make_shared<UsesListsWhenDestroyed>();
        a->onDestroy = scheduleLate;
        scope += eng().timers().performWithDelay(1, [a](engine::TimerEvent&) {});
        auto b = std::make_shared<UsesListsWhenDestroyed>();
        b->onDestroy = scheduleLate;
        scope += eng().timers().performWithDelay(500, [b](engine::TimerEvent&) {});
    }
    stepFrames(1);
    eng().timers().cancelAll();
    stepFrames(2);
    // The fired callback's release made a timer that cancelAll then took; the one made
    // while cancelAll released the rest is kept and runs.
    EXPECT_EQ(lateFired, 1);

    // A frame listener whose capture removes another listener when released.
    engine::Subscription other = eng().frames().add([](const engine::FrameEvent&) {});
    auto c = std::make_shared<UsesListsWhenDestroyed>();
    c->onDestroy = [&] { other.cancel(); };
    engine::Subscription holder = eng().frames().add([c](const engine::FrameEvent&) {});
    c.reset();
    holder.cancel();
    EXPECT_EQ(eng().frames().count(), 0u);

    // A transition's completion that starts another when it is released.
    auto obj = engine::Rect::create(stage(), 0, 0, 10, 10);
    auto d = std::make_shared<UsesListsWhenDestroyed>();
    d->onDestroy = [&] {
        engine::TransitionParams later;
        later.time = 100;
        later.x = 50.f;
        scope += eng().transitions().to(obj, later);
    };
    engine::TransitionParams p;
    p.time = 1000;
    p.x = 20.f;
    p.onComplete = [d] {};
    scope += eng().transitions().to(obj, std::move(p));
    d.reset();
    eng().transitions().cancelAll();
    EXPECT_EQ(eng().transitions().count(), 1u) << "the one made while cancelAll released the rest";
}

}  // namespace
