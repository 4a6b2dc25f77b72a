/*
 * Renders small scenes and compares the pixels read back with the expected colours. The fixture
 * holds a renderer and a root group: a test adds objects to the group, takes a frame, and looks up
 * pixels either by a point of the 480 x 320 screen or directly in window pixels. A frame shows the
 * tree as it is at that moment, so a change made later needs a new frame. Two display objects
 * defined here draw straight through the render context, to test clips and neighbouring tiles of a
 * sheet.
 */
#include <gtest/gtest.h>

#include "tests/support/Pixels.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"

using namespace engine;
using namespace dctest;

namespace {

// 960 x 540 shows the 480 x 320 screen at 1.6875x, 810 px wide, 75 px bars left and right.
class RenderFrame : public ::testing::Test {
protected:
    Renderer renderer{true, 960, 540, "test", false};
    GroupPtr stage = Group::create();

    Pixels frame() {
        renderer.render(*stage);
        return renderer.readPixels();
    }
    // The window pixel under a logical point.
    Rgba logical(const Pixels& px, float x, float y) {
        Point w = renderer.logicalToWindow().apply({x, y});
        // The casts cut off the fraction, which gives the pixel containing the point: (100, 100)
        // maps to (243.75, 168.75) and reads pixel (243, 168).
        return at(px, static_cast<int>(w.x), static_cast<int>(w.y));
    }
};

// What nothing has drawn on reads back as opaque black, so the alpha here is 255 and not 0.
const Rgba kBlack{0, 0, 0, 255};

}  // namespace

TEST_F(RenderFrame, LetterboxMapping) {
    Affine l = renderer.logicalToWindow();
    EXPECT_FLOAT_EQ(l.a, 1.6875f);
    EXPECT_FLOAT_EQ(l.d, 1.6875f);
    EXPECT_FLOAT_EQ(l.tx, 75);
    EXPECT_FLOAT_EQ(l.ty, 0);
    renderer.resize(400, 400);  // narrow: bars above and below
    l = renderer.logicalToWindow();
    EXPECT_EQ(renderer.width(), 400);
    EXPECT_FLOAT_EQ(l.a, 400.f / 480);
    EXPECT_FLOAT_EQ(l.tx, 0);
    // The width allows only 400 / 480, so the 320 points become about 266.7 pixels and about 66.7
    // are left above and below.
    EXPECT_NEAR(l.ty, (400 - 320 * l.a) / 2, 1e-3);
}

