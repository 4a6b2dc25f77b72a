// The windowed loop's catch-up, fed with made-up real clocks.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/FramePacer.h"

namespace {

using engine::FramePacer;
constexpr double kStep = 1000.0 / 60.0;

// Draws every `drawMs` of real time for `totalMs`; answers the steps run per draw.
std::vector<int> play(double drawMs, double totalMs, double stallAt = -1, double stallMs = 0) {
    FramePacer p;
    std::vector<int> steps;
    bool stalled = false;
    for (double now = 0; now <= totalMs; now += drawMs) {
        if (!stalled && stallAt >= 0 && now >= stallAt) {
            now += stallMs;
            stalled = true;
        }
        steps.push_back(p.stepsDue(now));
    }
    return steps;
}

int sum(const std::vector<int>& v) {
    int n = 0;
    for (int s : v) n += s;
    return n;
}

TEST(FramePacer, GameTimeKeepsUpWithRealTimeWhateverTheDrawingRate) {
    struct Case {
        const char* what;
        double drawMs;
        int maxPerDraw;
    } cases[] = {
        {"a 144 Hz screen", 1000.0 / 144, 1},
        {"60 fps", kStep, 1},
        {"a machine that draws 30 frames a second", 1000.0 / 30, 2},
        {"20 frames a second", 50, 3},
    };
    for (const auto& c : cases) {
        auto steps = play(c.drawMs, 10000);
        EXPECT_NEAR(sum(steps), 600, 2) << c.what << ": ten seconds are 600 steps";
        int most = 0;
        for (int s : steps) most = std::max(most, s);
        EXPECT_LE(most, c.maxPerDraw) << c.what;
    }
}

TEST(FramePacer, TooSlowOrStalledItRunsAFewStepsPerDrawAndDropsTheLag) {
    // 8 frames a second: four steps per draw, never more, slow motion beyond that.
    auto slow = play(125, 10000);
    for (int s : slow) EXPECT_LE(s, FramePacer::kMaxStepsPerDraw);
    EXPECT_EQ(sum(slow), 4 * static_cast<int>(slow.size()) - 3) << "four per draw once the lag has built up";

    // Two seconds lost at 60 fps: 200 ms of it is made up, in draws of at most four steps.
    auto stall = play(kStep, 5000, 2000, 2000);
    auto calm = play(kStep, 5000);
    // The stalled run draws nothing for two seconds (120 steps' worth) and then
    // makes up 200 ms (12 steps) of them.
    EXPECT_NEAR(sum(stall), sum(calm) - 120 + 12, 2) << "the 200 ms kept, the rest dropped";
    for (int s : stall) EXPECT_LE(s, FramePacer::kMaxStepsPerDraw);
}

TEST(FramePacer, TheFirstCallStepsOnceAndTheWaitIsUntilTheNextStep) {
    FramePacer p;
    EXPECT_EQ(p.stepsDue(1000), 1);
    EXPECT_EQ(p.stepsDue(1005), 0);
    EXPECT_NEAR(p.msUntilNextStep(1005), kStep - 5, 1e-6);
    EXPECT_EQ(p.stepsDue(1000 + kStep), 1);
    EXPECT_EQ(p.stepsDue(900), 0) << "a clock that goes back counts for nothing";
}

}  // namespace
