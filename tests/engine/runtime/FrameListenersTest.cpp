/*
 * Checks what a dispatch over the frame listeners does when callbacks add and cancel listeners
 * while it runs. A round covers the listeners present when it began, less those cancelled on the
 * way, and additions wait for the next round. The tests call dispatch by hand, without an engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scope.h"
#include "engine/time/FrameListeners.h"

namespace {

TEST(FrameListeners, DispatchWorksOnASnapshot) {
    engine::FrameListeners fl;
    std::vector<std::string> calls;
    engine::Subscription a, b, late, self;
    a = fl.add([&](const engine::FrameEvent&) {
        calls.push_back("a");
        // The guard lets the second round add nothing, so the count stays at two.
        if (!late) late = fl.add([&](const engine::FrameEvent&) { calls.push_back("late"); });
        b.cancel();  // later in this very dispatch: not called
    });
    b = fl.add([&](const engine::FrameEvent&) { calls.push_back("b"); });
    self = fl.add([&](const engine::FrameEvent&) {
        calls.push_back("self");
        self.cancel();
    });
    fl.dispatch({});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "self"}));
    EXPECT_EQ(fl.count(), 2u);  // a and late
    calls.clear();
    fl.dispatch({});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "late"}));
    fl.clear();
    EXPECT_FALSE(a);
    EXPECT_FALSE(late);
    fl.dispatch({});
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(fl.count(), 0u);
}

TEST(FrameListeners, ManyAddedDuringDispatchDoNotDisturbIt) {
    engine::FrameListeners fl;
    engine::Scope scope;
    int runs = 0;
    scope += fl.add([&](const engine::FrameEvent&) {
        ++runs;
        for (int i = 0; i < 100; ++i) scope += fl.add([&](const engine::FrameEvent&) { ++runs; });
    });
    fl.dispatch({});
    EXPECT_EQ(runs, 1);
    fl.dispatch({});
    // Round two runs the first listener again plus the 100 it added in round one; the 100 it adds
    // now would wait for a third.
    EXPECT_EQ(runs, 1 + 1 + 100);
}

}  // namespace
