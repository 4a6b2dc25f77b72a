#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/Pixels.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace dctest;

namespace {

// A running engine whose resource directory is a temporary one of the test's own.
class EngineResources : public dctest::EngineFixture {
protected:
    TempDir res;
    EngineOptions options() override {
        EngineOptions o = EngineFixture::options();
        o.resourceDir = res.path.string();
        return o;
    }
    void TearDown() override {
        TextureCache::clear();
        EngineFixture::TearDown();
    }
};

}  // namespace

TEST_F(EngineResources, ImagesAndFontsResolveInTheResourceDirectory) {
    std::filesystem::create_directories(res.path / "GFX");
    std::filesystem::create_directories(res.path / "fonts");
    ASSERT_TRUE(TextureCache::savePng(res.file("GFX/res_dot.png"), solid(4, 4, 0, 200, 100)));
    std::filesystem::copy_file(Fonts::pathOf("default"), res.path / "fonts" / "Relative.ttf");
    Fonts::registerFont("relative-test", "fonts/Relative.ttf");

    auto img = Image::create(stage(), "GFX/res_dot.png");
    ASSERT_TRUE(img->loaded());
    EXPECT_EQ(img->width(), 4);
    img->setPosition(100, 100);
    img->setScale(5, 5);
    TextOptions o;
    o.text = "found";
    o.font = "relative-test";
    EXPECT_GT(Text::create(stage(), o, 300, 100)->measuredWidth(), 10);

    eng().render();
    Pixels px = eng().readPixels();
    Point w = eng().logicalToWindow(100, 100);
    EXPECT_TRUE(near(at(px, static_cast<int>(w.x), static_cast<int>(w.y)), {0, 200, 100, 255}));

    std::string shot = docPath("shot.png");
    ASSERT_TRUE(eng().saveScreenshot(shot));
    Pixels back;
    ASSERT_TRUE(TextureCache::loadPixels(shot, back));
    EXPECT_EQ(back.width, eng().windowWidth());
    EXPECT_TRUE(near(at(back, static_cast<int>(w.x), static_cast<int>(w.y)), {0, 200, 100, 255}));
}
