// Scroll view and slider driven by touches through the engine's dispatch.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display/Shapes.h"
#include "engine/widgets/ProgressView.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

class Widgets : public dctest::EngineFixture {
protected:
    bool ownResources() const override { return true; }
    // Each touch in a frame of its own, as a finger's do.
    void touchFrame(TouchPhase ph, float x, float y) {
        touch(ph, x, y);
        stepFrames(1);
    }
    // A 200 x 100 vertical list at the screen centre (x 140..340, y 110..210) of
    // ten red rows 40 high, each counting its taps.
    std::shared_ptr<ScrollView> makeList() {
        ScrollViewOptions o;
        o.width = 200;
        o.height = 100;
        o.horizontalScroll = false;
        o.hideBackground = true;
        auto v = ScrollView::create(stage(), o, 240, 160);
        for (int i = 0; i < 10; ++i) {
            auto row = Rect::create(nullptr, 100, 20 + 40 * i, 180, 40);
            row->setFillColor(Color::rgb(1, 0, 0));
            scope += row->addTapListener([this, i](TapEvent&) {
                taps.push_back(i);
                return true;
            });
            v->add(row);
        }
        return v;
    }
    std::vector<int> taps;
};

TEST_F(Widgets, ScrollViewDragScrollsAndEatsTheTapOfTheDraggingTouch) {
    auto list = makeList();
    struct Case {
        const char* what;
        Point begin;
        std::vector<Point> moves;
        float offset;
        std::vector<int> taps;
    };
    const Case cases[] = {
        {"tap in place", {240, 130}, {}, 0, {0}},
        {"jitter is still a tap", {240, 130}, {{243, 131}}, 0, {0}},
        {"a short drag is no tap", {240, 190}, {{240, 182}}, -8, {}},
        {"tap again right after", {240, 190}, {}, 0, {2}},
        {"drag up", {240, 190}, {{240, 170}, {240, 120}}, -70, {}},
        {"drag past the end stops there", {240, 200}, {{240, 100}, {240, -800}}, -300, {}},
        {"drag down from the start stays", {240, 120}, {{240, 200}}, 0, {}},
    };
    for (const auto& c : cases) {
        list->scrollTo(0, 0);
        taps.clear();
        touchFrame(TouchPhase::Began, c.begin.x, c.begin.y);
        Point last = c.begin;
        for (Point m : c.moves) {
            touchFrame(TouchPhase::Moved, m.x, m.y);
            last = m;
        }
        touchFrame(TouchPhase::Ended, last.x, last.y);
        stepFrames(2);
        EXPECT_FLOAT_EQ(list->contentPosition().y, c.offset) << c.what;
        EXPECT_FLOAT_EQ(list->contentPosition().x, 0) << c.what;
        EXPECT_EQ(taps, c.taps) << c.what;
        EXPECT_FALSE(list->isDragging()) << c.what;
    }
}

TEST_F(Widgets, ScrollViewScrollsToAPositionAndClipsItsContent) {
    auto list = makeList();
    EXPECT_FLOAT_EQ(list->contentSize().y, 400);
    list->scrollTo(-50, -1000);  // clamped; x does not scroll
    EXPECT_FLOAT_EQ(list->contentPosition().x, 0);
    EXPECT_FLOAT_EQ(list->contentPosition().y, -300);

    list->scrollTo(0, -100, 200);
    stepFrames(5);
    float mid = list->contentPosition().y;
    EXPECT_GT(mid, -300);
    EXPECT_LT(mid, -100);
    stepFrames(10);
    EXPECT_FLOAT_EQ(list->contentPosition().y, -100);

    // Row 2 spans content 80..120, on screen 90..130: only its lower part is inside.
    eng().render();
    Pixels px = eng().readPixels();
    EXPECT_GT(pixelAt(px, 240, 115).r, 200);
    EXPECT_LT(pixelAt(px, 240, 100).r, 50);
    // Rows that were scrolled into view take taps at their new place.
    touchFrame(TouchPhase::Began, 240, 140);
    touchFrame(TouchPhase::Ended, 240, 140);
    EXPECT_EQ(taps, std::vector<int>{3});
    // Row 1 now lies above the view (on screen 50..90): hidden, so not tappable.
    taps.clear();
    touchFrame(TouchPhase::Began, 240, 70);
    touchFrame(TouchPhase::Ended, 240, 70);
    EXPECT_TRUE(taps.empty());
}

TEST_F(Widgets, SliderFollowsTheFingerAndEndsOnRelease) {
    std::vector<std::pair<SliderPhase, int>> got;
    SliderOptions o;
    o.length = 100;  // track x 190..290
    o.value = 50;
    o.listener = [&got](const SliderEvent& e) { got.emplace_back(e.phase, e.value); };
    auto slider = Slider::create(stage(), o, 240, 160);

    touchFrame(TouchPhase::Began, 240, 200);  // beside it: nothing
    touchFrame(TouchPhase::Ended, 240, 200);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(slider->value(), 50);

    touchFrame(TouchPhase::Began, 200, 163);
    touchFrame(TouchPhase::Moved, 260, 170);
    touchFrame(TouchPhase::Moved, 400, 300);  // far off the track: the slider keeps the touch
    touchFrame(TouchPhase::Ended, 400, 300);
    using P = SliderPhase;
    std::vector<std::pair<SliderPhase, int>> want{{P::Moved, 10}, {P::Moved, 70}, {P::Moved, 100},
                                                  {P::Ended, 100}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(slider->value(), 100);

    // Drawn at 75 %: the track is 75 points long on screen, values still 0..100.
    slider->setScale(0.75f, 0.75f);
    got.clear();
    touchFrame(TouchPhase::Began, 202.5f + 18.75f, 160);
    touchFrame(TouchPhase::Cancelled, 202.5f + 18.75f, 160);
    want = {{P::Moved, 25}, {P::Ended, 25}};
    EXPECT_EQ(got, want);
}

TEST_F(Widgets, ProgressViewClampsAndFillsFromTheLeft) {
    auto bar = ProgressView::create(stage(), 100, 240, 160);  // x 190..290
    bar->setColors(Color::rgb(0, 0, 0, 0), Color::rgb(0, 1, 0));
    bar->setProgress(1.7f);
    EXPECT_FLOAT_EQ(bar->progress(), 1);
    bar->setProgress(0.25f);
    eng().render();
    Pixels px = eng().readPixels();
    EXPECT_GT(pixelAt(px, 212, 160).g, 200);
    EXPECT_LT(pixelAt(px, 218, 160).g, 50);
}
