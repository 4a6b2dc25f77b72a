/*
 * Checks how touches and taps travel through a tree of display objects: who hears them, in what
 * order, and what diverts or ends the journey. The tests put objects with listeners on the stage,
 * feed in touches, step frames, then compare one shared log with the expected lines. The order in
 * the log is itself under test, so creation order matters: objects made later lie on top and hear
 * first. Listener handles are gathered in the fixture's scope. The last test asks the hit test
 * directly, on a crowded group.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Shapes.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::TouchPhase;

// Anything but the three named phases falls to the default, so Cancelled is logged as "cancelled".
const char* phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Ended: return "ended";
        default: return "cancelled";
    }
}

// gtest builds a fresh instance for each test, so the log starts empty; between the steps of one
// test it has to be cleared by hand.
class TouchTest : public dctest::EngineFixture {
protected:
    // A 100 x 100 square centred at (x, y) that records its touches and taps.
    std::shared_ptr<engine::Rect> square(const engine::GroupPtr& parent, const std::string& name, float x, float y,
                                         bool stop = false) {
        auto r = engine::Rect::create(parent, x, y, 100, 100);
        r->setName(name);
        // name and stop are captured by value because the parameters are gone when a touch
        // arrives. A true return ends the delivery of that touch, so nothing behind a stopping
        // square hears it.
        scope += r->addTouchListener([this, name, stop](engine::TouchEvent& e) {
            log.push_back(name + ":" + phaseName(e.phase) + ":" + std::to_string(e.id));
            return stop;
        });
        // Returns false whatever stop says: a square that stops touches still lets taps go on to
        // the runtime listeners.
        scope += r->addTapListener([this, name](engine::TapEvent& e) {
            log.push_back(name + ":tap:" + std::to_string(e.id));
            return false;
        });
        return r;
    }
    // One vector for all squares, so that the order between different objects can be compared.
    std::vector<std::string> log;
};

TEST_F(TouchTest, TopmostFirstGroupsAfterChildrenAndTrueStops) {
    square(stage(), "bottom", 100, 100);
    // The group is made after bottom, so its child lies above it. top spans x 70 to 170 and bottom
    // 50 to 150: a touch at 110 hits both, one at 60 only bottom.
    auto g = engine::Group::create(stage());
    scope += g->addTouchListener([this](engine::TouchEvent&) {
        log.push_back("group");
        return false;
    });
    auto top = square(g, "top", 120, 100);
    scope += eng().touch().addRuntimeTouchListener([this](engine::TouchEvent&) {
        log.push_back("runtime");
        return false;
    });
    touch(TouchPhase::Began, 110, 100);  // over both
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"top:began:0", "group", "bottom:began:0", "runtime"}));

    log.clear();
    touch(TouchPhase::Moved, 60, 100);  // over the bottom one only: the group is not hit
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"bottom:moved:0", "runtime"}));

    log.clear();
    // top now has two listeners. The recorder still logs its line, then this one returns true and
    // the group, bottom and runtime listeners get nothing. No tap is expected either after the
    // 50-unit detour to 60.
    scope += top->addTouchListener([this](engine::TouchEvent&) { return true; });  // now top takes it
    touch(TouchPhase::Ended, 110, 100);
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"top:ended:0"}));
}

TEST_F(TouchTest, HiddenObjectsAreSkippedUnlessHitTestable) {
    auto back = square(stage(), "back", 100, 100);
    auto hidden = square(stage(), "hidden", 100, 100);
    auto clear = square(stage(), "clear", 100, 100);
    auto hiddenGroup = engine::Group::create(stage());
    // This square is itself visible and opaque; only its group is hidden, and that is enough to
    // keep it out of the hits.
    square(hiddenGroup, "inHiddenGroup", 100, 100);
    hidden->setVisible(false);
    clear->setAlpha(0);
    hiddenGroup->setVisible(false);
    tapAt(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"back:began:0", "back:ended:0", "back:tap:0"}));

    log.clear();
    // The group is not made hit-testable, so its child stays out, while these two come back above
    // the older back square.
    hidden->setHitTestable(true);
    clear->setHitTestable(true);
    touch(TouchPhase::Began, 100, 100);
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"clear:began:0", "hidden:began:0", "back:began:0"}));
    EXPECT_EQ(engine::TouchDispatcher::hitTest(eng().stage(), 100, 100).size(), 5u);  // 3 squares, 2 layers
}

TEST_F(TouchTest, FocusTakesEveryPhaseOfItsTouchUntilItEnds) {
    auto slider = square(stage(), "slider", 100, 100);
    auto other = square(stage(), "other", 300, 100);
    scope += slider->addTouchListener([this, slider](engine::TouchEvent& e) {
        // Focus belongs to one touch id, so it is taken with the id of the event. From then on
        // slider hears that touch anywhere, though its square ends at x = 150.
        if (e.phase == TouchPhase::Began) eng().touch().setFocus(slider, e.id);
        return true;
    });
    int runtime = 0;
    // The comma expression counts the event and yields false. The count stays 0 during the focused
    // touch because slider's second listener returns true at every phase.
    scope += eng().touch().addRuntimeTouchListener([&](engine::TouchEvent&) { return ++runtime, false; });
    touch(TouchPhase::Began, 100, 100);
    touch(TouchPhase::Moved, 300, 100);   // over the other square now
    touch(TouchPhase::Moved, 400, 300);   // over nothing
    touch(TouchPhase::Ended, 300, 100);
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"slider:began:0", "slider:moved:0", "slider:moved:0",
                                             "slider:ended:0"}));
    EXPECT_EQ(runtime, 0);
    EXPECT_EQ(eng().touch().focus(0), nullptr);

    log.clear();
    touch(TouchPhase::Began, 300, 100);  // focus is gone: ordinary hit testing again
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"other:began:0"}));
    EXPECT_EQ(runtime, 1);
}

TEST_F(TouchTest, FocusOnARemovedObjectFallsBackToHitTesting) {
    auto a = square(stage(), "a", 100, 100);
    auto b = square(stage(), "b", 300, 100);
    // The local a keeps the rectangle alive after removeSelf(), so the fallback has to come from
    // its leaving the tree, not from its destruction.
    eng().touch().setFocus(a, 0);
    a->removeSelf();
    touch(TouchPhase::Began, 300, 100);
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b:began:0"}));
}

TEST_F(TouchTest, TapsAreTheirOwnEvent) {
    auto button = square(stage(), "button", 100, 100, /*stop=*/true);
    auto beside = square(stage(), "beside", 300, 100);
    // A touch listener that stops the touch does not stop the tap.
    tapAt(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"button:began:0", "button:ended:0", "button:tap:0"}));

    struct Case {
        const char* what;
        // Frames stepped between press and release. Six frames make 100 ms, so 40 frames are about
        // 667 ms, too long for a tap.
        int heldFrames;
        float endX;
        TouchPhase endPhase;
        std::vector<std::string> taps;
    } cases[] = {
        {"short press, small wobble", 2, 105, TouchPhase::Ended, {"button:tap:0"}},
        {"dragged away and back", 1, 100, TouchPhase::Ended, {}},
        {"held too long", 40, 100, TouchPhase::Ended, {}},
        {"cancelled", 1, 100, TouchPhase::Cancelled, {}},
    };
    for (const auto& c : cases) {
        log.clear();
        touch(TouchPhase::Began, 100, 100);
        // The label doubles as a switch: reword it in one place only and the move is lost, leaving
        // a plain tap where none is expected.
        if (std::string(c.what) == "dragged away and back") touch(TouchPhase::Moved, 160, 100);
        stepFrames(c.heldFrames);
        touch(c.endPhase, c.endX, 100);
        stepFrames(1);
        std::vector<std::string> taps;
        for (auto& l : log)
            if (l.find(":tap:") != std::string::npos) taps.push_back(l);
        EXPECT_EQ(taps, c.taps) << c.what;
    }

    // The tap goes to what is under the release point, with its own runtime listeners.
    log.clear();
    int runtimeTaps = 0;
    // The press is at 295 and the release at 300, so the check on e.x shows which of the two
    // points a tap carries.
    scope += eng().touch().addRuntimeTapListener([&](engine::TapEvent& e) {
        EXPECT_FLOAT_EQ(e.x, 300);
        return ++runtimeTaps, false;
    });
    touch(TouchPhase::Began, 295, 100);
    touch(TouchPhase::Ended, 300, 100);
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"beside:began:0", "beside:ended:0", "beside:tap:0"}));
    EXPECT_EQ(runtimeTaps, 1);
}

