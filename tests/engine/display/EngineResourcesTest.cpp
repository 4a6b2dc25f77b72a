/*
 * Checks how picture and font names are looked up, using a running engine whose resource directory
 * is a temporary one filled by each test. One test follows relative names through to drawn pixels
 * and a saved screenshot; the other gives names that must fail and checks the single log line each
 * leaves. Files have to be in place before an Image or Text is created from them, and the texture
 * cache is shared, so it is emptied after each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "tests/support/Pixels.h"
#include "engine/display/Image.h"
#include "engine/core/Log.h"
#include "engine/display/Text.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace dctest;

namespace {

// A running engine whose resource directory is a temporary one of the test's own.
class EngineResources : public dctest::EngineFixture {
protected:
    TempDir res;
    // Keeps the fixture's other options and replaces only the resource directory.
    EngineOptions options() override {
        EngineOptions o = EngineFixture::options();
        o.resourceDir = res.path.string();
        return o;
    }
    // The cache is static and would outlast this test's directory, so it is emptied before the
    // fixture's own teardown.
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
    // The font is registered by a relative path, so the copy has to sit under the resource
    // directory for the text to find it.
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
    // Pixels read back are indexed in window coordinates, so the logical position has to be
    // converted first.
    Point w = eng().logicalToWindow(100, 100);
    EXPECT_TRUE(near(at(px, static_cast<int>(w.x), static_cast<int>(w.y)), {0, 200, 100, 255}));

    std::string shot = docPath("shot.png");
    ASSERT_TRUE(eng().saveScreenshot(shot));
    Pixels back;
    ASSERT_TRUE(TextureCache::loadPixels(shot, back));
    // The screenshot is as wide as the window, so the same w finds the picture in it.
    EXPECT_EQ(back.width, eng().windowWidth());
    EXPECT_TRUE(near(at(back, static_cast<int>(w.x), static_cast<int>(w.y)), {0, 200, 100, 255}));
}

// Picture names come from saves and maps: whatever they say, only a regular file
// inside the resource directory is opened, and a FIFO there cannot stall a start.
TEST_F(EngineResources, APictureNameOutsideTheResourcesOrNoRegularFileIsRefusedAtOnce) {
    // A valid picture, so its refusal comes from where it lies and not from what it holds.
    TempDir outside;
    ASSERT_TRUE(TextureCache::savePng(outside.file("elsewhere.png"), solid(2, 2, 255, 0, 0)));
    std::filesystem::create_directories(res.path / "GFX" / "folder.png");
    // Opening a FIFO to read normally blocks until a writer comes, and none does here.
    ASSERT_EQ(::mkfifo(res.file("GFX/fifo.png").c_str(), 0644), 0);
    struct Case {
        std::string name;
        const char* logged;
    };
    // The third name starts inside GFX but climbs one level above the resource directory. No
    // picture was put there, yet it must log a refusal and not "image not found".
    const std::vector<Case> cases = {
        {outside.file("elsewhere.png"), "image path refused: "},
        {"../" + outside.path.filename().string() + "/elsewhere.png", "image path refused: "},
        {"GFX/../../elsewhere.png", "image path refused: "},
        {"GFX/fifo.png", "image path refused, not a regular file: "},
        {"GFX/folder.png", "image path refused, not a regular file: "},
        {"GFX/none.png", "image not found: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log::clear();
        const auto started = std::chrono::steady_clock::now();
        auto img = Image::create(stage(), c.name, 10, 10);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        EXPECT_FALSE(img->loaded()) << "drawn as a missing picture";
        EXPECT_EQ(img->width(), 10);
        // Must stop the test on failure, as the next line indexes the first entry.
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_EQ(Log::lines()[0], c.logged + c.name);
    }
}
