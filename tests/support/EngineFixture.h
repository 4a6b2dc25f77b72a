#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/Scope.h"

namespace dctest {

// The test fixtures, one family: this bare engine; GameFixture (game/GameFixture.h)
// adds the game's state, save-file helpers and the content tables;
// GameSceneFixture (game/GameSceneFixture.h) the game scene's layers, flag board
// and hero; runGame (GameRun.h) starts the built game headless. Every test binary
// starts each test from a fresh process state (CleanProcess.h).
//
// A headless engine for one test:
//   - a fresh, empty documents directory (removed after the test): docsDir()
//   - the build's resource directory
//   - random seed 1 and the clock set to kDate (2024-05-14 10:30:00 local)
//   - a 960 x 640 offscreen window (logical points x 2, no bars)
// Override options() to change any of these before the engine is made, or
// ownResources() to give the test an empty resource directory of its own
// (resDir(), removed with the rest).
//
//   class MyTest : public dctest::EngineFixture {};
//   TEST_F(MyTest, Something) {
//       auto r = engine::Rect::create(stage(), 100, 100, 40, 40);
//       touch(engine::TouchPhase::Began, 100, 100);  // queued...
//       stepFrames(1);                                // ...dispatched in this frame
//   }
class EngineFixture : public ::testing::Test {
public:
    static constexpr engine::DateTime kDate{2024, 5, 14, 10, 30, 0};
    struct Rgba {
        int r, g, b, a;
    };

protected:
    void SetUp() override;
    void TearDown() override;
    virtual engine::EngineOptions options();
    virtual bool ownResources() const { return false; }

    engine::Engine& eng() { return *engine_; }
    // Where scenes put their views; tests put their objects here too.
    const engine::GroupPtr& stage() { return engine_->sceneLayer(); }
    const std::filesystem::path& docsDir() const { return docs_; }
    std::string docPath(const std::string& name) const { return (docs_ / name).string(); }
    // The test's own temporary folder, which holds docs/ (and res/).
    const std::filesystem::path& rootDir() const { return root_; }
    const std::filesystem::path& resDir() const { return res_; }
    std::string resPath(const std::string& name) const { return (res_ / name).string(); }

    // Runs n whole frames.
    void stepFrames(int n);
    // Queues a touch in logical points; it is dispatched, through the normal
    // dispatch, at the start of the next frame (several queued ones in order).
    void touch(engine::TouchPhase phase, float x, float y, int id = 0);
    // A press and release at one point, then one frame: a touch began, ended and a tap.
    void tapAt(float x, float y, int id = 0);

    // The colour the window shows at a logical point (-1s outside the window).
    static Rgba pixelAt(const engine::Pixels& px, engine::Point window);
    Rgba pixelAt(const engine::Pixels& px, float lx, float ly) { return pixelAt(px, eng().logicalToWindow(lx, ly)); }

    // Destroys the engine and makes another with the same options, as a process
    // that runs several engines one after the other does.
    void remakeEngine();

    // The test's own subscriptions, cancelled before the engine goes.
    engine::Scope scope;

private:
    std::filesystem::path root_, docs_, res_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace dctest
