/*
 * Checks how a Text measures, wraps, aligns and takes its colour, partly from the sizes it reports
 * and partly from the pixels a Renderer draws. The text() helper makes a Text with no parent, so a
 * test that draws one inserts it into a stage first. After render, readPixels copies the window
 * and litColumns finds how far the glyphs reach. Its rows and columns are window pixels, so they
 * equal points only at scale 1.
 */
#include <gtest/gtest.h>

#include "tests/support/Pixels.h"
#include "engine/core/Log.h"
#include "engine/display/Text.h"
#include "engine/render/Renderer.h"

using namespace engine;
using namespace dctest;

namespace {

std::shared_ptr<Text> text(const std::string& s, float size = 16, float width = 0,
                           TextAlign align = TextAlign::Left, const std::string& font = "default") {
    TextOptions o;
    o.text = s;
    o.size = size;
    o.width = width;
    o.align = align;
    o.font = font;
    return Text::create(nullptr, o);
}

// Leftmost and rightmost columns holding a lit pixel in a window row band.
std::pair<int, int> litColumns(const Pixels& px, int y0, int y1) {
    // These start values mark an empty band: with no lit pixel hi stays -1 and lo stays at the
    // width, so callers test hi before trusting the pair. Only the red channel is compared, which
    // finds white and red text alike.
    int lo = px.width, hi = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < px.width; ++x)
            if (at(px, x, y)[0] > 128) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    return {lo, hi};
}

}  // namespace

TEST(Text, MeasuresGrowWithTextSizeAndWrapping) {
    ASSERT_TRUE(Fonts::has("default"));
    auto shortT = text("Camp"), longT = text("Camp by the dungeon");
    EXPECT_GT(shortT->measuredWidth(), 10);
    EXPECT_GT(longT->measuredWidth(), shortT->measuredWidth());
    EXPECT_NEAR(longT->measuredHeight(), shortT->measuredHeight(), 0.5f);
    EXPECT_GT(text("Camp", 32)->measuredHeight(), shortT->measuredHeight() * 1.6f);

    auto one = text("the quick brown fox jumps over the lazy dog", 16, 1000);
    // A height above 2.5 times the single line's means the 100-point area broke the sentence into
    // at least three lines.
    auto wrapped = text("the quick brown fox jumps over the lazy dog", 16, 100);
    EXPECT_GT(wrapped->measuredHeight(), one->measuredHeight() * 2.5f);
    EXPECT_LE(wrapped->measuredWidth(), 100);
    EXPECT_EQ(wrapped->width(), 100);  // an area answers its own width
    // A word wider than the area is broken rather than spilling past it.
    auto longWord = text("Supercalifragilistic", 16, 40);
    EXPECT_LE(longWord->measuredWidth(), 40);
    EXPECT_GT(longWord->measuredHeight(), shortT->measuredHeight() * 1.5f);
    // Explicit line breaks count too, and setText re-measures.
    auto t = text("a");
    float h1 = t->height();
    t->setText("a\nb\nc");
    EXPECT_GT(t->height(), h1 * 2.5f);
}

TEST(Text, AreaLaidOutFromTopLeftAndAligned) {
    Renderer r(true, 480, 320, "t", false);  // scale 1: window pixels are points
    auto stage = Group::create();
    TextOptions o;
    o.text = "Hi";
    o.size = 20;
    o.width = 200;
    o.height = 60;
    auto left = Text::create(stage, o, 100, 20);
    left->setAnchor(0, 0);
    o.align = TextAlign::Right;
    auto right = Text::create(stage, o, 100, 120);
    right->setAnchor(0, 0);
    EXPECT_EQ(left->height(), 60);

    r.render(*stage);
    Pixels px = r.readPixels();
    // Both areas start at x 100 and are 200 wide, so they end at 300. Left-aligned glyphs must
    // begin within 100 to 105, and right-aligned ones must end within 291 to 300.
    auto [l0, l1] = litColumns(px, 20, 50);
    EXPECT_GE(l0, 100);
    EXPECT_LT(l0, 106);
    EXPECT_LT(l1, 140);
    auto [r0, r1] = litColumns(px, 120, 150);
    EXPECT_GT(r0, 250);
    EXPECT_LE(r1, 300);
    EXPECT_GT(r1, 290);
}

TEST(Text, FontThatCannotLoadLogsOnceAndStillHasASize) {
    // The log is emptied first so that the count below covers this test alone; two texts share the
    // font, yet one line may name its file.
    Log::clear();
    Fonts::registerFont("broken", "/nonexistent/dir/broken.ttf");
    auto a = text("Hello", 16, 0, TextAlign::Left, "broken");
    auto b = text("Hello again", 16, 0, TextAlign::Left, "broken");
    EXPECT_GT(a->width(), 0);
    EXPECT_GT(a->height(), 0);
    EXPECT_GT(b->width(), a->width());
    int mentions = 0;
    for (const auto& l : Log::lines())
        if (l.find("broken.ttf") != std::string::npos) ++mentions;
    EXPECT_EQ(mentions, 1);

    Renderer r(true, 480, 320, "t", false);
    auto stage = Group::create();
    stage->insert(a);
    a->setPosition(100, 100);
    r.render(*stage);
    auto [lo, hi] = litColumns(r.readPixels(), 80, 120);
    // The text has a size for layout but lights no pixel, so the band comes back empty.
    EXPECT_EQ(hi, -1);
}

TEST(Text, ColourAndWindowScale) {
    Renderer r(true, 960, 640, "t", false);  // scale 2
    auto stage = Group::create();
    auto t = text("IIII", 20);
    stage->insert(t);
    t->setPosition(100, 100);
    t->setColor(Color::rgb(1, 0, 0));
    r.render(*stage);
    Pixels px = r.readPixels();
    // At scale 2, rows 180 to 220 are points 90 to 110, around the text's centre at y 100.
    auto [lo, hi] = litColumns(px, 180, 220);
    ASSERT_GE(hi, 0);
    // Drawn at twice the size, centred on (100, 100) -> window x 200.
    float w = t->measuredWidth() * 2;
    EXPECT_NEAR((lo + hi) / 2.f, 200, 4);
    EXPECT_NEAR(static_cast<float>(hi - lo), w, w * 0.35f);
    // Every pixel between the outer lit columns is checked, not just the lit ones, so the
    // background there must be dark in green and blue too.
    bool redOnly = true;
    for (int y = 180; y < 220; ++y)
        for (int x = lo; x <= hi; ++x)
            if (at(px, x, y)[1] > 10 || at(px, x, y)[2] > 10) redOnly = false;
    EXPECT_TRUE(redOnly);
}
