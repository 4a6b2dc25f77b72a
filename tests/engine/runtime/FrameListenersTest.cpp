#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/FrameListeners.h"

namespace {

TEST(FrameListeners, DispatchWorksOnASnapshot) {
    engine::FrameListeners fl;
    std::vector<std::string> calls;
    int b = 0, late = 0;
    fl.add([&](const engine::FrameEvent&) {
        calls.push_back("a");
        if (late == 0) late = fl.add([&](const engine::FrameEvent&) { calls.push_back("late"); });
        fl.remove(b);  // later in this very dispatch: not called
    });
    b = fl.add([&](const engine::FrameEvent&) { calls.push_back("b"); });
    int self = 0;
    self = fl.add([&](const engine::FrameEvent&) {
        calls.push_back("self");
        fl.remove(self);
    });
    fl.dispatch({});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "self"}));
    EXPECT_EQ(fl.count(), 2u);  // a and late
    calls.clear();
    fl.dispatch({});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "late"}));
    fl.remove(12345);  // unknown ids are ignored
    fl.clear();
    fl.dispatch({});
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(fl.count(), 0u);
}

TEST(FrameListeners, ManyAddedDuringDispatchDoNotDisturbIt) {
    engine::FrameListeners fl;
    int runs = 0;
    fl.add([&](const engine::FrameEvent&) {
        ++runs;
        for (int i = 0; i < 100; ++i) fl.add([&](const engine::FrameEvent&) { ++runs; });
    });
    fl.dispatch({});
    EXPECT_EQ(runs, 1);
    fl.dispatch({});
    EXPECT_EQ(runs, 1 + 1 + 100);
}

}  // namespace
