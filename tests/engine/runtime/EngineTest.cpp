/*
 * Runs a whole engine without a window and checks how it is set up, how it saves screenshots and
 * how it cleans up. Most tests use the fixture's engine, while the one for the default documents
 * directory builds its own. One engine may exist at a time, so that test must stay outside the
 * fixture.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/display/Shapes.h"
#include "tests/support/EngineFixture.h"

namespace {
namespace fs = std::filesystem;

class EngineTest : public dctest::EngineFixture {};

TEST_F(EngineTest, FixtureGivesASeededDatedHeadlessEngine) {
    EXPECT_TRUE(engine::Engine::exists());
    EXPECT_EQ(&engine::Engine::get(), &eng());
    EXPECT_TRUE(eng().headless());
    EXPECT_EQ(eng().files().documentsDir(), docsDir().string());
    EXPECT_TRUE(fs::is_directory(docsDir()));
    EXPECT_EQ(eng().clock().now(), kDate);
    // The exact value depends on the seed and on how many numbers were drawn before, so an
    // additional draw during start-up would show here.
    EXPECT_DOUBLE_EQ(eng().random().random(), 0.81558781554723059);  // seed 1
    EXPECT_EQ(eng().files().resourceDir(), DC_DEFAULT_RESOURCE_DIR);
    EXPECT_EQ(eng().stage()->child(0), eng().sceneLayer());
    EXPECT_EQ(eng().stage()->child(1), eng().overlay());
    // The refused second engine must leave the first one registered, which the next line checks.
    EXPECT_THROW(engine::Engine second, std::logic_error);
    EXPECT_EQ(&engine::Engine::get(), &eng());
}

TEST_F(EngineTest, HeadlessRunSavesTheAskedFramesWithTheBars) {
    engine::Rect::create(stage(), 240, 160, 480, 320)->setFillColor(engine::Color::rgb(0, 1, 0));
    std::string shot = docPath("shot.png");
    EXPECT_TRUE(eng().run(5, {{3, shot}}));
    EXPECT_EQ(eng().frame(), 5u);
    engine::Pixels px;
    ASSERT_TRUE(engine::TextureCache::loadPixels(shot, px));
    EXPECT_EQ(px.width, eng().windowWidth());
    EXPECT_EQ(px.height, eng().windowHeight());
    // Four bytes a pixel, rows from the top: this is the green byte of column 480 in row 320.
    EXPECT_EQ(px.rgba[(320 * px.width + 480) * 4 + 1], 255);

    // A frame that does not run, or a file that cannot be written, is a failure.
    EXPECT_FALSE(eng().run(2, {{100, docPath("late.png")}}));
    EXPECT_FALSE(fs::exists(docPath("late.png")));
    // Five and two frames have run, so this run makes the eighth: the asked frame does come, and
    // the missing directory alone stops the save.
    EXPECT_FALSE(eng().run(1, {{8, (docsDir() / "missing-dir" / "x.png").string()}}));
}

TEST(EngineDefaults, DocumentsUnderXdgDataHomeCreatedIfMissing) {
    std::string t = (fs::temp_directory_path() / "dc-xdg-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(t.data()));
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", t.c_str(), 1);
    {
        // Lives in a block of its own, so it is gone before the variable is restored and its
        // directory deleted.
        engine::Engine e;
        EXPECT_EQ(e.files().documentsDir(), (fs::path(t) / "dungeoncamp").string());
        EXPECT_TRUE(fs::is_directory(fs::path(t) / "dungeoncamp"));
    }
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    EXPECT_FALSE(engine::Engine::exists());
    fs::remove_all(t);
}

TEST_F(EngineTest, ObjectsRemovedWithTheirTimersAndTransitionsPending) {
    auto g = engine::Group::create(stage());
    auto r = engine::Rect::create(g, 0, 0, 10, 10);
    int timerRuns = 0, completions = 0;
    // The timer's callback holds the object weakly; a shared pointer there would keep it alive
    // after its removal.
    std::weak_ptr<engine::Rect> weak = r;
    scope += eng().timers().performWithDelay(30, [weak, &timerRuns](engine::TimerEvent&) {
        if (auto o = weak.lock(); o && !o->removed()) ++timerRuns;
    });
    engine::TransitionParams p;
    p.time = 100;
    p.x = 100;
    p.onComplete = [&] { ++completions; };
    scope += eng().transitions().to(r, p);
    stepFrames(1);
    g->removeSelf();  // the parent goes, taking the child with it
    r.reset();
    g.reset();
    stepFrames(20);
    EXPECT_EQ(timerRuns, 0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(eng().transitions().count(), 0u);
    // Nothing is left waiting, so the zero runs above do not come from a timer that had yet to
    // fire.
    EXPECT_EQ(eng().timers().count(), 0u);
}

}  // namespace
