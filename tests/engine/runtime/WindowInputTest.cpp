#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/WindowInput.h"
#include "engine/display/Shapes.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::TouchPhase;

class WindowInputTest : public dctest::EngineFixture {
protected:
    engine::EngineOptions options() override {
        auto o = EngineFixture::options();
        o.windowWidth = 960;  // 16:9, scale 1.6875 with 75-pixel bars
        o.windowHeight = 540;
        return o;
    }
    engine::WindowInput::Mapping mapping(float pixelsPerPoint = 1) {
        engine::WindowInput::Mapping m;
        engine::Point o = eng().logicalToWindow(0, 0), one = eng().logicalToWindow(1, 1);
        float s = one.x - o.x;
        m.windowToLogical = {1 / s, 0, 0, 1 / s, -o.x / s, -o.y / s};
        m.pixelsPerPointX = m.pixelsPerPointY = pixelsPerPoint;
        m.outputW = eng().windowWidth();
        m.outputH = eng().windowHeight();
        return m;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        scope += eng().touch().addRuntimeTouchListener([this](engine::TouchEvent& e) {
            seen.push_back({e.phase, e.id, e.x, e.y});
            return false;
        });
    }
    struct Seen {
        TouchPhase phase;
        int id;
        float x, y;
    };
    std::vector<Seen> seen;
};

TEST_F(WindowInputTest, MouseIsTouchZeroInLogicalPoints) {
    engine::WindowInput in;
    auto m = mapping();
    engine::Point centre = eng().logicalToWindow(240, 160);
    in.mouse(TouchPhase::Moved, centre.x, centre.y, m, eng().touch());  // no button: nothing
    in.mouse(TouchPhase::Began, centre.x, centre.y, m, eng().touch());
    in.mouse(TouchPhase::Began, 0, 0, m, eng().touch());  // a second press without release is ignored
    in.mouse(TouchPhase::Moved, 75, 0, m, eng().touch());  // the top-left corner of the screen
    in.mouse(TouchPhase::Ended, 75, 0, m, eng().touch());
    in.mouse(TouchPhase::Moved, 75, 0, m, eng().touch());
    stepFrames(1);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].id, 0);
    EXPECT_NEAR(seen[0].x, 240, 0.01);
    EXPECT_NEAR(seen[0].y, 160, 0.01);
    EXPECT_NEAR(seen[1].x, 0, 0.01);
    EXPECT_NEAR(seen[1].y, 0, 0.01);
    EXPECT_EQ(seen[2].phase, TouchPhase::Ended);

    // On a high-DPI window SDL's coordinates are half the pixels.
    seen.clear();
    in.mouse(TouchPhase::Began, centre.x / 2, centre.y / 2, mapping(2), eng().touch());
    stepFrames(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].x, 240, 0.01);
}

TEST_F(WindowInputTest, FingersGetSmallIdsOfTheirOwn) {
    engine::WindowInput in;
    auto m = mapping();
    in.finger(TouchPhase::Began, 9001, 0.5f, 0.5f, m, eng().touch());
    in.finger(TouchPhase::Began, 42, 0.25f, 0.5f, m, eng().touch());
    in.finger(TouchPhase::Ended, 9001, 0.5f, 0.5f, m, eng().touch());
    in.finger(TouchPhase::Began, 7, 0.5f, 0.5f, m, eng().touch());  // takes the freed id
    in.finger(TouchPhase::Moved, 555, 0.5f, 0.5f, m, eng().touch());  // never went down
    stepFrames(1);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].id, 1);
    EXPECT_EQ(seen[1].id, 2);
    EXPECT_EQ(seen[2].id, 1);
    EXPECT_EQ(seen[3].id, 1);
    EXPECT_NEAR(seen[0].x, 240, 0.01);
    EXPECT_NEAR(seen[1].x, (240 - 75) / 1.6875, 0.01);
}

}  // namespace
