// A text is measured as the window draws it: a pixel font's glyphs do not grow in
// step with its size, so a layout measured at the logical size ran past its width
// once drawn at the window's scale.
#include <gtest/gtest.h>

#include "engine/display/Text.h"
#include "engine/display/TextScale.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextBoxes.h"
#include "tests/support/Pixels.h"

using namespace engine;
using namespace dctest;

namespace {

constexpr float kLeft = 20, kTop = 30, kWrap = 146;
// The space a 12-point line of the pixel font keeps after its last glyph, at most.
constexpr float kGlyphSpacing = 3;
const char* const kLine = "Lvl 1 Quessaly's Angel Jacket of the Drowned Lantern Keeper";

std::shared_ptr<Text> pixelText(const GroupPtr& stage, float wrap, TextAlign align = TextAlign::Left) {
    // The game's pixel font, from the build's resources.
    Fonts::registerFont("pixel", std::string(DC_DEFAULT_RESOURCE_DIR) + "/fonts/DotGothic16-Regular.ttf");
    TextOptions o;
    o.text = kLine;
    o.font = "pixel";
    o.size = 12;
    o.width = wrap;
    o.align = align;
    auto t = Text::create(stage, o, kLeft, kTop);
    t->setAnchor(0, 0);
    return t;
}

// The lit columns of each lit band of rows, top to bottom: one band per drawn line.
struct Band {
    int top, bottom, left, right;
};
std::vector<Band> litBands(const Pixels& px) {
    std::vector<Band> bands;
    bool inBand = false;
    for (int y = 0; y < px.height; ++y) {
        int lo = px.width, hi = -1;
        for (int x = 0; x < px.width; ++x)
            if (at(px, x, y)[3] > 0 && at(px, x, y)[0] > 100) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        if (hi < 0) {
            inBand = false;
            continue;
        }
        if (!inBand) bands.push_back({y, y, lo, hi});
        inBand = true;
        Band& b = bands.back();
        b.bottom = y;
        b.left = std::min(b.left, lo);
        b.right = std::max(b.right, hi);
    }
    return bands;
}

}  // namespace

TEST(TextAtScale, WrapsAndMeasuresAsDrawnAtEveryWindowSize) {
    // 1.5, 1.6875 (the game's own window) and 2 window pixels per point.
    const std::vector<std::pair<int, int>> windows = {{720, 480}, {960, 540}, {960, 640}};
    std::vector<std::string> firstLines;
    for (auto [ww, wh] : windows) {
        SCOPED_TRACE(std::to_string(ww) + " x " + std::to_string(wh));
        Renderer r(true, ww, wh, "t", false);
        const float scale = r.logicalToWindow().a;
        ASSERT_FLOAT_EQ(textScale(), scale) << "a renderer publishes its scale";
        auto stage = Group::create();
        auto t = pixelText(stage, kWrap);
        ASSERT_GE(t->lines().size(), 3u);
        if (firstLines.empty()) firstLines = t->lines();
        EXPECT_EQ(t->lines(), firstLines) << "the same wrap points at every scale";
        EXPECT_LE(t->measuredWidth(), kWrap);

        r.render(*stage);
        const std::vector<Band> bands = litBands(r.readPixels());
        ASSERT_EQ(bands.size(), t->lines().size());
        const Point origin = r.logicalToWindow().apply({kLeft, kTop});
        int right = 0;
        for (const Band& b : bands) {
            right = std::max(right, b.right + 1);
            EXPECT_LE(static_cast<float>(b.right + 1), origin.x + kWrap * scale) << "a drawn line passes its width";
        }
        // The widest line's measure is its drawn width: never short of the glyphs, and
        // past them only by the last glyph's spacing.
        const float measuredRight = origin.x + t->measuredWidth() * scale;
        EXPECT_LE(static_cast<float>(right), measuredRight + 1);
        EXPECT_GE(static_cast<float>(right), measuredRight - kGlyphSpacing * scale);
        const Bounds glyphs = t->glyphBounds();
        EXPECT_NEAR(kLeft + glyphs.xMax, kLeft + t->measuredWidth(), 0.01f);
        EXPECT_LE(kTop + glyphs.yMin, (static_cast<float>(bands.front().top) - origin.y) / scale + kTop);
        EXPECT_GE(kTop + glyphs.yMax, (static_cast<float>(bands.back().bottom) - origin.y) / scale + kTop);
    }
}

