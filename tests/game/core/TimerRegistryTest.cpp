// The timer registry over the engine's timers, driven by hand.
#include "game/core/TimerRegistry.h"
#include "tests/support/game/GameFixture.h"

namespace {

using game::TimerHandlePtr;
using game::TimerRegistry;

// The registry is given the address of timers, so timers is declared first: it is built before reg
// and destroyed after it. Time moves through advance() alone.
class TimerRegistryTest : public ::testing::Test {
protected:
    engine::Timers timers;
    TimerRegistry reg{&timers};
    double now = 0;
    // Steps of about 16.67 ms, with the last one cut to end exactly on the target: advance(90)
    // makes six updates, the sixth at 90. The clock carries over from one call to the next within
    // a test.
    void advance(double ms) {
        // One update per frame, as the engine does.
        const double end = now + ms;
        while (now < end) {
            now = std::min(end, now + 1000.0 / 60.0);
            timers.update(now);
        }
    }
};

TEST_F(TimerRegistryTest, APlainCallFiresOnceAndLeavesTheRegistry) {
    int fired = 0;
    auto h = reg.DelayCall(100, [&] { ++fired; });
    EXPECT_FALSE(h->tag);
    EXPECT_FALSE(h->exclude);
    EXPECT_EQ(h->timer.target<engine::Timer>()->iterations(), 1);
    advance(90);
    EXPECT_EQ(fired, 0);
    advance(20);
    EXPECT_EQ(fired, 1);
    advance(500);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(reg.size(), 0u);
}

// After the delay and the callback, a number sets the iterations, a bool the exclude mark and a
// string the tag, in whatever order they come. A later argument of the same type replaces an
// earlier one, so 3, 5 gives five iterations and "a", "b" gives the tag "b".
TEST_F(TimerRegistryTest, OptionalArgumentsAreToldApartByType) {
    struct Expect {
        int iterations;
        std::optional<std::string> tag;
        bool exclude;
    };
    std::vector<std::pair<TimerHandlePtr, Expect>> cases = {
        {reg.DelayCall(10, [] {}, 3, 5), {5, std::nullopt, false}},
        {reg.DelayCall(10, [] {}, false, true), {1, std::nullopt, true}},
        {reg.DelayCall(10, [] {}, "boss", 3), {3, "boss", false}},
        {reg.DelayCall(10, [] {}, std::string("a"), "b"), {1, "b", false}},
        {reg.DelayCall(10, [] {}, true, 2.0, "fx"), {2, "fx", true}},
        // Only three optional arguments are looked at.
        {reg.DelayCall(10, [] {}, 4, "t", false, true), {4, "t", false}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& [h, e] = cases[i];
        EXPECT_EQ(h->timer.target<engine::Timer>()->iterations(), e.iterations);
        EXPECT_EQ(h->tag, e.tag);
        EXPECT_EQ(h->exclude, e.exclude);
    }
    // The clock has not moved since the calls were made, so all six are still listed.
    EXPECT_EQ(reg.size(), cases.size());
}

TEST_F(TimerRegistryTest, CancelAllSparesTheExcludedCalls) {
    int plain = 0, kept = 0;
    reg.DelayCall(100, [&] { ++plain; });
    auto keep = reg.DelayCall(100, [&] { ++kept; }, true);
    // Left alone, this one would fire at 50, 100 and 150 ms, well inside the 400 ms below.
    reg.DelayCall(50, [&] { ++plain; }, 3);
    reg.CancelTimers();
    ASSERT_EQ(reg.size(), 1u);
    EXPECT_EQ(reg.handles()[0], keep);
    advance(400);
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(kept, 1);
    reg.CancelTimers();  // nothing left to cancel; does nothing
    EXPECT_EQ(reg.size(), 0u);
}

TEST_F(TimerRegistryTest, ATargetedCancelTakesItsCallsMarkedOrNot) {
    int tagged = 0, other = 0, excluded = 0;
    reg.DelayCall(100, [&] { ++tagged; }, "quake", 3);
    reg.DelayCall(100, [&] { ++tagged; }, "quake", true);
    auto ex = reg.DelayCall(300, [&] { ++excluded; }, true);
    reg.DelayCall(100, [&] { ++other; });
    advance(110);
    EXPECT_EQ(tagged, 2);
    reg.CancelTimers("quake");
    // Naming a call by its handle overrides its exclude mark. It was due at 300 ms, so the 500 ms
    // that follow would show it firing.
    reg.CancelTimers(ex);
    EXPECT_EQ(reg.size(), 0u) << "the first quake call fired its last time, the rest were cancelled";
    advance(500);
    EXPECT_EQ(tagged, 2);
    EXPECT_EQ(excluded, 0);
    EXPECT_EQ(other, 1);
}

// At the pause b has 150 ms left and ex has 50. Play resumes at 1150 ms, so b is due at 1300:
// still silent at 1290, fired by 1320.
TEST_F(TimerRegistryTest, PauseAndResumeKeepTheTimeLeftAndDropFinishedCalls) {
    int a = 0, b = 0, ex = 0;
    reg.DelayCall(100, [&] { ++a; });
    reg.DelayCall(300, [&] { ++b; });
    reg.DelayCall(200, [&] { ++ex; }, true);
    advance(150);
    EXPECT_EQ(a, 1);
    reg.PauseTimers();
    EXPECT_EQ(reg.size(), 2u) << "the fired call left at the pause";
    advance(1000);
    EXPECT_EQ(b, 0) << "paused";
    EXPECT_EQ(ex, 1) << "excluded calls are not paused";
    reg.ResumeTimers();
    advance(140);
    EXPECT_EQ(b, 0);
    advance(30);
    EXPECT_EQ(b, 1) << "fired with the 150 ms it had left";
}

TEST_F(TimerRegistryTest, PauseByTagOnlyTouchesThatTag) {
    int a = 0, b = 0;
    // Marked as excluded, yet a pause that names its tag holds it all the same.
    reg.DelayCall(100, [&] { ++a; }, "title", true);
    reg.DelayCall(100, [&] { ++b; });
    reg.PauseTimers("title");
    advance(200);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    reg.ResumeTimers("title");
    advance(120);
    EXPECT_EQ(a, 1);
}

TEST_F(TimerRegistryTest, TheListKeepsCreationOrderAndClosesUpGaps) {
    auto h1 = reg.DelayCall(100, [] {});
    auto h2 = reg.DelayCall(100, [] {}, "x");
    auto h3 = reg.DelayCall(100, [] {});
    reg.CancelTimers(h2);
    ASSERT_EQ(reg.size(), 2u);
    EXPECT_EQ(reg.handles()[0], h1);
    EXPECT_EQ(reg.handles()[1], h3);
}

TEST_F(TimerRegistryTest, FiredCallsDoNotPileUp) {
    int fired = 0;
    for (int i = 0; i < 2000; ++i) {
        // The first update of each round is already past the 1 ms delay, so a call is done before
        // the next is made. One finished call may still be listed at the end, hence the bound of 1
        // and not 0.
        reg.DelayCall(1, [&] { ++fired; }, true);
        advance(20);
    }
    EXPECT_EQ(fired, 2000);
    EXPECT_LE(reg.size(), 1u);
}

TEST_F(TimerRegistryTest, AListenerMayCancelEverythingWhileFiring) {
    int later = 0;
    // The cancel runs in the middle of an update in which the two calls below are due as well. If
    // it came too late for them, later would reach 4 by 210 ms: one from the second call, two from
    // the third and one from the new call.
    reg.DelayCall(100, [&] { reg.CancelTimers(); reg.DelayCall(50, [&] { ++later; }); });
    reg.DelayCall(100, [&] { ++later; });
    reg.DelayCall(100, [&] { ++later; }, 2);
    advance(110);
    advance(100);
    EXPECT_EQ(later, 1) << "only the call started after the cancel ran";
}

}  // namespace