TEST_F(RenderFrame, ShapesAtExactPixels) {
    Rect::create(stage, 100, 100, 40, 20)->setFillColor(Color::bytes(255, 0, 0));
    Circle::create(stage, 300, 100, 30)->setFillColor(Color::bytes(0, 255, 0));
    auto grad = Rect::create(stage, 240, 260, 200, 100);
    grad->setFillGradient({Color::bytes(255, 0, 0), Color::bytes(0, 0, 255)});
    auto bar = Rect::create(stage, 420, 100, 60, 6);
    bar->setFillColor(Color::bytes(255, 255, 0));
    bar->setRotation(90);
    // Right of the 480-point screen, and across its left edge: the bars stay black.
    Rect::create(stage, 500, 160, 20, 20)->setFillColor(Color::bytes(0, 255, 255));
    // Centred on x 0, so its left half falls into the bar and has to be cut off there.
    Rect::create(stage, 0, 40, 20, 20)->setFillColor(Color::bytes(0, 255, 255));

    Pixels px = frame();
    ASSERT_EQ(px.width, 960);
    ASSERT_EQ(px.height, 540);
    EXPECT_TRUE(near(logical(px, 100, 100), {255, 0, 0, 255}));
    // Positions are centres: the rectangle covers 80..120 by 90..110. This point is just inside
    // its corner, and x 122 is just past its side.
    EXPECT_TRUE(near(logical(px, 119, 109), {255, 0, 0, 255}));
    EXPECT_TRUE(near(logical(px, 122, 100), kBlack));
    EXPECT_TRUE(near(logical(px, 300, 100), {0, 255, 0, 255}));
    EXPECT_TRUE(near(logical(px, 325, 100), {0, 255, 0, 255}));
    // 23 points off in both directions is about 32.5 from the centre, more than the radius of 30.
    EXPECT_TRUE(near(logical(px, 323, 123), kBlack));  // square corner, outside the circle
    // The gradient runs from y 210 to 310. Both samples lie 2 points from an end, where about 2%
    // of the other colour is mixed in, well within the slack of 25.
    Rgba top = logical(px, 240, 212), bottom = logical(px, 240, 308);
    EXPECT_GT(top[0], 230);
    EXPECT_LT(top[2], 25);
    EXPECT_GT(bottom[2], 230);
    EXPECT_LT(bottom[0], 25);
    // Rotated a quarter turn: 6 wide x 60 tall.
    EXPECT_TRUE(near(logical(px, 420, 125), {255, 255, 0, 255}));
    EXPECT_TRUE(near(logical(px, 440, 100), kBlack));
    // x = 500 -> window 75 + 500 * 1.6875 = 918.75, in the bar right of the screen's edge at 885.
    EXPECT_TRUE(near(at(px, 918, 270), kBlack));
    // Window column 75 is the first of the screen and 74 the last of the bar. Uncut, the rectangle
    // would start near 58, so column 60 would be coloured too.
    EXPECT_TRUE(near(at(px, 75, 67), {0, 255, 255, 255}));
    EXPECT_TRUE(near(at(px, 74, 67), kBlack));
    EXPECT_TRUE(near(at(px, 60, 67), kBlack));
    EXPECT_TRUE(near(at(px, 10, 10), kBlack));
}

TEST_F(RenderFrame, AlphaTintAndVisibility) {
    auto g = Group::create(stage);
    // The group's alpha multiplies with the child's, so the two halves make a quarter, and 255 *
    // 0.25 rounds to 64.
    g->setAlpha(0.5f);
    auto r = Rect::create(g, 100, 100, 40, 40);
    r->setAlpha(0.5f);
    r->setTint(Color::rgb(1, 0, 0));
    auto hidden = Rect::create(stage, 200, 100, 40, 40);
    hidden->setVisible(false);
    // Alpha 0 is a second way to draw nothing, apart from the visible flag.
    auto clear = Rect::create(stage, 300, 100, 40, 40);
    clear->setAlpha(0);

    Pixels px = frame();
    EXPECT_TRUE(near(logical(px, 100, 100), {64, 0, 0, 255}, 4));  // white * red tint * 0.25
    EXPECT_TRUE(near(logical(px, 200, 100), kBlack));
    EXPECT_TRUE(near(logical(px, 300, 100), kBlack));
}

TEST_F(RenderFrame, LaterChildrenDrawOnTop) {
    auto below = Rect::create(stage, 100, 100, 40, 40);
    below->setFillColor(Color::bytes(255, 0, 0));
    Rect::create(stage, 100, 100, 20, 20)->setFillColor(Color::bytes(0, 0, 255));
    EXPECT_TRUE(near(logical(frame(), 100, 100), {0, 0, 255, 255}));
    // List order is drawing order, so moving to the end of the list puts the red square on top in
    // the next frame.
    below->toFront();
    EXPECT_TRUE(near(logical(frame(), 100, 100), {255, 0, 0, 255}));
}

TEST_F(RenderFrame, StrokesAndLines) {
    auto r = Rect::create(stage, 100, 100, 40, 40);
    // A fill with alpha 0 leaves only the outline, so the black middle shows that the stroke does
    // not spill inwards.
    r->setFillColor(Color::rgb(0, 0, 0, 0));
    r->setStrokeColor(Color::bytes(255, 255, 255));
    r->setStrokeWidth(4);
    Line::create(stage, {{200, 50}, {300, 50}})->setColor(Color::bytes(0, 255, 0));

    Pixels px = frame();
    EXPECT_TRUE(near(logical(px, 80, 100), {255, 255, 255, 255}));  // left edge
    EXPECT_TRUE(near(logical(px, 100, 100), kBlack));              // hollow middle
    EXPECT_TRUE(near(logical(px, 250, 50), {0, 255, 0, 255}));
}