TEST_F(TouchTest, TouchesWithDifferentIdsAreIndependent) {
    auto left = square(stage(), "left", 100, 100);
    auto right = square(stage(), "right", 300, 100);
    // Returning false does not share the focused touch: when finger 1 moves to 300, over right,
    // only left logs it.
    scope += left->addTouchListener([this, left](engine::TouchEvent& e) {
        if (e.phase == TouchPhase::Began) eng().touch().setFocus(left, e.id);
        return false;
    });
    touch(TouchPhase::Began, 100, 100, 1);  // finger 1 held on the left (focused)
    touch(TouchPhase::Began, 300, 100, 2);  // finger 2 taps the right
    stepFrames(1);
    touch(TouchPhase::Moved, 300, 100, 1);
    touch(TouchPhase::Ended, 300, 100, 2);
    stepFrames(1);
    touch(TouchPhase::Ended, 300, 100, 1);
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"left:began:1", "right:began:2", "left:moved:1", "right:ended:2",
                                             "right:tap:2", "left:ended:1"}));
}

TEST_F(TouchTest, AListenerMayRemoveObjectsBelowIt) {
    auto below = square(stage(), "below", 100, 100);
    // Made without square(), so it logs nothing itself and any line in the log would come from
    // below. Being newer, it hears the touch first and removes below while that touch is still
    // being delivered.
    auto top = engine::Rect::create(stage(), 100, 100, 50, 50);
    scope += top->addTouchListener([&](engine::TouchEvent&) {
        below->removeSelf();
        top->removeSelf();
        return false;
    });
    tapAt(100, 100);
    EXPECT_TRUE(log.empty());
}

}  // namespace