TEST(TextAtScale, ALaidOutTextFollowsTheScaleWhenTheWindowChanges) {
    Renderer r(true, 480, 320, "t", false);
    auto stage = Group::create();
    auto t = pixelText(stage, 0);
    const float atOne = t->measuredWidth();
    r.resize(960, 540);
    r.render(*stage);
    const std::vector<Band> bands = litBands(r.readPixels());
    ASSERT_EQ(bands.size(), 1u);
    const float drawn = static_cast<float>(bands[0].right + 1 - bands[0].left) / r.logicalToWindow().a;
    EXPECT_NE(t->measuredWidth(), atOne) << "measured again at the new scale";
    EXPECT_GE(t->measuredWidth() + 0.5f, drawn);
    EXPECT_LE(t->measuredWidth() - kGlyphSpacing, drawn);
    // Its group's cached bounds follow too, so it is not culled by a stale box.
    EXPECT_NEAR(stage->drawnBounds().xMax, kLeft + t->measuredWidth(), 0.01f);
}

TEST(TextAtScale, AListIndentIsKeptOnTheFirstLineOnly) {
    Renderer r(true, 960, 540, "t", false);
    auto stage = Group::create();
    TextOptions o;
    o.font = "default";
    o.size = 12;
    o.width = 120;
    o.text = "    - The towers remember how far you climbed, even after a long night.";
    auto t = Text::create(stage, o);
    ASSERT_GE(t->lines().size(), 2u);
    EXPECT_EQ(t->lines()[0].rfind("    - The", 0), 0u) << t->lines()[0];
    for (std::size_t i = 1; i < t->lines().size(); ++i) EXPECT_NE(t->lines()[i].front(), ' ') << t->lines()[i];
    // A word too long for the indented line still starts there, broken.
    o.text = "    Supercalifragilisticexpialidocious";
    o.width = 60;
    auto word = Text::create(stage, o);
    for (const std::string& l : word->lines()) EXPECT_FALSE(l.empty());
}

TEST(TextAtScale, DrawnTextsAreTheGlyphBoxesCutByTheirList) {
    Renderer r(true, 960, 640, "t", false);  // two window pixels a point
    auto stage = Group::create();
    auto centred = pixelText(stage, 200, TextAlign::Center);
    centred->setText("Item Info");
    // A clip as a list sets one: the second text half inside it, the third outside.
    class Clipped : public Group {
    public:
        void draw(RenderContext& rc, const Affine& m, float alpha) const override {
            rc.pushClip(m.mapBounds({0, 0, 100, 40}));
            Group::draw(rc, m, alpha);
            rc.popClip();
        }
    };
    auto list = std::make_shared<Clipped>();
    stage->insert(list);
    list->setPosition(100, 200);
    TextOptions o;
    o.text = "Half shown";
    o.size = 12;
    auto half = Text::create(list, o, 0, 40);
    half->setAnchor(0, 0.5f);
    auto gone = Text::create(list, {.text = "Scrolled away", .size = 12}, 0, 90);

    const std::vector<DrawnText> drawn = DrawnTexts(*stage, r.logicalToWindow(), {0, 0, 960, 640});
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].text, "Item Info");
    const Bounds g = centred->glyphBounds();
    EXPECT_NEAR(drawn[0].box.xMin, kLeft + g.xMin, 0.01f);
    EXPECT_GT(drawn[0].box.xMin, kLeft + 40) << "a centred line's box is its glyphs, not its area";
    EXPECT_NEAR(drawn[0].box.xMax - drawn[0].box.xMin, centred->measuredWidth(), 0.01f);
    EXPECT_EQ(drawn[1].text, "Half shown");
    EXPECT_NEAR(drawn[1].box.yMax, 240, 0.01f) << "cut at the list's lower edge";
    EXPECT_LT(drawn[1].box.yMax - drawn[1].box.yMin, half->measuredHeight() * 0.75f);
    (void)gone;
}
