/*
 * Pins the order of work inside one engine frame: a frame system, a scene and several callbacks
 * each append a word to one shared log, which is compared whole after a single step. The scene
 * comes out of a factory and reaches the log through a file-level pointer, while the callbacks
 * capture the local vector. A second test feeds touches from a parsed script and checks the frame
 * in which each arrives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Shapes.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::TouchPhase;

class Recorder : public engine::FrameSystem {
public:
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void physicsStep() override { log_.push_back("physics"); }
    void deliverCollisions() override { log_.push_back("collisions"); }
    void syncBodies() override { log_.push_back("sync"); }
    void advanceSprites(double) override { log_.push_back("sprites"); }

private:
    std::vector<std::string>& log_;
};

// Has to point at a live log before a RecordingScene is created or updated, since both calls
// dereference it.
std::vector<std::string>* g_log = nullptr;

class RecordingScene : public engine::Scene {
public:
    void create() override { g_log->push_back("scene"); }
    void update(const engine::FrameEvent&) override { g_log->push_back("scene update"); }
};

class FrameOrder : public dctest::EngineFixture {};

TEST_F(FrameOrder, EveryStageRunsInItsPlaceOnce) {
    std::vector<std::string> log;
    g_log = &log;
    Recorder rec(log);
    eng().addSystem(&rec);
    eng().scenes().registerScene("rec", [] { return std::make_unique<RecordingScene>(); });

    auto button = engine::Rect::create(stage(), 100, 100, 50, 50);
    engine::Scope scope;
    scope += button->addTouchListener([&](engine::TouchEvent& e) {
        // Only Began is logged, so the Ended that completes the tap adds no second "touch".
        if (e.phase == TouchPhase::Began) log.push_back("touch");
        return false;
    });
    scope += button->addTapListener([&](engine::TapEvent&) {
        log.push_back("tap");
        return false;
    });
    scope += eng().frames().add([&](const engine::FrameEvent&) { log.push_back("frame"); });

    // Everything below is asked for before frame 1 and happens in it.
    eng().scenes().gotoScene("rec");
    touch(TouchPhase::Began, 100, 100);
    touch(TouchPhase::Ended, 100, 100);
    // A delay of 1 ms is shorter than the 16.7 ms frame, so the timer is due within frame 1.
    scope += eng().timers().performWithDelay(1, [&](engine::TimerEvent&) { log.push_back("timer"); });
    engine::TransitionParams p;
    // With no duration the transition starts and completes in the same frame, which puts
    // onComplete into this log.
    p.time = 0;
    p.x = 120;
    p.onComplete = [&] { log.push_back("transition"); };
    scope += eng().transitions().to(button, p);

    stepFrames(1);
    EXPECT_EQ(eng().frame(), 1u);
    EXPECT_DOUBLE_EQ(eng().nowMs(), 1000.0 / 60.0);
    EXPECT_EQ(log, (std::vector<std::string>{"scene", "touch", "tap", "timer", "transition", "scene update",
                                             "frame", "physics", "collisions", "sync", "sprites"}));

    log.clear();
    // The touch, tap, timer and transition are used up and the scene is already created, so
    // without the system's four entries only the per-frame pair is left.
    eng().removeSystem(&rec);
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"scene update", "frame"}));
    g_log = nullptr;
}

TEST_F(FrameOrder, ScriptedTouchesArriveInTheirFrame) {
    std::vector<std::pair<std::uint64_t, float>> seen;
    auto r = engine::Rect::create(stage(), 240, 160, 480, 320);
    engine::Subscription listening = r->addTouchListener([&](engine::TouchEvent& e) {
        seen.emplace_back(engine::Engine::get().frame(), e.x);
        return true;
    });
    // The first number is the frame and the fourth field is x. The line for frame 1 stands second
    // yet arrives first, while the two for frame 3 keep their script order, x 10 before x 11.
    eng().setInputScript(engine::parseInputScript("3 began 0 10 20\n1 began 1 30 40\n3 ended 0 11 20\n"));
    stepFrames(4);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], (std::pair<std::uint64_t, float>{1, 30}));
    EXPECT_EQ(seen[1], (std::pair<std::uint64_t, float>{3, 10}));
    EXPECT_EQ(seen[2], (std::pair<std::uint64_t, float>{3, 11}));
}

}  // namespace
