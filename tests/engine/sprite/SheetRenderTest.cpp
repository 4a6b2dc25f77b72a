// Sheet frames drawn headless and read back pixel by pixel (window at 2x).
#include <gtest/gtest.h>

#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteSystem.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

void fill(Pixels& px, int x0, int y0, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            auto* p = &px.rgba[(static_cast<size_t>(y) * px.width + x) * 4];
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
}

SheetFrameRect trimmed(int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
    return {x, y, w, h, true, sx, sy, sw, sh};
}

}  // namespace

// Its own empty resource folder: the sheets are written by the tests.
class SheetRender : public dctest::EngineFixture {
protected:
    bool ownResources() const override { return true; }
};

TEST_F(SheetRender, TrimmedFramesSitAtTheirOffsetInACentredCell) {
    Pixels img;
    img.width = img.height = 16;
    img.rgba.assign(16 * 16 * 4, 0);
    fill(img, 2, 2, 4, 4, 255, 0, 0);   // red picture
    fill(img, 2, 8, 8, 4, 0, 0, 255);   // blue picture, wider than its cell
    ASSERT_TRUE(TextureCache::savePng(resPath("sheet.png"), img));

    auto sheet = ImageSheet::create(
        "sheet.png", {trimmed(2, 2, 4, 4, 8, 4, 16, 16),  // lower right of a 16 x 16 cell
                      trimmed(2, 8, 8, 4, 0, 0, 6, 4),    // 8 px wide in a 6 px cell
                      trimmed(0, 0, 1, 1, 0, 0, 16, 16),  // empty cell
                      SheetFrameRect{2, 2, 4, 4}});       // untrimmed: its own cell
    EXPECT_EQ(sheet->frame(0).x, 2);                      // clamped into range
    EXPECT_EQ(sheet->frame(99).w, 4);

    auto still = SheetImage::create(stage(), sheet, 1);
    still->setPosition(100, 100);
    SequenceData s;
    s.name = "Wide";
    s.start = 2;
    auto wide = Sprite::create(stage(), sheet, {s});
    wide->setPosition(200, 100);
    auto empty = SheetImage::create(stage(), sheet, 3);
    empty->setPosition(300, 100);
    auto plain = SheetImage::create(stage(), sheet, 4);
    plain->setPosition(100, 200);

    EXPECT_EQ(still->width(), 16);
    EXPECT_EQ(still->height(), 16);
    EXPECT_EQ(wide->width(), 6);
    EXPECT_EQ(empty->width(), 16);
    EXPECT_EQ(plain->width(), 4);

    eng().render();
    Pixels px = eng().readPixels();
    auto red = [&](float x, float y) { return pixelAt(px, x, y).r > 200 && pixelAt(px, x, y).b < 60; };
    auto blue = [&](float x, float y) { return pixelAt(px, x, y).b > 200 && pixelAt(px, x, y).r < 60; };

    // Cell 92..108: the 4 x 4 picture covers x 100..104, y 96..100.
    EXPECT_TRUE(red(100.25f, 96.25f));
    EXPECT_TRUE(red(103.75f, 99.75f));
    EXPECT_FALSE(red(99.75f, 98));
    EXPECT_FALSE(red(104.25f, 98));
    EXPECT_FALSE(red(102, 95.75f));
    EXPECT_FALSE(red(102, 100.25f));
    // Cell 197..203 x 98..102; the picture runs on to 205.
    EXPECT_TRUE(blue(197.25f, 98.25f));
    EXPECT_TRUE(blue(204.75f, 101.75f));
    EXPECT_FALSE(blue(196.75f, 100));
    EXPECT_FALSE(blue(205.25f, 100));
    // The empty frame shows nothing; the untrimmed one is centred on its position.
    EXPECT_EQ(pixelAt(px, 300, 100).r + pixelAt(px, 300, 100).b, 0);
    EXPECT_TRUE(red(98.25f, 198.25f));
    EXPECT_TRUE(red(101.75f, 201.75f));
    EXPECT_FALSE(red(102.25f, 200));
}

TEST_F(SheetRender, EngineFramesDriveSpritesAndRemovedOnesDropOut) {
    auto sheet = ImageSheet::create("missing.png", std::vector<SheetFrameRect>(8));
    SequenceData s;
    s.count = 4;
    s.time = 1000;  // 250 ms a frame: 15 frames of game time
    auto a = Sprite::create(stage(), sheet, {s});
    auto b = Sprite::create(stage(), sheet, {s});
    a->play();
    b->play();
    stepFrames(14);
    EXPECT_EQ(a->frame(), 1);
    stepFrames(2);
    EXPECT_EQ(a->frame(), 2);
    stepFrames(15);
    EXPECT_EQ(a->frame(), 3);
    // The registry has forgotten every sprite of earlier tests by now.
    EXPECT_EQ(SpriteSystem::instance().size(), 2u);

    b->removeSelf();
    stepFrames(1);  // removed but still referenced: it drops out all the same
    EXPECT_EQ(SpriteSystem::instance().size(), 1u);
    EXPECT_FALSE(b->isPlaying());
    a.reset();
    stage()->removeAll();
    stepFrames(1);
    EXPECT_EQ(SpriteSystem::instance().size(), 0u);
    // Drawing a sheet whose image is missing is harmless.
    eng().render();
}