TEST_F(RenderFrame, ImagesStretchAndMirror) {
    TempDir dir;
    // Two texels are enough to tell left from right. Stretched to 40 points each covers 20, so
    // samples 10 points from the centre fall in the middle of a texel, away from the border
    // between the colours.
    Pixels two = solid(2, 1, 255, 0, 0);
    two.rgba[4] = 0;  // right texel green
    two.rgba[5] = 255;
    ASSERT_TRUE(TextureCache::savePng(dir.file("two.png"), two));

    auto plain = Image::create(stage, dir.file("two.png"), 40, 20);
    plain->setPosition(100, 100);
    auto mirrored = Image::create(stage, dir.file("two.png"), 40, 20);
    mirrored->setPosition(200, 100);
    mirrored->setXScale(-1);
    EXPECT_EQ(plain->texture(), mirrored->texture());  // one texture per path
    auto turned = Image::create(stage, dir.file("two.png"), 40, 20);
    turned->setPosition(300, 100);
    turned->setRotation(90);  // the left texel now on top
    auto upside = Image::create(stage, dir.file("two.png"), 40, 20);
    upside->setPosition(400, 100);
    upside->setRotation(180);

    Pixels px = frame();
    EXPECT_TRUE(near(logical(px, 90, 100), {255, 0, 0, 255}));
    EXPECT_TRUE(near(logical(px, 110, 100), {0, 255, 0, 255}));
    EXPECT_TRUE(near(logical(px, 190, 100), {0, 255, 0, 255}));
    EXPECT_TRUE(near(logical(px, 210, 100), {255, 0, 0, 255}));
    EXPECT_TRUE(near(logical(px, 300, 90), {255, 0, 0, 255}));
    EXPECT_TRUE(near(logical(px, 300, 110), {0, 255, 0, 255}));
    // Turned, the image is 20 wide and ends at x 310. That maps to 598.1, and pixel 598 has its
    // centre just past the edge.
    EXPECT_TRUE(near(logical(px, 310, 100), kBlack));
    EXPECT_TRUE(near(logical(px, 390, 100), {0, 255, 0, 255}));
    EXPECT_TRUE(near(logical(px, 410, 100), {255, 0, 0, 255}));
}

TEST_F(RenderFrame, TransparentTexelsLeaveWhatIsBelow) {
    Pixels px4 = solid(2, 2, 255, 255, 255);
    px4.rgba[3] = 0;  // top-left texel fully transparent
    // The name only serves to create the image; the texture set on the next line is the one drawn.
    auto img = Image::create(stage, "unused-name", 40, 40);
    img->setTexture(Texture::fromPixels(px4));
    img->setPosition(100, 100);
    img->setTint(Color::rgb(0, 0, 1));
    Pixels px = frame();
    // The image covers 80..120 both ways and each texel 20 points, so this is the middle of the
    // clear texel. The tint must not make it visible.
    EXPECT_TRUE(near(logical(px, 90, 90), kBlack));
    EXPECT_TRUE(near(logical(px, 110, 110), {0, 0, 255, 255}));
}

namespace {
// Something that draws under a clip, as a scroll view would.
class Clipped : public DisplayObject {
public:
    void draw(RenderContext& rc, const Affine& m, float) const override {
        // Clips are given in window pixels, so the corners are mapped by hand. The fills take
        // local coordinates and go through m.
        Affine l = rc.logicalToWindow();
        Point a = l.apply({0, 0}), b = l.apply({50, 50});
        rc.pushClip({a.x, a.y, b.x, b.y});
        rc.pushClip({a.x, a.y, b.x + 1000, (a.y + b.y) / 2});  // intersects to the top half
        // The fill is far larger than either clip, so the edges seen in the frame are those of the
        // clips.
        rc.fillRect(m, {-100, -100, 100, 100}, Color::rgb(1, 1, 1), Color::rgb(1, 1, 1));
        rc.popClip();
        rc.popClip();
        // This square lies outside both clips and shows only if both were popped. A clip left
        // behind would also cut whatever is drawn next.
        rc.fillRect(m, {60, 60, 70, 70}, Color::rgb(1, 0, 0), Color::rgb(1, 0, 0));
    }
};
}  // namespace

