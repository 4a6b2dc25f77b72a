/*
 * Checks how window input (mouse, fingers, keys and gamepads) becomes engine touches in logical
 * coordinates. Input goes in through WindowInput's mouse(), finger() or translate(), or straight
 * to the devices; after a frame step, a runtime listener has copied what arrived into a list that
 * the tests compare. The window is wider than the 480 x 320 logical screen, so the mapping has to
 * take off the side bars as well as scale. Id ranges tell the sources apart: 0 for the mouse, from
 * 1 for fingers, from 1000 for bound controls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL.h>

#include <algorithm>

#include "engine/app/WindowInput.h"
#include "engine/display/Shapes.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::TouchPhase;

class WindowInputTest : public dctest::EngineFixture {
protected:
    // The 320 logical rows fill 540 pixels, 1.6875 each. The 480 columns then take 810 of the 960
    // pixels, which leaves 150 for the two bars.
    engine::EngineOptions options() override {
        auto o = EngineFixture::options();
        o.windowWidth = 960;  // 16:9, scale 1.6875 with 75-pixel bars
        o.windowHeight = 540;
        return o;
    }
    // Inverts the engine's own logical-to-window mapping from two points. Logical (0, 0) lies at
    // pixel (75, 0) and one unit spans s = 1.6875 pixels, so pixel x goes to x / s - 75 / s: 480
    // gives 284.44 - 44.44 = 240.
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
    // The base set-up runs before eng() is used. A runtime listener hears touches that hit no
    // object, so most tests need nothing on the stage; returning false leaves delivery as it was.
    void SetUp() override {
        EngineFixture::SetUp();
        scope += eng().touch().addRuntimeTouchListener([this](engine::TouchEvent& e) {
            seen.push_back({e.phase, e.id, e.x, e.y});
            return false;
        });
    }
    // Plain copies of the event's values, since the checks run after delivery is over.
    struct Seen {
        TouchPhase phase;
        int id;
        float x, y;
    };
    std::vector<Seen> seen;
};

TEST_F(WindowInputTest, MouseIsTouchZeroInLogicalPoints) {
    engine::WindowInput in(eng().touch(), eng().devices());
    auto m = mapping();
    engine::Point centre = eng().logicalToWindow(240, 160);
    in.mouse(TouchPhase::Moved, centre.x, centre.y, m);  // no button: nothing
    in.mouse(TouchPhase::Began, centre.x, centre.y, m);
    in.mouse(TouchPhase::Began, 0, 0, m);  // a second press without release is ignored
    in.mouse(TouchPhase::Moved, 75, 0, m);  // the top-left corner of the screen
    in.mouse(TouchPhase::Ended, 75, 0, m);
    in.mouse(TouchPhase::Moved, 75, 0, m);
    stepFrames(1);
    // Six calls give three events: the moves without a button and the second press are dropped.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].id, 0);
    EXPECT_NEAR(seen[0].x, 240, 0.01);
    EXPECT_NEAR(seen[0].y, 160, 0.01);
    EXPECT_NEAR(seen[1].x, 0, 0.01);
    EXPECT_NEAR(seen[1].y, 0, 0.01);
    EXPECT_EQ(seen[2].phase, TouchPhase::Ended);

    // On a high-DPI window SDL's coordinates are half the pixels.
    seen.clear();
    // The halved centre, x = 240, times 2 pixels per point is pixel 480 again, so the logical
    // result is the same.
    in.mouse(TouchPhase::Began, centre.x / 2, centre.y / 2, mapping(2));
    stepFrames(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].x, 240, 0.01);
}

TEST_F(WindowInputTest, FingersGetSmallIdsOfTheirOwn) {
    engine::WindowInput in(eng().touch(), eng().devices());
    auto m = mapping();
    // Finger positions are fractions of the window: 0.5 of 960 is pixel 480, logical 240. The
    // large device ids are replaced by the lowest free number from 1, as 0 is the mouse's.
    in.finger(TouchPhase::Began, 9001, 0.5f, 0.5f, m);
    in.finger(TouchPhase::Began, 42, 0.25f, 0.5f, m);
    in.finger(TouchPhase::Ended, 9001, 0.5f, 0.5f, m);
    in.finger(TouchPhase::Began, 7, 0.5f, 0.5f, m);  // takes the freed id
    in.finger(TouchPhase::Moved, 555, 0.5f, 0.5f, m);  // never went down
    stepFrames(1);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].id, 1);
    EXPECT_EQ(seen[1].id, 2);
    EXPECT_EQ(seen[2].id, 1);
    EXPECT_EQ(seen[3].id, 1);
    EXPECT_NEAR(seen[0].x, 240, 0.01);
    EXPECT_NEAR(seen[1].x, (240 - 75) / 1.6875, 0.01);
}

TEST_F(WindowInputTest, TouchesBegunInTheBarsGoNowhereAndOnesSlidIntoThemStayAtTheEdge) {
    engine::WindowInput in(eng().touch(), eng().devices());
    auto m = mapping();
    // The bars are 75 pixels wide on each side.
    in.mouse(TouchPhase::Began, 30, 270, m);
    // This point is inside the screen, but the press was in the bar, so the whole touch stays
    // unheard until its release.
    in.mouse(TouchPhase::Moved, 200, 270, m);
    in.mouse(TouchPhase::Ended, 200, 270, m);
    // 0.98 of 960 is about pixel 941, past the right edge of the screen at 885.
    in.finger(TouchPhase::Began, 5, 0.98f, 0.5f, m);
    in.finger(TouchPhase::Ended, 5, 0.98f, 0.5f, m);
    stepFrames(1);
    EXPECT_TRUE(seen.empty());

    in.mouse(TouchPhase::Began, 100, 270, m);
    in.mouse(TouchPhase::Moved, 10, 600, m);  // out past the left bar and the window's foot
    // Pixel 950 would be logical 518.5 and is held at 480, as 10 and 600 before it are held at x =
    // 0 and y = 320.
    in.mouse(TouchPhase::Ended, 950, 270, m);
    stepFrames(1);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[1].x, 0, 0.01);
    EXPECT_NEAR(seen[1].y, 320, 0.01);
    EXPECT_NEAR(seen[2].x, 480, 0.01);
}

TEST_F(WindowInputTest, LosingTheFocusOrThePointerCancelsEveryHeldFinger) {
    auto bar = engine::Rect::create(stage(), 240, 160, 100, 100);
    scope += eng().controls().bind(engine::Control::Attack, bar);
    scope += eng().controls().placePad({60, 220}, 60);
    // Both window events must have the same effect, so each pass starts with a new WindowInput and
    // presses everything again.
    for (Uint32 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_LEAVE}) {
        SCOPED_TRACE(event);
        engine::WindowInput in(eng().touch(), eng().devices());
        auto m = mapping();
        engine::Point centre = eng().logicalToWindow(240, 160);
        in.mouse(TouchPhase::Began, centre.x, centre.y, m);
        in.finger(TouchPhase::Began, 77, 0.5f, 0.5f, m);
        eng().devices().key("J", true);
        eng().devices().key("Left", true);
        eng().devices().padButton(0, engine::PadButton::B, true);  // bound to nothing here: no finger
        stepFrames(1);
        // Drops the presses, so that only what the window event causes is checked.
        seen.clear();
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = static_cast<Uint8>(event);
        EXPECT_TRUE(in.translate(ev, m));
        stepFrames(1);
        std::vector<int> ids;
        for (const Seen& s : seen) {
            EXPECT_EQ(s.phase, TouchPhase::Cancelled);
            ids.push_back(s.id);
        }
        // Sorted because the order of the cancellations is not part of what is checked. J and Left
        // account for 1000 and 1001.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (std::vector<int>{0, 1, 1000, 1001}));
        // The releases that come later find nothing held.
        seen.clear();
        in.mouse(TouchPhase::Ended, centre.x, centre.y, m);
        in.finger(TouchPhase::Ended, 77, 0.5f, 0.5f, m);
        eng().devices().key("J", false);
        eng().devices().key("Left", false);
        stepFrames(1);
        EXPECT_TRUE(seen.empty());
    }
}

TEST_F(WindowInputTest, KeysFromTheWindowPressOnceAndRepeatNothing) {
    auto bar = engine::Rect::create(stage(), 240, 160, 100, 100);
    scope += eng().controls().bind(engine::Control::Attack, bar);
    engine::WindowInput in(eng().touch(), eng().devices());
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = SDLK_j;
    EXPECT_TRUE(in.translate(ev, mapping()));
    // A held key sends further key-down events with this flag set. The press must not begin twice,
    // so the three events give two touches.
    ev.key.repeat = 1;
    in.translate(ev, mapping());
    ev.type = SDL_KEYUP;
    ev.key.repeat = 0;
    in.translate(ev, mapping());
    stepFrames(1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[1].phase, TouchPhase::Ended);
    EXPECT_NEAR(seen[0].x, 240, 0.01);
}

TEST_F(WindowInputTest, GamepadEventsPressTheirControlsAndAnUnpluggedPadLetsGo) {
    auto block = engine::Rect::create(stage(), 300, 200, 40, 40);
    scope += eng().controls().bind(engine::Control::Block, block);
    scope += eng().controls().placePad({60, 220}, 60);
    engine::WindowInput in(eng().touch(), eng().devices());
    SDL_Event ev{};
    ev.type = SDL_CONTROLLERBUTTONDOWN;
    ev.cbutton.which = 4;
    ev.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    EXPECT_TRUE(in.translate(ev, mapping()));
    ev.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    in.translate(ev, mapping());
    stepFrames(1);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0].x, 300, 0.01);
    // The pad is placed at x = 60 with a size of 60, so its left arrow touches 60 - 60 = 0.
    EXPECT_NEAR(seen[2].x, 0, 0.01);  // the pad's left arrow
    seen.clear();
    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    // Must be the same id as in the button events: the controls held by that pad are the ones let
    // go, one cancellation each for Block and the arrow.
    gone.cdevice.which = 4;
    EXPECT_TRUE(in.translate(gone, mapping()));
    stepFrames(1);
    ASSERT_EQ(seen.size(), 2u);
    for (const Seen& s : seen) EXPECT_EQ(s.phase, TouchPhase::Cancelled);
}

}  // namespace
