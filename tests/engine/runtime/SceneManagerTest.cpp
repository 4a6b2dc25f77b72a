/*
 * Drives scene changes through a running engine and watches them in three ways: an event log that
 * the scenes write, pixels read back after a render, and weak pointers that tell when display
 * objects are freed. gotoScene only files a request, and the change happens as frames are stepped,
 * so the tests alternate requests, steps and checks. The event log and the build counter are
 * file-level state that SetUp resets before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneLeftovers.h"
#include "engine/display/Shapes.h"
#include "tests/support/EngineFixture.h"

namespace {

std::vector<std::string> g_events;
// Numbers the scenes as they are built, so two visits to the same name can be told apart: "menu
// #1", then "menu #2".
int g_built = 0;

class NamedScene : public engine::Scene {
public:
    explicit NamedScene(std::string name) : name_(std::move(name)), serial_(++g_built) {}
    void create() override {
        g_events.push_back("create " + name_ + " #" + std::to_string(serial_));
        auto bg = engine::Rect::create(view, 240, 160, 480, 320);
        bg->setFillColor(engine::Color::rgb(1, 1, 1));
        // Past the right edge: drawn in the window's bar.
        engine::Rect::create(view, 520, 160, 40, 320)->setFillColor(engine::Color::rgb(1, 1, 1));
    }
    void destroy() override {
        // Notes whether the view was still in place when destroy ran, which proves that a scene
        // can still use its view while it cleans up.
        g_events.push_back("destroy " + name_ + " #" + std::to_string(serial_) +
                           (view->removed() ? " (view gone)" : " (view still there)"));
    }

private:
    std::string name_;
    int serial_;
};

// A scene of many objects in nested groups.
class LargeScene : public engine::Scene {
public:
    // The list is borrowed and may be null, in which case nothing is recorded. Its weak pointers
    // do not keep the rectangles alive.
    explicit LargeScene(std::vector<std::weak_ptr<engine::DisplayObject>>* made) : made_(made) {}
    void create() override {
        auto bg = engine::Rect::create(view, 240, 160, 480, 320);
        bg->setFillColor(engine::Color::rgb(1, 1, 1));
        // Each of the five rounds makes 200 rectangles, the even ones in the inner group and the
        // odd ones in the outer, so 1000 are recorded. The background and the groups are not.
        for (int g = 0; g < 5; ++g) {
            auto group = engine::Group::create(view);
            auto inner = engine::Group::create(group);
            for (int i = 0; i < 200; ++i) {
                auto r = engine::Rect::create(i % 2 ? group : inner, static_cast<float>(i), 10, 4, 4);
                if (made_) made_->push_back(r);
            }
        }
    }
private:
    std::vector<std::weak_ptr<engine::DisplayObject>>* made_;
};

class SceneManagerTest : public dctest::EngineFixture {
protected:
    engine::EngineOptions options() override {
        auto o = EngineFixture::options();
        // 480 by 320 logical units scaled by 540 / 320 = 1.6875 fill 810 pixels of width, which
        // leaves a bar of 75 pixels, about 44 units, on either side. The points at x 520 and x -30
        // therefore fall inside the bars.
        o.windowWidth = 960;  // 16:9: bars left and right
        o.windowHeight = 540;
        return o;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        g_events.clear();
        g_built = 0;
        // The lambda copies n, a pointer to a string literal, so the factory still has a valid
        // name when it is called frames later.
        for (const char* n : {"menu", "game"})
            eng().scenes().registerScene(n, [n] { return std::make_unique<NamedScene>(n); });
    }
    engine::SceneManager& scenes() { return eng().scenes(); }
    // Reads the last rendered picture, so call render first. Pixels are four bytes each with red
    // in front, and since the scenes draw only white over black, red alone gives the brightness.
    int red(float lx, float ly) {
        auto px = eng().readPixels();
        auto p = eng().logicalToWindow(lx, ly);
        return px.rgba[(static_cast<size_t>(p.y) * px.width + static_cast<size_t>(p.x)) * 4];
    }
};

TEST_F(SceneManagerTest, ChangesAtTheNextFrameAndReentryBuildsAFreshScene) {
    scenes().gotoScene("menu");
    EXPECT_EQ(scenes().current(), nullptr);
    stepFrames(1);
    EXPECT_EQ(scenes().currentName(), "menu");
    auto firstView = scenes().current()->view;
    EXPECT_EQ(firstView->parent(), eng().sceneLayer());

    // Asking for the scene already shown is not ignored: the old one is destroyed first, then a
    // new one is built.
    scenes().gotoScene("menu");
    stepFrames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"create menu #1", "destroy menu #1 (view still there)",
                                                  "create menu #2"}));
    EXPECT_TRUE(firstView->removed());
    EXPECT_EQ(eng().sceneLayer()->numChildren(), 1);
}

TEST_F(SceneManagerTest, UnknownNameIsLoggedAndTheSceneStays) {
    scenes().gotoScene("game");
    stepFrames(1);
    scenes().gotoScene("nowhere");
    stepFrames(2);
    EXPECT_EQ(scenes().currentName(), "game");
    // The failed name is remembered although the scene did not change, so this and currentName
    // differ.
    EXPECT_EQ(scenes().lastRequested(), "nowhere");
    EXPECT_TRUE(engine::Log::contains("unknown scene nowhere"));
    EXPECT_FALSE(scenes().transitioning());
    EXPECT_EQ(engine::SceneManager::effectFromName("fade"), engine::SceneEffect::Fade);
    EXPECT_EQ(engine::SceneManager::effectFromName("slideLeft"), engine::SceneEffect::None);
}

TEST_F(SceneManagerTest, FadeGoesThroughBlackOverTheWholeScreen) {
    scenes().gotoScene("menu");
    stepFrames(1);
    eng().render();
    EXPECT_EQ(red(240, 160), 255);
    EXPECT_EQ(red(479, 160), 255);
    EXPECT_EQ(red(520, 160), 0);  // in the bar: the scene's view reaches it, but the bars stay black

    scenes().gotoScene("game", engine::SceneEffect::Fade);
    const int fadeFrames = static_cast<int>(std::lround(engine::SceneManager::kFadeMs / engine::kFrameMs));  // 15
    // 15 / 2 + 1 = 8 frames in, about halfway to black, hence the wide bounds on the red value
    // below.
    stepFrames(fadeFrames / 2 + 1);
    EXPECT_TRUE(scenes().transitioning());
    EXPECT_EQ(scenes().currentName(), "menu");
    eng().render();
    int mid = red(240, 160);
    EXPECT_GT(mid, 40);
    EXPECT_LT(mid, 215);

    // Touches during the fade do not reach the scene below.
    int touched = 0;
    scope += scenes().current()->view->addTouchListener([&](engine::TouchEvent&) { return ++touched, true; });
    tapAt(240, 160);
    EXPECT_EQ(touched, 0);

    // 15 - 7 - 2 = 6 steps stop just short of the change, and the single step after them brings
    // it.
    stepFrames(fadeFrames - fadeFrames / 2 - 2);
    EXPECT_EQ(scenes().currentName(), "menu");  // still going dark
    stepFrames(1);
    EXPECT_EQ(scenes().currentName(), "game");
    eng().render();
    EXPECT_EQ(red(240, 160), 0);
    EXPECT_EQ(red(479, 160), 0);  // to the screen's very edge
    EXPECT_EQ(red(520, 160), 0);
    EXPECT_EQ(red(-30, 160), 0);

    // Growing light again takes as many frames as going dark, and one more step sees the fade
    // finished and the overlay empty.
    stepFrames(fadeFrames + 1);
    EXPECT_FALSE(scenes().transitioning());
    EXPECT_EQ(eng().overlay()->numChildren(), 0);
    eng().render();
    EXPECT_EQ(red(240, 160), 255);
    // The menu took #1, so #2 shows that the fade built the game scene just once.
    EXPECT_EQ(g_events.back(), "create game #2");
}

// A left scene's view goes at once; the objects it held go a slice a frame
// behind the next scene, never drawn or touched meanwhile, until none is left.
TEST_F(SceneManagerTest, ALeftScenesObjectsAreLetGoASliceAFrameOffTheStage) {
    std::vector<std::weak_ptr<engine::DisplayObject>> made;
    scenes().registerScene("large", [&made] { return std::make_unique<LargeScene>(&made); });
    scenes().gotoScene("large");
    stepFrames(1);
    auto view = scenes().current()->view;
    int touched = 0;
    scope += made.front().lock()->addTouchListener([&](engine::TouchEvent&) { return ++touched, true; });
    auto alive = [&] {
        return std::count_if(made.begin(), made.end(), [](const auto& w) { return !w.expired(); });
    };
    ASSERT_EQ(alive(), 1000);

    scenes().gotoScene("menu");
    stepFrames(1);
    EXPECT_TRUE(view->removed());
    EXPECT_EQ(eng().sceneLayer()->numChildren(), 1) << "only the menu's view on the stage";
    eng().render();
    EXPECT_EQ(red(240, 160), 255) << "the menu is drawn, not what the large scene left";
    // This is where the first recorded rectangle lay, the one with the listener: i is 0, so x is 0
    // and y is 10.
    tapAt(0, 10);
    EXPECT_EQ(touched, 0);
    // Starts at one because the step that changed the scene counts too. The limit of 100 ends the
    // loop should something keep an object alive.
    int frames = 1;
    long last = alive();
    while (alive() > 0 && frames < 100) {
        stepFrames(1);
        ++frames;
        EXPECT_GE(static_cast<long>(engine::SceneLeftovers::kPerStep), last - alive()) << "one slice a frame";
        last = alive();
    }
    EXPECT_EQ(alive(), 0);
    EXPECT_GT(frames, 3) << "spread over frames";
    EXPECT_EQ(scenes().currentName(), "menu");
}

}  // namespace