// A group of many children finds the one under the finger by where they lie:
// the right one, topmost first, hidden ones that ask to be hit included, and a
// child moved after the index was built is found where it went.
namespace {

TEST_F(TouchTest, AGroupOfManyChildrenFindsTheOnesUnderTheFinger) {
    auto floor = engine::Group::create(stage());
    for (int r = 0; r < 100; ++r)
        for (int c = 0; c < 100; ++c) {
            // Cells are centred on multiples of 10 and reach 5 to each side. The point (52, 71)
            // thus lies in column 5 (45 to 55) and row 7 (65 to 75), and x = 55 is the edge shared
            // with column 6.
            auto cell = engine::Rect::create(floor, 10.f * c, 10.f * r, 10, 10);
            cell->setName(std::to_string(c) + "," + std::to_string(r));
        }
    auto names = [&](float x, float y) {
        std::vector<std::string> out;
        // The hit list also holds the layers above the cells, so only direct children of floor are
        // kept.
        for (const auto& o : engine::TouchDispatcher::hitTest(eng().stage(), x, y))
            if (o->parent() == floor) out.push_back(o->name());
        return out;
    };
    EXPECT_EQ(names(52, 71), (std::vector<std::string>{"5,7"}));
    // On the edge both cells hold the point: the one drawn later is on top.
    EXPECT_EQ(names(55, 71), (std::vector<std::string>{"6,7", "5,7"}));
    auto hidden = engine::Rect::create(floor, 300, 300, 40, 40);
    hidden->setName("hidden");
    hidden->setVisible(false);
    hidden->setHitTestable(true);
    EXPECT_EQ(names(300, 300), (std::vector<std::string>{"hidden", "30,30"}));
    // The queries above have already run with the old position, so an index that missed this move
    // would still look for the rectangle around (300, 300).
    hidden->setPosition(900, 20);
    EXPECT_EQ(names(900, 20), (std::vector<std::string>{"hidden", "90,2"}));
    EXPECT_EQ(names(5000, 5000), std::vector<std::string>{});
}

}  // namespace