TEST_F(RenderFrame, ClipsNestAndPop) {
    stage->insert(std::make_shared<Clipped>());
    Pixels px = frame();
    EXPECT_TRUE(near(logical(px, 10, 10), {255, 255, 255, 255}));
    EXPECT_TRUE(near(logical(px, 10, 40), kBlack));
    // The inner clip reaches 1000 pixels further right, but it can only narrow the outer one, so
    // this point stays black.
    EXPECT_TRUE(near(logical(px, 70, 10), kBlack));
    EXPECT_TRUE(near(logical(px, 65, 65), {255, 0, 0, 255}));
}

TEST_F(RenderFrame, TexturesSurviveAResizeAndSavePng) {
    auto img = Image::create(stage, "x", 40, 40);
    img->setTexture(Texture::fromPixels(solid(1, 1, 0, 0, 255)));
    img->setPosition(100, 100);
    frame();
    renderer.resize(480, 320);  // drops the renderer the texture was uploaded to
    Pixels px = frame();
    // At 480 x 320 the scale is 1 and there are no bars, so window pixels and logical points are
    // the same and no mapping is needed.
    EXPECT_TRUE(near(at(px, 100, 100), {0, 0, 255, 255}));

    TempDir dir;
    ASSERT_TRUE(renderer.savePng(dir.file("shot.png")));
    Pixels back;
    ASSERT_TRUE(TextureCache::loadPixels(dir.file("shot.png"), back));
    EXPECT_EQ(back.width, 480);
    EXPECT_EQ(back.height, 320);
    EXPECT_TRUE(near(at(back, 100, 100), {0, 0, 255, 255}));
}

TEST(TextureCache, MissingFileLogsOnceAndDrawsNothing) {
    // Emptied first, so that only this test's own lines are counted below.
    Log::clear();
    TempDir dir;
    std::string path = dir.file("nope.png");
    auto a = Image::create(nullptr, path);
    auto b = Image::create(nullptr, path, 10, 12);
    EXPECT_FALSE(a->loaded());
    // Without a given size the image takes that of its texture, which is 0 when the file is
    // missing. The second image was given a size and keeps it.
    EXPECT_EQ(a->width(), 0);
    EXPECT_EQ(b->width(), 10);
    int mentions = 0;
    for (const auto& l : Log::lines())
        if (l.find("nope.png") != std::string::npos) ++mentions;
    // Two images asked for the same path, so the failure has to be remembered and not reported
    // anew at the second request.
    EXPECT_EQ(mentions, 1);
    EXPECT_EQ(TextureCache::get("../escape.png"), nullptr);

    Renderer r(true, 480, 320, "t", false);
    auto stage = Group::create();
    stage->insert(b);
    r.render(*stage);
    EXPECT_TRUE(near(at(r.readPixels(), 0, 0), {0, 0, 0, 255}));
}

namespace {
// Draws one frame of a sheet as a row of tiles, as a tile map or a sprite would.
class TileRow : public DisplayObject {
public:
    std::shared_ptr<Texture> sheet;
    // sx is the left texel of the 2 x 2 frame to draw, tile the side of a tile in local units, and
    // alphaOf the alpha of the white it is drawn with.
    float sx = 0, tile = 10, alphaOf = 1;
    int count = 1;
    // One tile's right edge and the next one's left edge are the same product, so they are exactly
    // equal. A gap or overlap in the frame can then only come from the drawing.
    void draw(RenderContext& rc, const Affine& m, float) const override {
        for (int i = 0; i < count; ++i)
            rc.drawTexture(*sheet, sx, 0, 2, 2, m, {i * tile, 0, (i + 1) * tile, tile}, Color::rgb(1, 1, 1, alphaOf));
    }
};
}  // namespace

TEST_F(RenderFrame, SheetFramesNeitherBleedNorOverlapAtSeams) {
    // Two 2 x 2 frames side by side: red, then green.
    Pixels sheet = solid(4, 2, 255, 0, 0);
    // Only the right half turns green; the red frame beside it is there to show up if sampling
    // reaches over the frame's edge.
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) {
            sheet.rgba[(y * 4 + x) * 4] = 0;
            sheet.rgba[(y * 4 + x) * 4 + 1] = 255;
        }
    for (float rotation : {0.f, 30.f}) {
        stage->removeAll();
        auto row = std::make_shared<TileRow>();
        row->sheet = Texture::fromPixels(sheet);
        row->sx = 2;
        row->count = 8;
        row->tile = 10.3f;  // no pixel boundary lines up at 1.6875x
        // At half alpha a pixel drawn once is 128, but one drawn twice would be about 191, so an
        // overlap is visible. Opaque tiles would hide it.
        row->alphaOf = 0.5f;
        row->setPosition(50.4f, 100.2f);
        row->setRotation(rotation);
        stage->insert(row);
        Pixels px = frame();
        int lit = 0;
        for (int y = 0; y < px.height; ++y)
            for (int x = 0; x < px.width; ++x) {
                Rgba p = at(px, x, y);
                // Black pixels are passed over, so a gap between tiles is not caught here but by
                // the count of lit pixels after the loop.
                if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
                ++lit;
                // Half-alpha green over black, once: a seam drawn twice would show brighter.
                ASSERT_TRUE(near(p, {0, 128, 0, 255}, 2)) << "rotation " << rotation << " at " << x << "," << y;
            }
        // About 2417 pixels, with a slack of about 72. A gap one pixel wide at the seven seams
        // would lose about 120 and fail the unturned row.
        float area = 8 * 10.3f * 10.3f * 1.6875f * 1.6875f;
        EXPECT_NEAR(lit, area, area * 0.03f) << "rotation " << rotation;
    }
}

// A world far larger than the screen, as a floor's tiles are: at every window
// shape the whole screen shows it, scaled by the largest factor that fits and
// centred, and every pixel of the bars stays black.
TEST_F(RenderFrame, TheBarsStayBlackAtEveryWindowShape) {
    // Centred on the screen's middle and reaching 2000 points each way, so any black inside the
    // screen or green in the bars is the renderer's doing.
    Rect::create(stage, 240, 160, 4000, 4000)->setFillColor(Color::bytes(40, 160, 40));
    struct Shape {
        int w, h;
        // The screen's edges are rounded outwards to whole pixels. At 800 x 600 the factor is 800
        // / 480, the height 533.3 and the rows run from 33.3 to 566.7, which gives 33 and 567; at
        // 400 x 700, 216.7 and 483.3 give 216 and 484.
        int x0, y0, x1, y1;  // the screen's pixels, end exclusive
    };
    for (const Shape& s : {Shape{960, 540, 75, 0, 885, 540}, Shape{800, 600, 0, 33, 800, 567},
                           Shape{400, 700, 0, 216, 400, 484}, Shape{1200, 300, 375, 0, 825, 300},
                           Shape{480, 320, 0, 0, 480, 320}}) {
        // Names the window shape in a failure's message, since the checks in the loop are the same
        // for each.
        SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
        renderer.resize(s.w, s.h);
        const Affine l = renderer.logicalToWindow();
        EXPECT_FLOAT_EQ(l.a, std::min(s.w / 480.f, s.h / 320.f));
        Pixels px = frame();
        ASSERT_EQ(px.width, s.w);
        // Wrong pixels are counted and checked once per shape; a check for each pixel could print
        // hundreds of thousands of failures.
        int wrong = 0;
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                const bool screen = x >= s.x0 && x < s.x1 && y >= s.y0 && y < s.y1;
                if (!near(at(px, x, y), screen ? Rgba{40, 160, 40, 255} : kBlack)) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}
